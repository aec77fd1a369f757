/*
 * ResultBrowser does the browsing; Stm642b only names the screen and its table and lists the four
 * columns it shows.
 */
#include "platform/kit/generated_screen.h"
#include "scans/common/result_browser.h"
#include "scans/listings/listing_screens.h"
#include "texts/keyed_texts.h"

namespace scans::listings {
namespace {

using texts::GETMG;

// STM642B "Board Meeting Date Browser" over PRN642, earliest meeting first (PRN6421).
class Stm642b : public ResultBrowser {
 public:
  Stm642b() : ResultBrowser({"STM642B", "PRN642", "Board Meeting Date Browser", 434, "", ""}) {}

 protected:
  void addColumns(kit::Window& w) override {
    // Each column gives the field, a caption looked up by key in the run's language, the width and
    // the picture.
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StName", GETMG("Stock Name"), 20, std::string(20, 'X'));
    column(w, "IntAnnDate", GETMG("Int_announce"), 10, "99/99/9999");
    column(w, "IntAnnDesc", GETMG("Int_anndesc"), 46, std::string(46, 'X'));
  }
};

}  // namespace

bool STM642BEXE() {
  return kit::screenObject<Stm642b>().EXE();
}

}  // namespace scans::listings
