/*
 * Hooks the completeness checks into the program. registerScreens binds three screen names to
 * their entry points, and registerKeyedTexts supplies the English and Big5 Chinese captions that
 * the check form looks up by key through GETMG.
 */
#include "checks/check_screens.h"

#include <vector>

#include "checks/stm502.h"
#include "checks/stm505.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace checks {
using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.addWithArgs("STM502", [](const kit::ScreenArgs& args) {
    // STM502 takes an optional first argument. When it is missing or not text, the run starts as
    // "PUBLISH", the utility-menu mode, so the develop-only controls stay hidden.
    XSTM502(!args.empty() && args[0].isText() ? args[0].text() : "PUBLISH");
  });
  screens.add("STM505", [] { XSTM505(); });
  screens.add("STM505B", [] { STM505BEXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each row holds the key, the English text and the Chinese text. The form asks for "Ok", which
  // shows as "OK" in English.
  const std::vector<texts::KeyedText> rows = {
      // Check Missing Daily Data.
      {"Check Missing Daily Data", "Check Missing Daily Data", "檢查遺失每日數據"_b5},
      {"Check Code", "Check Code", "檢查編號"_b5},
      {"Today", "Today", "今日"_b5},
      {"Date From", "Date From", "日期由"_b5},
      {"Date To", "Date To", "日期至"_b5},
      {"Post Data 1", "Post Data 1", "後期數據 1"_b5},
      {"Post Data 2", "Post Data 2", "後期數據 2"_b5},
      {"Pre Data", "Pre Data", "前期數據"_b5},
      {"Raw Data", "Raw Data", "原始數據"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
  };
  return registry.addMissing(rows);
}

}  // namespace checks
