/*
 * Defines the STM617 browser over PRN617 as a ResultBrowser, configured with its screen and table
 * names, title and a fixed grid rectangle that is not full screen. Its only own code is the column
 * list; STM617EXE runs the shared screen object.
 */
#include "platform/kit/generated_screen.h"
#include "scans/common/result_browser.h"
#include "scans/listings/listing_screens.h"
#include "texts/keyed_texts.h"

namespace scans::listings {
namespace {

using texts::GETMG;

// STM617 "Monitor Level Browser" over PRN617: level 9 first, then by stock code (PRN6171).
class Stm617 : public ResultBrowser {
 public:
  Stm617()
      : ResultBrowser({"STM617", "PRN617", "Monitor Level Browser", 434, "0071000239", "0071000250",
                       kit::GridRect{0, 0, 23, 79}, /*fullScreen=*/false}) {}

 protected:
  void addColumns(kit::Window& w) override {
    // The level column comes first, matching the PRN6171 order from level 9 down.
    column(w, "Suggest", GETMG("Level"), 5, "99999");
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StChiName", GETMG("Chinese"), 20, std::string(20, 'X'));
    column(w, "StEngName", GETMG("English"), 20, std::string(20, 'X'));
    column(w, "TypeCode", GETMG("Stock Type"), 10, std::string(10, '!'));
  }
};

}  // namespace

bool STM617EXE() {
  return kit::screenObject<Stm617>().EXE();
}

}  // namespace scans::listings
