/*
 * Registers the Trade Type screens and texts. registerScreens maps feature names to the run, the
 * report and the browser, and registerKeyedTexts adds each text key with its English and Chinese
 * forms.
 */
#include "scans/trade_type/trade_screens.h"

#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "scans/trade_type/stm620.h"

namespace scans::trade_type {

using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.addWithArgs("STM620", [](const kit::ScreenArgs& args) {
    // The run is unattended only when the first argument is the logical value true; no argument,
    // or an argument of any other kind, runs it attended.
    XSTM620(!args.empty() && args[0].isLogical() && args[0].logical());
  });
  screens.add("STM620R", [] { STM620REXE(); });
  screens.add("STM621", [] { STM621EXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each entry is a key, its English text and its Chinese text; the key "Ok" shows as "OK" in
  // English.
  return registry.addMissing({
      {"Trade Type Entry", "Trade Type Entry", "交易類別輸入"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"(Blank=All)", "(Blank=All)", "(空白=全部)"_b5},
      {"Code", "Code", "編號"_b5},
      {"Date", "Date", "日期"_b5},
      {"Price", "Price", "價格"_b5},
      {"Trade Type", "Trade Type", "交易類別"_b5},
      {"ShareChk", "ShareChk", "股數下限"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Trade Type Report", "Trade Type Report", "交易類別報告"_b5},
      {"Page", "Page", "頁"_b5},
      {"End Of Report", "End Of Report", "報告完結"_b5},
      {"Trade Type Browser", "Trade Type Browser", "交易類別瀏覽"_b5},
      {"File", "File", "檔案"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Chinese", "Chinese", "中文"_b5},
      {"English", "English", "英文"_b5},
  });
}

}  // namespace scans::trade_type
