/*
 * Browses PRN602 as STM606B. The ResultBrowser receives the screen name, table and title together
 * with the numbers and keys it needs. addColumns adds one column per field, each with a title,
 * width and picture. Where a column has an extra argument, that argument supplies a labelled text
 * taken from the current row: the trade date and the description.
 */
#include "platform/kit/generated_screen.h"
#include "scans/common/result_browser.h"
#include "scans/movers/mover_screens.h"
#include "texts/keyed_texts.h"

namespace scans::movers {
namespace {

using texts::GETMG;

// STM606B "Top Something Browser" over PRN602.
class Stm606b : public ResultBrowser {
 public:
  Stm606b()
      : ResultBrowser(
            {"STM606B", "PRN602", "Top Something Browser", 498, "0028000078", "0028000089"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    // The Chinese name column also shows the current row's TxDate, labelled "Trade Date".
    column(w, "StChiName", GETMG("Chinese"), 20, std::string(20, 'X'),
           labelled("Trade Date", fieldText("TxDate")));
    column(w, "StEngName", GETMG("English"), 20, std::string(20, 'X'), fieldText("Descript"));
    column(w, "Seq", GETMG("Seq"), 4, "9999");
    // The "%" title is passed as is, without a keyed text.
    column(w, "Percent", "%", 6, "@Z 9999.99");
    // With @Z, zero closes and zero volumes show as blanks.
    column(w, "DlyClo", GETMG("Dly Close"), 10, "@Z 999.999");
    column(w, "PreClo", GETMG("Prev Close"), 10, "@Z 999.999");
    column(w, "ShaTrade", GETMG("Share Trade"), 18, "@Z 999,999,999,999");
    column(w, "TurnOver", GETMG("Turnover"), 18, "@Z 999,999,999,999");
  }
};

}  // namespace

bool STM606BEXE() {
  return kit::screenObject<Stm606b>().EXE();
}

}  // namespace scans::movers
