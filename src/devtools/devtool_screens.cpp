/*
 * Binds the developer tools' feature names to functions that run them (STM902 and STM908 with the
 * argument "a"), and supplies the tools' screen texts as keyed entries.
 */
#include "devtools/devtool_screens.h"

#include "devtools/stm018.h"
#include "devtools/stm520.h"
#include "devtools/stm522.h"
#include "devtools/stm902.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"

namespace devtools {

using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("STM902", [] { STM902EXE("a"); });
  screens.add("STM908", [] { STM908EXE("a"); });
  screens.add("STM522", [] { XSTM522(); });
  screens.add("STM520", [] { XSTM520(); });
  screens.add("STM018", [] { XSTM018(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each entry is a key, its English text and its Big5 Chinese text.
  return registry.addMissing({
      {"Search And Extract", "Search And Extract", "搜尋及擷取"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
  });
}

}  // namespace devtools
