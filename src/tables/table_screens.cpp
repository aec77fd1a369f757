/*
 * Connects the index, short-selling, news and name screens to the program. registerScreens maps
 * each menu feature name to a lambda in the global screen registry, and the lambda calls that
 * screen's entry function. registerKeyedTexts gives a KeyedTextRegistry the keyed labels these
 * screens look up, each with its English and Big5 Chinese text. Neither function keeps state of
 * its own, and a screen runs only when the registry calls its lambda.
 */
#include "tables/table_screens.h"

#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "tables/stm103.h"
#include "tables/stm105.h"
#include "tables/stm110.h"
#include "tables/stm112.h"
#include "tables/stm112r.h"
#include "tables/stm635.h"
#include "tables/stm637.h"
#include "tables/stm638.h"

namespace tables {
using namespace kit::literals;

void registerScreens() {
  // Each feature name is added once here; the lambdas throw away whatever the entry functions
  // return, such as the bool of STM639EXE.
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("STM103", [] { STM103EXE(); });
  screens.add("STM105", [] { STM105EXE(); });
  screens.add("STM110", [] { XSTM110(); });
  screens.add("STM110R", [] { STM110REXE(); });
  // The menu entry hands the automatic flag (false).
  screens.addWithArgs("STM112", [](const kit::ScreenArgs& args) {
    // The flag is true only when a first argument exists, is a logical and holds true; no
    // arguments, or a first argument of another type, give false.
    XSTM112(!args.empty() && args[0].isLogical() && args[0].logical());
  });
  screens.add("STM112R", [] { STM112REXE(); });
  screens.add("STM635", [] { XSTM635(); });
  screens.add("STM637", [] { STM637EXE(); });
  screens.add("STM638", [] { XSTM638(); });
  screens.add("STM639", [] { STM639EXE(); });
}

// This uses addMissing rather than add, because many keys here, such as "Today" or "Delete", are
// also shipped by the texts subsystem with the same texts; a held key with other texts gives
// InvalidArgument. Keys compare in capitals with trailing blanks removed, so "Ok" meets the held
// "OK" row and is skipped because its texts match. Since add refuses keys already held,
// texts::registerKeyedTexts must run before this function. Inner blanks stay, as in "To   News
// Date", and the 40 characters of "(Stocks have news within the above date)" just fit LangKey.
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // A label with a ":" a fixed number of columns after it keeps its English within the room the
  // form gives it.
  return registry.addMissing({
      // The index browse and its editor.
      {"HSI Index", "HSI Index", "恒生指數"_b5},
      {"Date", "Date", "日期"_b5},
      {"Week", "Week", "星期"_b5},
      {"Daily HSI", "Daily HSI", "每日恒指"_b5},
      {"Compare", "Compare", "比較"_b5},
      {"Price", "Price", "價格"_b5},
      {"Share Trade", "Share Trade", "成交股數"_b5},
      {"Turnover", "Turnover", "成交金額"_b5},
      {"No Of Deals", "No Of Deals", "成交宗數"_b5},
      {"No Of Deal", "No Of Deal", "成交宗數"_b5},
      {"Previous HSI", "Previous HSI", "前日恒指"_b5},
      {"Short Amount", "Short Amount", "沽空金額"_b5},
      {"ShortPcn", "ShortPcn", "沽空%"_b5},
      {"File", "File", "檔案"_b5},
      {"Insert", "Insert", "新增"_b5},
      {"Modify", "Modify", "修改"_b5},
      {"Delete", "Delete", "刪除"_b5},
      {"OK", "OK", "確定"_b5},
      {"Record Duplicate", "Record Duplicate !", "記錄重複 !"_b5},
      // The short-selling browse and its search.
      {"Short Selling", "Short Selling", "沽空"_b5},
      {"Code", "Code", "編號"_b5},
      {"AMT%", "AMT%", "金額%"_b5},
      {"Dly Close", "Daily Close", "每日收市價"_b5},
      {"High", "High", "最高價"_b5},
      {"Low", "Low", "最低價"_b5},
      {"Prev Close", "Prev Close", "前收市價"_b5},
      {"Short Share", "Short Share", "沽空股數"_b5},
      {"Total Share", "Total Share", "總股數"_b5},
      {"Total Amount", "Total Amount", "總金額"_b5},
      {"Search", "Search", "搜尋"_b5},
      {"Enter Information", "Enter Information", "輸入資料"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      // The listings' forms.
      {"Today", "Today", "今日"_b5},
      {"From", "From", "由"_b5},
      {"To", "To", "至"_b5},
      {"Stock Code", "Stock Code", "股票編號"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      // The index listing.
      {"HSI Listing", "HSI Listing", "恒指報表"_b5},
      // The short-selling listing.
      {"Short Selling Listing", "Short Selling Listing", "沽空報表"_b5},
      {"Greater Than", "Greater Than", "大於"_b5},
      {"Sort By Code", "Sort By Code", "按編號排序"_b5},
      {"Sort By Tree", "Sort By Tree", "按個股排序"_b5},
      {"Sort By Forest", "Sort By Forest", "按大市排序"_b5},
      {"Print Footer", "Print Footer", "列印小計"_b5},
      // The news search, its browser and editor.
      {"Enter News Date", "Enter News Date", "輸入新聞日期"_b5},
      {"From News Date", "From News Date", "新聞日期由"_b5},
      {"To   News Date", "To   News Date", "新聞日期至"_b5},
      {"(Blank=All)", "(Blank=All)", "(空白=全部)"_b5},
      {"(Stocks have news within the above date)", "(Stocks have news within the above date)",
       "(以上日期內有新聞的股票)"_b5},
      {"Search String", "Search String", "搜尋字串"_b5},
      {"Daily News Browser", "Daily News Browser", "每日新聞瀏覽"_b5},
      {"Chinese", "Chinese", "中文"_b5},
      {"English", "English", "英文"_b5},
      {"Description", "Description", "說明"_b5},
      {"Chart", "Chart", "圖表"_b5},
      // The name search's browser.
      {"Stock Name Browser", "Stock Name Browser", "股票名稱瀏覽"_b5},
      {"Name Start", "Name Start", "名稱開始日"_b5},
  });
}

}  // namespace tables
