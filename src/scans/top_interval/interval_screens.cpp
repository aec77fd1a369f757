/*
 * Sets up the Top Interval screens. Stm636b configures the shared ResultBrowser over PRN636 with
 * its eight columns and hands row editing to STM636E. registerScreens maps the feature names to
 * the scan and the browser. registerKeyedTexts supplies each screen text as an English and a Big5
 * Chinese pair.
 */
#include "scans/top_interval/interval_screens.h"

#include "platform/kit/generated_screen.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "scans/common/result_browser.h"
#include "scans/top_interval/stm636.h"
#include "scans/top_interval/stm636e.h"
#include "texts/keyed_texts.h"

namespace scans::top_interval {
namespace {

using namespace kit::literals;
using texts::GETMG;

class Stm636b : public ResultBrowser {
 public:
  // The configuration is passed as it stands: screen name, table, title key, then the numeric and
  // coded entries.
  Stm636b()
      : ResultBrowser(
            {"STM636B", "PRN636", "Top Interval Browse", 498, "0211000566", "0211000577"}) {}

 protected:
  // Insert and Modify (ANR, MCR) open the row editor; no menu item or key of the list runs them.
  kit::FormScreen* editor() override { return &STM636E(); }

  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StName", GETMG("Stock Name"), 20, std::string(20, 'X'));
    // The "@Z" picture blanks a zero. The picture has no decimals, so the four decimals held in
    // Percent2 are not shown.
    column(w, "Percent2", "%", 7, "@Z 999,999");
    column(w, "LoDate", GETMG("Low Date"), 10, "99/99/9999");
    column(w, "HiDate", GETMG("High Date"), 10, "99/99/9999");
    column(w, "LoPrice", GETMG("Low Price"), 10, "@Z 999.999");
    column(w, "HiPrice", GETMG("High Price"), 10, "@Z 999.999");
    column(w, "Descript2", GETMG("Description"), 55, std::string(55, 'X'));
  }
};

}  // namespace

bool STM636BEXE() {
  return kit::screenObject<Stm636b>().EXE();
}

void registerScreens() {
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  // The menu passes ("RAISE", false): the rise, attended.
  screens.addWithArgs("STM636", [](const kit::ScreenArgs& args) {
    // The first argument counts only when it is text, and otherwise the way is "RAISE". Only a
    // logical true as the second argument makes the run unattended, so ("DECLINE") runs the fall
    // attended.
    const std::string way = !args.empty() && args[0].isText() ? args[0].text() : "RAISE";
    XSTM636(way, args.size() > 1 && args[1].isLogical() && args[1].logical());
  });
  screens.add("STM636B", [] { STM636BEXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each entry gives a key, its English text and its Chinese text. The key and the English differ
  // only for "Ok".
  return registry.addMissing({
      {"Top Interval", "Top Interval", "最大差距參數"_b5},
      {"Today", "Today", "今日"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"Raise Interval", "Raise Interval", "上升差距"_b5},
      {"Decline Interval", "Decline Interval", "下降差距"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"Top Interval Browse", "Top Interval Browse", "最大差距瀏覽"_b5},
      {"File", "File", "檔案"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Code", "Code", "編號"_b5},
      {"Stock Name", "Stock Name", "股票名稱"_b5},
      {"Low Date", "Low Date", "最低日期"_b5},
      {"High Date", "High Date", "最高日期"_b5},
      {"Low Price", "Low Price", "最低價"_b5},
      {"High Price", "High Price", "最高價"_b5},
      {"Description", "Description", "說明"_b5},
  });
}

}  // namespace scans::top_interval
