#include "editors/editor_screens.h"

#include "editors/edbdetl.h"
#include "editors/edbdlyn.h"
#include "editors/edbsumy.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace editors {

using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("EDBSUMY", [] { EDBSUMYEXE(); });
  screens.add("EDBDETL", [] { EDBDETLEXE(); });
  screens.add("EDBDLYN", [] { EDBDLYNEXE(); });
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
      // The news editor.
      {"News", "News", "新聞"_b5},
      {"Code", "Code", "編號"_b5},
      {"From", "From", "由"_b5},
      {"Seq", "Seq", "序號"_b5},
      {"To", "To", "至"_b5},
      {"Ok", "Ok", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"CutSpace", "CutSpace", "刪除空格"_b5},
      {"News Content", "News Content", "新聞內容"_b5},
      {"Record Duplicate", "Record Duplicate !", "記錄重複 !"_b5},
      {"No stock for the news", "No stock for the news item !", "沒有股票, 不能新增新聞 !"_b5},
  });
}

}  // namespace editors
