/*
 * Builds the read-only SHORTSL browse and its Search action. Search opens HSINDEX only long enough
 * to find the latest trading day and offers that day, with an empty stock code, on the shared
 * code-and-date form. On OK it soft-seeks the open SHORTSL browse to a key made of the five-wide
 * stock code followed by the descending date.
 */
#include "tables/stm105.h"

#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "tables/process_tables.h"
#include "tables/stm105f.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using texts::GETMG;

constexpr const char* kAlias = "ShortSl";

// The latest trading day: the first HSINDEX row, opened and closed again here; `fallback`
// when HSINDEX cannot be opened.
xbase::Date latestTradingDay(xbase::Date fallback) {
  // HSINDEX1 keeps the newest day first, so the top row holds the latest trading day. If HSINDEX
  // opens but is empty, or goTop fails, the result is an empty date and not the fallback.
  const std::vector<ProcessTable> tables = {{"HSINDEX", false, {"HSINDEX1"}}};
  xbase::Date day = fallback;
  if (openTables(tables, 2)) {
    if (openIndexes(tables)) {
      xbase::WorkArea* hsindex = area("HSINDEX");
      day = hsindex->goTop().ok() && !hsindex->eof() ? date(*hsindex, "TxDate") : xbase::Date();
    }
    // The table is closed whenever the open succeeded, even when opening its index failed.
    closeTables(tables);
  }
  return day;
}

}  // namespace

Stm105& STM105() {
  return kit::screenObject<Stm105>();
}

bool STM105EXE() {
  return STM105().EXE();
}

std::unique_ptr<kit::Window> Stm105::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("Short Selling");
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->lFullScreen = true;
  w->ShowToolBar = false;
  auto field = [](const char* name) { return kit::fieldBlock(kAlias, name); };
  auto add = [&w](std::function<xbase::Value()> v, int width, const char* key,
                  std::string picture) {
    kit::TBADDCOLUMN(*w, kit::Column{std::move(v), width, {}, GETMG(key), std::move(picture)});
  };
  add(field("StCode"), 5, "Code", "99999");
  add(field("TxDate"), 10, "Date", "99/99/9999");
  add(
      [] {
        xbase::Value p = kit::fieldValue(kAlias, "Percent");
        // A non-numeric Percent shows as 0.00%. A value of 12.5 shows as " 12.50%": six characters
        // from str, then the sign.
        return xbase::Value(xbase::str(p.isNumber() ? p.number() : 0, 6, 2) + "%");
      },
      12, "AMT%", std::string(12, 'x'));
  for (auto [name, key] : {std::pair{"DlyClo", "Dly Close"}, std::pair{"DlyHigh", "High"},
                           std::pair{"DlyLow", "Low"}, std::pair{"PreClo", "Prev Close"}}) {
    add(field(name), 10, key, "@Z 999.999");
  }
  add(field("ShortSha"), 18, "Short Share", "@Z 999,999,999,999");
  add(field("ShaTrade"), 18, "Total Share", "@Z 999,999,999,999");
  add(field("ShortTurn"), 18, "Short Amount", "@$ 999,999,999,999");
  add(field("TurnOver"), 18, "Total Amount", "@$ 999,999,999,999");
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader(GETMG("File"), "", "0081000282", state));
  kit::DFMENUADD(*w,
                 kit::menuEntry(
                     "14", GETMG("Search"), "win", [] { XSTM105S(); }, "", "0081000321", state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  return w;
}

void XSTM105S() {
  xbase::Value xStCode{0};
  xbase::Value xTxDate{xbase::Date::today().addDays(-1)};
  xbase::Value xRet{false};
  // The three values are registered by name for the form, which reads xTxDate and sets xStCode,
  // xTxDate and xRet. They exist only while this call lasts.
  kit::PrivateScope scope{{"xStCode", &xStCode}, {"xTxDate", &xTxDate}, {"xRet", &xRet}};
  xTxDate = latestTradingDay(xTxDate.date());
  STM105FEXE("a");
  // Cancel leaves xRet false, and the browse is not moved.
  if (!xRet.logical()) {
    return;
  }
  xbase::WorkArea* shortsl = area(kAlias);
  // When there is no SHORTSL work area, nothing is moved.
  if (shortsl == nullptr) {
    return;
  }
  // A failed seek leaves the browse where it stood; the browse redraws on the current row.
  (void)shortsl->seek(
      xbase::str(xStCode.number(), 5, 0) + xbase::descendText(xTxDate.date().dtos()),
      /*soft=*/true);
}

}  // namespace tables
