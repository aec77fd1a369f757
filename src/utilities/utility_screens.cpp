/*
 * Makes the five utility screens reachable by feature name and supplies the keyed texts those
 * screens look up through GETMG. Each text row carries its key, its English text and its Chinese
 * text.
 */
#include "utilities/utility_screens.h"

#include <vector>

#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "utilities/purge.h"
#include "utilities/stm206.h"
#include "utilities/stm504.h"
#include "utilities/stm508.h"

namespace utilities {
using namespace kit::literals;

// Each entry wraps its function in a lambda with no result, so the bool from the EXE functions is
// dropped.
void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("STM504", [] { STM504EXE(); });
  screens.add("STM528", [] { XSTM528(); });
  screens.add("STM529", [] { XSTM529(); });
  screens.add("STM206", [] { STM206EXE(); });
  screens.add("STM508", [] { XSTM508(); });
}

// Rows are key, English, Chinese. The key "Ok", used by the font form, is separate from "OK" but
// shows the same English text.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  const std::vector<texts::KeyedText> rows = {
      // Batch Run and its editor.
      {"Batch Run", "Batch Run", "自動執行"_b5},
      {"Run", "Run", "執行"_b5},
      {"Function", "Function", "功能"_b5},
      {"From", "From", "由"_b5},
      {"To", "To", "至"_b5},
      {"Description", "Description", "說明"_b5},
      {"File", "File", "檔案"_b5},
      {"Modify", "Modify", "修改"_b5},
      {"Start Batch", "Start Batch", "開始執行"_b5},
      {"Time From", "Time From", "時間由"_b5},
      {"Time To", "Time To", "時間至"_b5},
      {"Need Batch Run", "Need Batch Run", "需要自動執行"_b5},
      {"OK", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      // Deletion of old daily data.
      {"Delete Daily Detail Data", "Delete Daily Detail Data", "刪除每日買賣數據"_b5},
      {"Delete Daily Summary Data", "Delete Daily Summary Data", "刪除每日收市數據"_b5},
      {"Today", "Today", "今日"_b5},
      {"Exist Date", "Exist Date", "現存日期"_b5},
      {"Detail Data", "Detail Data", "買賣數據"_b5},
      {"Summary Data", "Summary Data", "收市數據"_b5},
      {"Harddisk Space", "Harddisk Space", "硬碟空間"_b5},
      {"Space Need", "Space Need", "所需空間"_b5},
      {"Ok", "OK", "確定"_b5},
      // The note book.
      {"Note", "Note", "備註"_b5},
      {"Date", "Date", "日期"_b5},
      {"Time", "Time", "時間"_b5},
      {"Content", "Content", "內容"_b5},
      // Font size change.
      {"Change Fonts Size", "Change Fonts Size", "更改字體大小"_b5},
      {"Application Fonts", "Application Fonts", "應用程式字體"_b5},
      {"Input Field Fonts", "Input Field Fonts", "輸入欄字體"_b5},
      {"Browser Fonts", "Browser Fonts", "瀏覽器字體"_b5},
      {"PushButton Fonts", "PushButton Fonts", "按鈕字體"_b5},
      {"RadioButton Fonts", "RadioButton Fonts", "選項按鈕字體"_b5},
      {"CheckBox Fonts", "CheckBox Fonts", "核取方塊字體"_b5},
      {"SpinButton Fonts", "SpinButton Fonts", "微調按鈕字體"_b5},
      {"Chart Fonts Size", "Chart Fonts Size", "圖表字體大小"_b5},
  };
  // Returns the registry's status unchanged, so a failure to add reaches the caller.
  return registry.addMissing(rows);
}

}  // namespace utilities
