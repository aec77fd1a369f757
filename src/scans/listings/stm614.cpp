#include "platform/kit/generated_screen.h"
#include "scans/common/result_browser.h"
#include "scans/listings/listing_screens.h"
#include "texts/keyed_texts.h"

namespace scans::listings {
namespace {

using texts::GETMG;

// STM614 "New Stock Browser" over PRN614 in stock code order (PRN6141). The former name shows
// in the language of the run that wrote it.
class Stm614 : public ResultBrowser {
 public:
  Stm614() : ResultBrowser({"STM614", "PRN614", "New Stock Browser", 434, "", ""}) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StChiName", GETMG("Chinese"), 20, std::string(20, 'X'));
    column(w, "StEngName", GETMG("English"), 20, std::string(20, 'X'));
    column(w, "NameStart", GETMG("Start Date"), 10, "99/99/9999");
    column(w, "StEngName2", GETMG("Before Name"), 20, std::string(20, 'X'));
  }
};

}  // namespace

bool STM614EXE() {
  return kit::screenObject<Stm614>().EXE();
}

}  // namespace scans::listings
