/*
 * Defines the STM623 result browser, a ResultBrowser with its column layout. Registers the STM622
 * and STM623 entries in the global screen registry. Adds the English and Chinese texts for the
 * keys that these screens and STM622F look up through GETMG.
 */
#include "scans/bid_freely/bid_screens.h"

#include "platform/kit/generated_screen.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "scans/bid_freely/stm622.h"
#include "scans/common/result_browser.h"
#include "texts/keyed_texts.h"

namespace scans::bid_freely {
namespace {

using namespace kit::literals;
using texts::GETMG;

class Stm623 : public ResultBrowser {
 public:
  // The title "Bid Freely Browser" is also a text key, registered in registerKeyedTexts below.
  Stm623()
      : ResultBrowser({"STM623", "PRN623", "Bid Freely Browser", 498, "0165000487", "0165000489"}) {
  }

 protected:
  void addColumns(kit::Window& w) override {
    // Each column is given a field of PRN623, a heading, a display width and an xBase picture.
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "TxDate", GETMG("Trade Date"), 10, "99/99/9999");
    column(w, "StName", GETMG("Stock Name"), 20, std::string(20, 'X'));
    // The "@Z" picture function shows the price blank when it is zero, as on count rows, which
    // carry no prices.
    column(w, "DlyClo", GETMG("Dly Close"), 10, "@Z 999.999");
    column(w, "BidClo", GETMG("Bid Close"), 10, "@Z 999.999");
    column(w, "AskClo", GETMG("Ask Close"), 10, "@Z 999.999");
    // The "%" heading is a literal, not a text key, so it reads the same in both languages.
    column(w, "Percent2", "%", 4, "9999");
    column(w, "TotalDay", GETMG("Total Days"), 9, "999999999");
    column(w, "ShaTrade", GETMG("Share Trade"), 15, "999,999,999,999");
    // The description is shown at its full field width of 55.
    column(w, "Descript2", GETMG("Description"), 55, std::string(55, 'X'));
  }
};

}  // namespace

bool STM623EXE() {
  // Runs the screen object that kit::screenObject gives for Stm623; the result is false when the
  // browser was already open or its table could not be opened.
  return kit::screenObject<Stm623>().EXE();
}

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  // The menu passes false: attended.
  screens.addWithArgs("STM622", [](const kit::ScreenArgs& args) {
    // Only a logical true first argument runs unattended. No argument, or an argument of any other
    // type, runs attended.
    XSTM622(!args.empty() && args[0].isLogical() && args[0].logical());
  });
  screens.add("STM623", [] { STM623EXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each entry is the key, the English text, and the Chinese text as Big5 through _b5. The key
  // need not equal the English text: "Dly Close" displays as "Daily Close" and "Ok" as "OK".
  return registry.addMissing({
      {"Bid Freely Entry", "Bid Freely Entry", "買賣差價輸入"_b5},
      {"Stock Code", "Stock Code", "股票編號"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"Both Side", "Both Side", "買賣雙方"_b5},
      {"Bid Only", "Bid Only", "只有買價"_b5},
      {"Ask Only", "Ask Only", "只有賣價"_b5},
      {"Min Spread", "Min Spread", "最少差價"_b5},
      {"Sum", "Sum", "合計"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Bid Freely Browser", "Bid Freely Browser", "買賣差價瀏覽"_b5},
      {"File", "File", "檔案"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Code", "Code", "編號"_b5},
      {"Stock Name", "Stock Name", "股票名稱"_b5},
      {"Dly Close", "Daily Close", "每日收市價"_b5},
      {"Bid Close", "Bid Close", "收市買入價"_b5},
      {"Ask Close", "Ask Close", "收市賣出價"_b5},
      {"Total Days", "Total Days", "總日數"_b5},
      {"Share Trade", "Share Trade", "成交股數"_b5},
      {"Description", "Description", "說明"_b5},
  });
}

}  // namespace scans::bid_freely
