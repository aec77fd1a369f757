/*
 * Defines the STM632 Highest Lowest Browser over PRN630 and registers the STM630 run and that
 * browser in the global screen registry. It also hands a text registry the keyed texts those
 * screens use, each as a key, its English and its Chinese. STM630 is registered with arguments,
 * which are read defensively, while STM632 takes none.
 */
#include "scans/period_high_low/period_screens.h"

#include "platform/kit/generated_screen.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "scans/common/result_browser.h"
#include "scans/period_high_low/stm630.h"
#include "texts/keyed_texts.h"

namespace scans::period_high_low {
namespace {

using namespace kit::literals;
using texts::GETMG;

// The browser shows each row's code, both names and its 55-byte Descript2.
class Stm632 : public ResultBrowser {
 public:
  Stm632()
      : ResultBrowser(
            {"STM632", "PRN630", "Highest Lowest Browser", 434, "0100000326", "0100000327"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StChiName", GETMG("Chinese"), 20, std::string(20, 'X'));
    column(w, "StEngName", GETMG("English"), 20, std::string(20, 'X'));
    column(w, "Descript2", GETMG("Description"), 55, std::string(55, 'X'));
  }
};

}  // namespace

bool STM632EXE() {
  return kit::screenObject<Stm632>().EXE();
}

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  // The menu passes (false, "H"): attended, the highest test preselected.
  screens.addWithArgs("STM630", [](const kit::ScreenArgs& args) {
    // The run is automatic only when the first argument exists and is logical true. No arguments,
    // or a first argument that is text, give an attended run.
    const bool automatic = !args.empty() && args[0].isLogical() && args[0].logical();
    // A missing or non-text second argument falls back to "H": the arguments (true) give an
    // automatic run of type H.
    const std::string type = args.size() > 1 && args[1].isText() ? args[1].text() : "H";
    XSTM630(automatic, type);
  });
  // STM632 is opened without arguments.
  screens.add("STM632", [] { STM632EXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // The list ends with the browser's titles; "Ok" is keyed in that form but shows "OK" in English.
  return registry.addMissing({
      {"Highest Tree Lowest Tree", "Highest Tree Lowest Tree", "期間最高最低參數"_b5},
      {"Today", "Today", "今日"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"Highest Tree", "Highest Tree", "期間最高"_b5},
      {"Lowest Tree", "Lowest Tree", "期間最低"_b5},
      {"Both Tree", "Both Tree", "最高及最低"_b5},
      {"Forest Date", "Forest Date", "比較期間"_b5},
      {"Tree Date", "Tree Date", "目標期間"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Highest Lowest Browser", "Highest Lowest Browser", "最高最低瀏覽"_b5},
      {"File", "File", "檔案"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Code", "Code", "編號"_b5},
      {"Chinese", "Chinese", "中文"_b5},
      {"English", "English", "英文"_b5},
      {"Description", "Description", "說明"_b5},
  });
}

}  // namespace scans::period_high_low
