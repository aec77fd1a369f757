#include "tables/table_screens.h"

#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "tables/stm112.h"
#include "tables/stm112r.h"

namespace tables {
using namespace kit::literals;

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  // The menu entry hands the automatic flag (false).
  screens.addWithArgs("STM112", [](const kit::ScreenArgs& args) {
    XSTM112(!args.empty() && args[0].isLogical() && args[0].logical());
  });
  screens.add("STM112R", [] { STM112REXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // A label with a ":" a fixed number of columns after it keeps its English within the room the
  // form gives it.
  return registry.addMissing({
      // The listings' forms.
      {"Today", "Today", "今日"_b5},
      {"From", "From", "由"_b5},
      {"To", "To", "至"_b5},
      {"Stock Code", "Stock Code", "股票編號"_b5},
      {"Ok", "Ok", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      // The short-selling listing.
      {"Short Selling Listing", "Short Selling Listing", "沽空報表"_b5},
      {"Greater Than", "Greater Than", "大於"_b5},
      {"Sort By Code", "Sort By Code", "按編號排序"_b5},
      {"Sort By Tree", "Sort By Tree", "按個股排序"_b5},
      {"Sort By Forest", "Sort By Forest", "按大市排序"_b5},
      {"Print Footer", "Print Footer", "列印小計"_b5},
  });
}

}  // namespace tables
