#include "platform/kit/generated_screen.h"
#include "scans/common/result_browser.h"
#include "scans/listings/listing_screens.h"
#include "texts/keyed_texts.h"

namespace scans::listings {
namespace {

using texts::GETMG;

// STM619 "Closing Price Compare Browser" over PRN618 in record order: day rows, or the stock
// rows of a collapsed run with their count of days.
class Stm619 : public ResultBrowser {
 public:
  Stm619()
      : ResultBrowser({"STM619", "PRN618", "Closing Price Compare Browser", 498, "0152000473",
                       "0152000474"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "TxDate", GETMG("Trade Date"), 10, "99/99/9999");
    column(w, "StName", GETMG("Stock Name"), 20, std::string(20, 'X'));
    column(w, "DlyClo", GETMG("Dly Close"), 10, "@Z 999.999");
    column(w, "BidClo", GETMG("Bid Close"), 10, "@Z 999.999");
    column(w, "AskClo", GETMG("Ask Close"), 10, "@Z 999.999");
    column(w, "TotalDay", GETMG("Total days"), 8, "99999999");
    column(w, "ShaTrade", GETMG("Share Trade"), 18, "@Z 999,999,999,999");
    column(w, "Descript2", GETMG("Description"), 55, std::string(55, 'X'));
  }
};

}  // namespace

bool STM619EXE() {
  return kit::screenObject<Stm619>().EXE();
}

}  // namespace scans::listings
