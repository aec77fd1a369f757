/*
 * Makes the stock price compare screen reachable under the feature name "STM420" and supplies that
 * screen's keyed texts. Each text row carries an English form and a Chinese form, written as Big5
 * literals. registerScreens only stores the entry in the global screen registry, and
 * registerKeyedTexts hands its whole table to the registry's addMissing and returns that call's
 * status.
 */
#include "alerts/alert_screens.h"

#include <vector>

#include "alerts/stm420.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace alerts {
using namespace kit::literals;

void registerScreens() {
  // The registry keeps the lambda, so STM420EXE runs only when the entry is invoked, not during
  // registration.
  kit::ScreenRegistry::global().add("STM420", [] { STM420EXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // The "Ok" row repeats the texts of "OK" under its own first field, so either spelling gets the
  // same English and Chinese text.
  const std::vector<texts::KeyedText> rows = {
      // Stock Price Compare, its editor and the date form.
      {"Stock Price Compare", "Stock Price Compare", "股價比較"_b5},
      {"File", "File", "檔案"_b5},
      {"Start Compare", "Start Compare", "開始比較"_b5},
      {"Today", "Today", "今日"_b5},
      {"Insert", "Insert", "新增"_b5},
      {"Modify", "Modify", "修改"_b5},
      {"Delete", "Delete", "刪除"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Code", "Code", "編號"_b5},
      {"Compare", "Compare", "比較"_b5},
      {"Popup", "Popup", "彈出"_b5},
      {"Sound", "Sound", "聲音"_b5},
      {"From", "From", "由"_b5},
      {"To", "To", "至"_b5},
      {"Operand", "Operand", "運算"_b5},
      {"Target", "Target", "目標"_b5},
      {"Match Date", "Match Date", "到達日期"_b5},
      {"Run Date", "Run Date", "執行日期"_b5},
      {"Stock Code", "Stock Code", "股票編號"_b5},
      {"Need Compare", "Need Compare", "需要比較"_b5},
      {"Need Popup", "Need Popup", "需要彈出"_b5},
      {"Need Sound", "Need Sound", "需要聲音"_b5},
      {"Clear Date", "Clear Date", "清除日期"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"Closing Price", "Closing Price", "收市價"_b5},
      {"Target Price", "Target Price", "目標價"_b5},
      {"Remarks", "Remarks", "備註"_b5},
      {"OK", "OK", "確定"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Trade Date To Compare", "Trade Date To Compare", "比較的交易日期"_b5},
  };
  return registry.addMissing(rows);
}

}  // namespace alerts
