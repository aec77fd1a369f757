#include "editors/editor_screens.h"

#include "editors/edbb4n.h"
#include "editors/edbdetl.h"
#include "editors/edbdlyn.h"
#include "editors/edbsumy.h"
#include "editors/stm100.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace editors {

using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("EDBSUMY", [] { EDBSUMYEXE(); });
  screens.add("EDBDETL", [] { EDBDETLEXE(); });
  screens.add("EDBDLYN", [] { EDBDLYNEXE(); });
  screens.add("STM100", [] { STM100EXE(); });
  screens.add("EDBB4N", [] { EDBB4NEXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // The other labels of these forms ("Code", "Trade Date", "Bid Close", "Turnover", "OK", ...)
  // are the shared texts. A label with a ":" a fixed number of columns after it keeps its
  // English within the room the form gives it.
  return registry.addMissing({
      // The daily summary and detail editors.
      {"Daily Summary", "Daily Summary", "每日摘要"_b5},
      {"Suspend", "Suspend", "停牌"_b5},
      {"Daily Detail", "Daily Detail", "每日成交明細"_b5},
      {"Sequence", "Sequence", "序號"_b5},
      {"AM or PM", "AM or PM", "上午或下午"_b5},
      {"Trade Type", "Trade Type", "交易類別"_b5},
      {"No stock for the row", "No stock for the row !", "沒有股票, 不能新增記錄 !"_b5},
      // The news editor.
      {"News", "News", "新聞"_b5},
      {"Code", "Code", "編號"_b5},
      {"From", "From", "由"_b5},
      {"Seq", "Seq", "序號"_b5},
      {"To", "To", "至"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"CutSpace", "CutSpace", "刪除空格"_b5},
      {"News Content", "News Content", "新聞內容"_b5},
      {"Record Duplicate", "Record Duplicate !", "記錄重複 !"_b5},
      {"No stock for the news", "No stock for the news item !", "沒有股票, 不能新增新聞 !"_b5},
      // The stock master and its former-name editor.
      {"Tree Master", "Tree Master", "股票主檔"_b5},
      {"Stock Master", "Stock Master", "股票資料"_b5},
      {"Lot Size", "Lot Size", "每手股數"_b5},
      {"Type", "Type", "類別"_b5},
      {"Name Start", "Name Start", "名稱開始日"_b5},
      {"Expiry Date", "Expiry Date", "到期日"_b5},
      {"Short_Selling", "Short Selling", "賣空"_b5},
      {"Note", "Note", "備註"_b5},
      {"Before Name", "Before Name", "過去名稱"_b5},
      {"Search on keys", "Search on keys", "按鍵搜尋"_b5},
      {"Search window", "Search window", "搜尋視窗"_b5},
      {"Next record", "Next record", "下一記錄"_b5},
      {"Previous record", "Previous record", "上一記錄"_b5},
      {"Previous Page", "Previous Page", "上一頁"_b5},
      {"Next Page", "Next Page", "下一頁"_b5},
      {"Add Name to Before", "Add Name to Before", "加入過去名稱"_b5},
      {"Import Daily News", "Import Daily News", "匯入每日新聞"_b5},
      {"Compare", "Compare", "比較"_b5},
      {"AmPm", "AmPm", "上午/下午"_b5},
  });
}

}  // namespace editors
