/*
 * Browses the Slow Movement results in PRN604 as STM608. addColumns adds one column per field with
 * its title, width and picture. The name columns also carry the current row's ending date and
 * movement description.
 */
#include "platform/kit/generated_screen.h"
#include "scans/common/result_browser.h"
#include "scans/movers/mover_screens.h"
#include "texts/keyed_texts.h"

namespace scans::movers {
namespace {

using texts::GETMG;

// STM608 "Slow Movement Browser" over PRN604, in the order of PRN6041.
class Stm608 : public ResultBrowser {
 public:
  Stm608()
      : ResultBrowser(
            {"STM608", "PRN604", "Slow Movement Browser", 434, "0030000090", "0030000101"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StChiName", GETMG("Chinese"), 24, std::string(24, 'X'),
           labelled("Ending Date", fieldText("EndDate")));
    // The English name column also shows the row's MoveDesc text.
    column(w, "StEngName", GETMG("English"), 34, std::string(34, 'X'), fieldText("MoveDesc"));
    column(w, "Percent", "%", 6, "@Z 9999.99");
    // ActDay and TotalDay use pictures as wide as their titles, 12 and 11 nines.
    column(w, "ActDay", GETMG("Action Days"), 12, std::string(12, '9'));
    column(w, "TotalDay", GETMG("Total Days"), 11, std::string(11, '9'));
  }
};

}  // namespace

bool STM608EXE() {
  return kit::screenObject<Stm608>().EXE();
}

}  // namespace scans::movers
