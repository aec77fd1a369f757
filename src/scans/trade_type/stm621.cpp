/*
 * Browses PRN621, one row per stock, through ResultBrowser, which takes the names, titles, numbers
 * and window rectangle given here. addColumns adds the code and the Chinese and English names, and
 * STM621EXE runs the browser.
 */
#include "platform/kit/generated_screen.h"
#include "scans/common/result_browser.h"
#include "scans/trade_type/trade_screens.h"
#include "texts/keyed_texts.h"

namespace scans::trade_type {
namespace {

using texts::GETMG;

// STM621 "Trade Type Browser" over PRN621 in stock code order (PRN6211).
class Stm621 : public ResultBrowser {
 public:
  Stm621()
      : ResultBrowser({"STM621", "PRN621", "Trade Type Browser", 434, "0078000256", "0078000267",
                       kit::GridRect{0, 14, 23, 67}, /*fullScreen=*/false}) {}

 protected:
  void addColumns(kit::Window& w) override {
    // The code is 5 wide with picture 99999; each name column is 20 wide.
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StChiName", GETMG("Chinese"), 20, std::string(20, 'X'));
    column(w, "StEngName", GETMG("English"), 20, std::string(20, 'X'));
  }
};

}  // namespace

bool STM621EXE() {
  return kit::screenObject<Stm621>().EXE();
}

}  // namespace scans::trade_type
