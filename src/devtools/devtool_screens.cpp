#include "devtools/devtool_screens.h"

#include "devtools/stm018.h"
#include "devtools/stm520.h"
#include "devtools/stm522.h"
#include "devtools/stm902.h"
#include "platform/kit/screen_registry.h"

namespace devtools {

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("STM902", [] { STM902EXE("a"); });
  screens.add("STM908", [] { STM908EXE("a"); });
  screens.add("STM522", [] { XSTM522(); });
  screens.add("STM520", [] { XSTM520(); });
  screens.add("STM018", [] { XSTM018(); });
}

}  // namespace devtools
