#include "editors/editor_screens.h"

#include <vector>

#include "editors/edbdlyn.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace editors {

using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry::global().add("EDBDLYN", [] { EDBDLYNEXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  return registry.addMissing({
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
