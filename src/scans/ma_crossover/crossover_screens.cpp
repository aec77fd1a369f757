/*
 * Browsers and their Search for the crossover scans, and the registration of their screens and
 * texts. Stm625 and Stm640b hand ResultBrowser their setup and columns. Stm640b also colours its
 * columns, tints the first four by the current row's TagTag and adds Search and Delete to the
 * menu. Search opens STM105F over local x-variables shared through a private scope and, on OK,
 * soft-seeks the open PRN640 on the same key that PRN6401 is built on.
 */
#include "scans/ma_crossover/crossover_screens.h"

#include "platform/kit/browse.h"
#include "platform/kit/generated_screen.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"
#include "scans/common/result_browser.h"
#include "scans/ma_crossover/stm624f.h"
#include "scans/ma_crossover/stm640.h"
#include "tables/stm105f.h"
#include "texts/keyed_texts.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;
using texts::GETMG;

// The Crossover Scanning result, read-only, with File and Exit only.
ResultBrowser::Setup scanningSetup() {
  ResultBrowser::Setup s{"STM625", "PRN625", "Crossover Browser", 498, "0170000493", ""};
  s.chart = false;
  return s;
}

class Stm625 : public ResultBrowser {
 public:
  Stm625() : ResultBrowser(scanningSetup()) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 5, "99999");
    column(w, "StName", GETMG("Stock Name"), 20, std::string(20, 'X'));
    column(w, "DlyClo", GETMG("Dly Close"), 10, "@Z 999.999");
    column(w, "ShaTrade", GETMG("Share Trade"), 18, "@Z 999,999,999,999");
    column(w, "Descript2", GETMG("Description"), 55, std::string(55, 'X'));
  }
};

class Stm640b : public ResultBrowser {
 public:
  Stm640b()
      : ResultBrowser(
            {"STM640B", "PRN640", "MA Crossover Browser", 498, "0191000532", "0191000534"}) {}

 protected:
  void addColumns(kit::Window& w) override {
    column(w, "StCode", GETMG("Code"), 9, "@Z 999999");
    column(w, "TxDate", GETMG("Trade Date"), 10, "99/99/9999");
    column(w, "StName", GETMG("Stock Name"), 20, std::string(20, 'X'));
    column(w, "DlyClo", GETMG("Dly Close"), 12, "@Z 99999.999");
    column(w, "Ma1Val", GETMG("Ma1Val"), 10, "@Z 999.999");
    column(w, "Col1Pcn", "Ma1 %", 10, "@Z 99999.9999");
    column(w, "Ma2Val", GETMG("Ma2Val"), 10, "@Z 999.999");
    column(w, "Col2Pcn", "Ma2 %", 10, "@Z 99999.9999");
    column(w, "Ma3Val", GETMG("Ma3Val"), 10, "@Z 999.999");
    column(w, "Col3Pcn", "Ma3 %", 10, "@Z 99999.9999");
    // Indexes 5, 7 and 9 are Col1Pcn, Col2Pcn and Col3Pcn in the order the columns were added
    // above, so moving a column changes which ones take the percent colours.
    for (size_t i = 0; i < w.columns.size(); ++i) {
      const bool percent = i == 5 || i == 7 || i == 9;
      w.columns[i].colours = percent
                                 ? std::vector<std::string>{"[4]/NG", "[4]/NG", "W+/BG", "G+/W*"}
                                 : std::vector<std::string>{"B+/W*", "BG/W*", "W+/BG"};
    }
    // The stocks alternate between two colours in the first four columns.
    for (size_t i = 0; i < 4 && i < w.columns.size(); ++i) {
      // Evaluated for the row being drawn: a TagTag of 1 gives red on white, and any other value,
      // non-numbers included, gives pink on white.
      w.columns[i].colourRule = []() -> std::optional<kit::CellColours> {
        const xbase::Value tag = kit::fieldValue("PRN640", "TagTag");
        const bool first = tag.isNumber() && tag.number() == 1;
        return kit::CellColours{first ? kit::kColourRed : kit::kColourPink, kit::kColourWhite};
      };
    }
  }

  void addMenuEntries(kit::Window& w) override {
    // Both entries share the browser's state block; Search runs XSTM640S and Delete calls the
    // browser's ECR.
    auto state = stateBlock();
    kit::DFMENUADD(
        w, kit::menuEntry(
               "11", GETMG("Search"), "win", [] { XSTM640S(); }, "STM640S", "0191000533", state));
    kit::DFMENUADD(w,
                   kit::menuEntry(
                       "13", GETMG("Delete"), "ecr", [this] { ECR(); }, "", "0191000541", state));
  }
};

}  // namespace

bool STM640BEXE() {
  return kit::screenObject<Stm640b>().EXE();
}

void XSTM640S() {
  xbase::Value xStCode{0};
  // The date question starts at yesterday and xRet at false, so a form closed without OK leaves
  // xRet false and nothing moves.
  xbase::Value xTxDate{xbase::Date::today().addDays(-1)};
  xbase::Value xRet{false};
  // STM105F reads and writes these values through the names registered here, for as long as the
  // scope lives.
  kit::PrivateScope scope{{"xStCode", &xStCode}, {"xTxDate", &xTxDate}, {"xRet", &xRet}};
  tables::STM105FEXE("a");
  if (!xRet.isLogical() || !xRet.logical()) {
    return;
  }
  // There is nothing to move when PRN640 is not open in the active workspace.
  xbase::WorkArea* prn = xbase::Workspace::active().find("PRN640");
  if (prn == nullptr) {
    return;
  }
  // A non-date answer becomes the empty date and a non-number code becomes 0. The key is built
  // like PRN6401's: code 42 gives "   42" followed by the descending text of the day, so a stock's
  // later days sort ahead of its earlier ones.
  const xbase::Date day = xTxDate.isDate() ? xTxDate.date() : xbase::Date();
  // A failed seek leaves the browse where it stood; the browse redraws on the current row.
  (void)prn->seek(
      xbase::str(xStCode.isNumber() ? xStCode.number() : 0, 5, 0) + xbase::descendText(day.dtos()),
      /*soft=*/true);
}

bool STM625EXE() {
  return kit::screenObject<Stm625>().EXE();
}

void registerScreens() {
  // Adds each feature name together with the call that opens it.
  kit::ScreenRegistry& screens = kit::ScreenRegistry::global();
  screens.add("STM624", [] { XSTM624(); });
  screens.add("STM625", [] { STM625EXE(); });
  screens.add("STM640", [] { XSTM640(); });
  screens.add("STM640B", [] { STM640BEXE(); });
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  // Each entry holds the key, the English text and the Chinese text. GETMG looks entries up by
  // key, so "Dly Close" shows as Daily Close in English.
  return registry.addMissing({
      {"MA Crossover Entry", "MA Crossover Entry", "平均線交叉輸入"_b5},
      {"Today", "Today", "今日"_b5},
      {"Stock Type", "Stock Type", "股票類別"_b5},
      {"Trade Date", "Trade Date", "交易日期"_b5},
      {"Price Range", "Price Range", "價錢範圍"_b5},
      {"Tolerance", "Tolerance", "容忍值"_b5},
      {"Select Numerator", "Select Numerator", "選擇分子"_b5},
      {"Select Denominator", "Select Denominator", "選擇分母"_b5},
      {"Closing Price", "Closing Price", "收市價"_b5},
      {"Moving Average 1", "Moving Average 1", "移動平均線 1"_b5},
      {"Moving Average 2", "Moving Average 2", "移動平均線 2"_b5},
      {"Moving Average 3", "Moving Average 3", "移動平均線 3"_b5},
      {"Skip Suspend", "Skip Suspend", "略過停牌"_b5},
      {"Ok", "OK", "確定"_b5},
      {"Cancel", "Cancel", "取消"_b5},
      {"MA Crossover Browser", "MA Crossover Browser", "平均線交叉瀏覽"_b5},
      {"Code", "Code", "編號"_b5},
      {"Stock Name", "Stock Name", "股票名稱"_b5},
      {"Dly Close", "Daily Close", "每日收市價"_b5},
      {"Ma1Val", "Ma1Val", "平均線1"_b5},
      {"Ma2Val", "Ma2Val", "平均線2"_b5},
      {"Ma3Val", "Ma3Val", "平均線3"_b5},
      {"File", "File", "檔案"_b5},
      {"Search", "Search", "搜尋"_b5},
      {"Chart", "Chart", "圖表"_b5},
      {"Delete", "Delete", "刪除"_b5},
      {"Crossover Entry", "Crossover Entry", "交叉輸入"_b5},
      {"Crossover Browser", "Crossover Browser", "交叉瀏覽"_b5},
      {"Share Trade", "Share Trade", "成交股數"_b5},
      {"Description", "Description", "說明"_b5},
      {"Both Crossover", "Both Crossover", "兩種交叉"_b5},
      {"Golden Crossover", "Golden Crossover", "黃金交叉"_b5},
      {"Death Crossover", "Death Crossover", "死亡交叉"_b5},
      {"MACD", "MACD", "MACD"},
      {"RSI", "RSI", "RSI"},
      {"MA", "MA", "MA"},
      {"Value", "Value", "數值"_b5},
  });
}

}  // namespace scans::ma_crossover
