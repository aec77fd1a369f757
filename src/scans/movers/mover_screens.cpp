/*
 * Registers the mover scans with the global screen registry and their texts with the keyed-text
 * registry. Entries that take arguments read the menu's first argument through one of three
 * helpers, which fall back to false, 0 or empty text when the argument is missing or of another
 * type. The entries drop the result of each run. Entries without arguments call the report and
 * browser functions directly.
 */
#include "scans/movers/mover_screens.h"

#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "scans/movers/result_copies.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm604.h"
#include "scans/movers/stm610.h"

namespace scans::movers {
namespace {

using namespace kit::literals;

// The menu passes the entry's fixed arguments: a logical (false: attended), a way number or an
// action letter.
bool logicalArg(const kit::ScreenArgs& args) {
  // Only a first argument that is a true logical gives true; no argument, another type or false
  // all give false, the attended case.
  return !args.empty() && args[0].isLogical() && args[0].logical();
}
int numberArg(const kit::ScreenArgs& args) {
  // A fractional number is truncated, so 2.7 gives way 2.
  return !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].number()) : 0;
}
std::string textArg(const kit::ScreenArgs& args) {
  return !args.empty() && args[0].isText() ? args[0].text() : std::string();
}

}  // namespace

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  using Entry = bool (*)(bool);
  // These nine entries share the signature bool(bool), so one loop registers them all.
  const std::pair<const char*, Entry> entries[] = {
      {"STM602A", XSTM602A}, {"STM602B", XSTM602B}, {"STM602C", XSTM602C},
      {"STM602D", XSTM602D}, {"STM604A", XSTM604A}, {"STM604B", XSTM604B},
      {"STM604C", XSTM604C}, {"STM604D", XSTM604D}, {"STM610", XSTM610}};
  for (const auto& [id, entry] : entries) {
    // The function pointer is captured by value, and each entry receives only the first menu
    // argument, as its logical.
    screens.addWithArgs(id, [run = entry](const kit::ScreenArgs& args) { run(logicalArg(args)); });
  }
  // STM605 and STM606 take a way number, and STM607 takes an action letter.
  screens.addWithArgs("STM605", [](const kit::ScreenArgs& args) { XSTM605(numberArg(args)); });
  screens.addWithArgs("STM606", [](const kit::ScreenArgs& args) { XSTM606(numberArg(args)); });
  screens.addWithArgs("STM607", [](const kit::ScreenArgs& args) { XSTM607(textArg(args)); });
  // The reports and browsers take no arguments, and their results are not used.
  screens.add("STM602R", [] { STM602REXE(); });
  screens.add("STM604R", [] { STM604REXE(); });
  screens.add("STM610R", [] { STM610REXE(); });
  screens.add("STM606B", [] { STM606BEXE(); });
  screens.add("STM608", [] { STM608EXE(); });
  screens.add("STM612", [] { STM612EXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each row holds a key, its English text and its Chinese text. GETMG looks up the key, and the
  // English text may differ from it: "Ok" shows "OK" and "Dly Close" shows "Daily Close".
  return registry.addMissing({
      // The parameter forms.
      {"Top Something Entry", "Top Something Entry", "最強股票參數"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"Closing Price", "Closing Price", "收市價"_b5},
      {"Number of Top", "Number of Top", "最高數目"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Top Raise", "Top Raise", "上升之王"_b5},
      {"Top Decline", "Top Decline", "下降之王"_b5},
      {"Top Transaction", "Top Transaction", "成交股數之王"_b5},
      {"Top Turnover$", "Top Turnover$", "成交金額之王"_b5},
      {"Slow Movement Entry", "Slow Movement Entry", "慢速移動參數"_b5},
      {"Raise Movement", "Raise Movement", "慢速上升"_b5},
      {"Decline Movement", "Decline Movement", "慢速下降"_b5},
      {"Horizontal Movement", "Horizontal Movement", "水平移動"_b5},
      {"No Transaction", "No Transaction", "沒有成交"_b5},
      {"Ending Date", "Ending Date", "結束日期"_b5},
      {"Total Pass Day", "Total pass day", "總日數"_b5},
      {"Top Suspect Transaction", "Top Suspect Transaction", "可疑成交參數"_b5},
      {"Increase Transaction", "Increase Transaction", "成交量上升"_b5},
      {"Decrease Transaction", "Decrease Transaction", "成交量下降"_b5},
      {"No of Back Trade Date", "No of Back Trade Date", "回溯交易日數"_b5},
      {"Recent Trade Date", "Recent Trade Date", "最近交易日"_b5},
      // The browsers.
      {"Top Something Browser", "Top Something Browser", "最強股票瀏覽"_b5},
      {"Slow Movement Browser", "Slow Movement Browser", "慢速移動瀏覽"_b5},
      {"Top Suspect Browser", "Top Suspect Browser", "可疑成交瀏覽"_b5},
      {"File", "File", "檔案"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Code", "Code", "編號"_b5},
      {"Chinese", "Chinese", "中文"_b5},
      {"English", "English", "英文"_b5},
      {"Seq", "Seq", "序號"_b5},
      {"Dly Close", "Daily Close", "每日收市價"_b5},
      {"Prev Close", "Prev Close", "前收市價"_b5},
      {"Share Trade", "Share Trade", "成交股數"_b5},
      {"Turnover", "Turnover", "成交金額"_b5},
      {"Action Days", "Action Days", "動作日數"_b5},
      {"Total Days", "Total Days", "總日數"_b5},
      {"Prev Date", "Prev Date", "前日期"_b5},
      {"This Date", "This Date", "本日期"_b5},
      {"DecPcn", "DecPcn", "下降比率"_b5},
      {"Previous Share", "Previous Share", "前成交股數"_b5},
      {"Back Day", "Back Day", "回溯日數"_b5},
      // The reports.
      {"Top Something Report", "Top Something Report", "最強股票報告"_b5},
      {"Slow Movement", "Slow Movement", "慢速移動"_b5},
      {"Top Suspect Report", "Top Suspect Report", "可疑成交報告"_b5},
      {"Page", "Page", "頁"_b5},
      {"Description", "Description", "說明"_b5},
      {"Date", "Date", "日期"_b5},
      {"Total", "Total", "總數"_b5},
      {"End Of Report", "End Of Report", "報告完結"_b5},
  });
}

}  // namespace scans::movers
