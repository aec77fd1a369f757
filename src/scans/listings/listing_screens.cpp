/*
 * Binds the listing scans to the program. registerScreens puts each feature name into the global
 * screen registry, paired with a call to its entry. registerKeyedTexts hands the screen texts to a
 * keyed-text registry as one list; each entry is a key, an English text and a Big5 literal. Only
 * the STM615 entry reads arguments.
 */
#include "scans/listings/listing_screens.h"

#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "scans/listings/stm615.h"
#include "scans/listings/stm616.h"
#include "scans/listings/stm618.h"
#include "scans/listings/stm642.h"

namespace scans::listings {

using namespace kit::literals;

// Each name maps to a lambda that runs the scan or browser and drops its bool result, so a call
// through the registry reports nothing back.
void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  // The run is unattended only when the first argument is a logical true. No argument, a
  // non-logical first argument or false all give the attended run, with its form and browser.
  screens.addWithArgs("STM615", [](const kit::ScreenArgs& args) {
    XSTM615(!args.empty() && args[0].isLogical() && args[0].logical());
  });
  screens.add("STM614", [] { STM614EXE(); });
  screens.add("STM616", [] { XSTM616(); });
  screens.add("STM617", [] { STM617EXE(); });
  screens.add("STM618", [] { XSTM618(); });
  screens.add("STM619", [] { STM619EXE(); });
  screens.add("STM642", [] { XSTM642(); });
  screens.add("STM642B", [] { STM642BEXE(); });
}

// The keys must match the strings the forms and browsers pass to GETMG. A key need not equal its
// English text: "Dly Close" shows "Daily Close" and "Int_announce" shows "Int. Announce".
xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // The whole list goes in one addMissing call, and its Status is returned unchanged to the
  // caller.
  return registry.addMissing({
      {"New Stock Entry", "New Stock Entry", "新股票輸入"_b5},
      {"Recent Trade Date", "Recent Trade Date", "最近交易日"_b5},
      {"New Stock Date", "New Stock Date", "新股票日期"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"Has Previous Name", "Has Previous Name", "有舊名稱"_b5},
      {"Include", "Include", "包括"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"New Stock Browser", "New Stock Browser", "新股票瀏覽"_b5},
      {"File", "File", "檔案"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Code", "Code", "編號"_b5},
      {"Chinese", "Chinese", "中文"_b5},
      {"English", "English", "英文"_b5},
      {"Start Date", "Start Date", "開始日期"_b5},
      {"Before Name", "Before Name", "過去名稱"_b5},
      {"Meeting Date Entry", "Meeting Date Entry", "董事會日期輸入"_b5},
      {"Int_announce", "Int. Announce", "中期業績公佈"_b5},
      {"Int_anndesc", "Int_anndesc", "中期業績說明"_b5},
      {"Board Meeting Date Browser", "Board Meeting Date Browser", "董事會日期瀏覽"_b5},
      {"Stock Name", "Stock Name", "股票名稱"_b5},
      {"Monitor Level Browser", "Monitor Level Browser", "監察級別瀏覽"_b5},
      {"Level", "Level", "級別"_b5},
      {"Closing Price Compare", "Closing Price Compare", "收市價比較參數"_b5},
      {"Closing Price Compare Browser", "Closing Price Compare Browser", "收市價比較瀏覽"_b5},
      {"Stock Code", "Stock Code", "股票編號"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"With No Transaction", "With No Transaction", "沒有成交"_b5},
      {"Close Bid >  Close Price", "Close Bid >  Close Price", "收市買價 >  收市價"_b5},
      {"Close Bid >= Close Price", "Close Bid >= Close Price", "收市買價 >= 收市價"_b5},
      {"Close Ask <  Close Price", "Close Ask <  Close Price", "收市賣價 <  收市價"_b5},
      {"Close Ask <= Close Price", "Close Ask <= Close Price", "收市賣價 <= 收市價"_b5},
      {"Exclude", "Exclude", "不包括"_b5},
      {"Only", "Only", "只包括"_b5},
      {"Sum", "Sum", "合計"_b5},
      {"Dly Close", "Daily Close", "每日收市價"_b5},
      {"Bid Close", "Bid Close", "收市買入價"_b5},
      {"Ask Close", "Ask Close", "收市賣出價"_b5},
      {"Total days", "Total Days", "總日數"_b5},
      {"Share Trade", "Share Trade", "成交股數"_b5},
      {"Description", "Description", "說明"_b5},
  });
}

}  // namespace scans::listings
