/*
 * Publishes the constant-table screens to the rest of the program. One call puts five screen names
 * in the global screen registry, each bound to its screen's run function. The other gives the
 * keyed-text registry the English and Chinese wording these screens look up by key through GETMG.
 * Both are meant to run at start-up, before any of these screens opens; the texts call can be
 * repeated, since keys already present are skipped.
 */
#include "params/param_screens.h"

#include <vector>

#include "params/stm104.h"
#include "params/stm107.h"
#include "params/stm200.h"
#include "params/stm202.h"
#include "params/stm204.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace params {
using namespace kit::literals;

// Each entry's lambda only calls the screen's EXE function and discards its bool result, so
// picking the name opens the screen and nothing more.
void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("STM200", [] { STM200EXE(); });
  screens.add("STM104", [] { STM104EXE(); });
  screens.add("STM202", [] { STM202EXE(); });
  screens.add("STM107", [] { STM107EXE(); });
  screens.add("STM204", [] { STM204EXE(); });
}

// Each row is key, English text, Chinese text (Big5 through the _b5 literal). The key is what
// GETMG is given and the English may differ from it: "Record Duplicate" shows as "Record Duplicate
// !".
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Labels with a ":" a fixed number of columns after them keep their English within the room
  // the form gives them.
  const std::vector<texts::KeyedText> rows = {
      // System Parameter.
      {"System Parameter", "System Parameter", "系統參數"_b5},
      {"Page 1", "Page 1", "第一頁"_b5},
      {"Batch run control", "Batch run control", "批次執行控制"_b5},
      {"Foreground", "Foreground", "前台"_b5},
      {"Background", "Background", "後台"_b5},
      {"Slow movement default value", "Slow movement default value", "慢速移動預設值"_b5},
      {"Total pass day", "Total pass day", "總日數"_b5},
      {"Percentage or spread", "Percentage or spread", "百分比或價位"_b5},
      {"Raw Htm path", "Raw Htm path", "原始HTM目錄"_b5},
      {"Chart Fonts Size", "Chart Fonts Size", "圖表字體大小"_b5},
      {"Show grid line in chart", "Show grid line in chart", "圖表顯示格線"_b5},
      {"Two TA chart", "Two TA chart", "兩個技術分析圖"_b5},
      {"Include detail when download", "Include detail when download", "下載時包括成交明細"_b5},
      {"Monthly cut line day", "Monthly cut line day", "每月分界線日"_b5},
      {"OK", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Modify", "Modify", "修改"_b5},
      // HKEX Url Format.
      {"HKEX Url Format", "HKEX Url Format", "交易所網址格式"_b5},
      {"Main Board URL", "Main Board URL", "主板網址"_b5},
      {"GEM Board URL", "GEM Board URL", "創業板網址"_b5},
      {"Sample", "Sample", "樣本"_b5},
      {"File", "File", "檔案"_b5},
      // Spread Table and its editor.
      {"Spread Table", "Spread Table", "價位表"_b5},
      {"From", "From", "由"_b5},
      {"To", "To", "至"_b5},
      {"Spread", "Spread", "價位"_b5},
      {"Price", "Price", "價格"_b5},
      // Stock Type Maintenance and its editor.
      {"Stock Type Maintenance", "Stock Type Maintenance", "股票類別維護"_b5},
      {"Type", "Type", "類別"_b5},
      {"English", "English", "英文"_b5},
      {"Chinese", "Chinese", "中文"_b5},
      {"Insert", "Insert", "新增"_b5},
      {"Delete", "Delete", "刪除"_b5},
      {"Record Duplicate", "Record Duplicate !", "記錄重複 !"_b5},
      // Non-Trade Date and its editor.
      {"Non-Trade Date", "Non-Trade Date", "非交易日"_b5},
      {"Week Day", "Week Day", "星期"_b5},
      {"Description", "Description", "說明"_b5},
      {"(Except Saturday and Sunday)", "(Except Saturday and Sunday)", "(星期六及星期日除外)"_b5},
  };
  // addMissing keeps any entry already held under the same key, so the order in which subsystems
  // register at start-up decides the wording of a shared key such as "OK" or "Cancel".
  return registry.addMissing(rows);
}

}  // namespace params
