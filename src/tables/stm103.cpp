/*
 * Builds the HSINDEX browse and its record editor as screen objects, each reached through an
 * accessor and started through its EXE function. The browse's columns read the current HsIndex row
 * through fieldValue each time a cell is drawn, and several compute their value, such as the
 * weekday, the change from the previous close and the price per share. The editor binds its edit
 * controls to its member values and checks the key date before a save.
 */
#include "tables/stm103.h"

#include <vector>

#include "common/language.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/workspace.h"
#include "tables/form_parts.h"
#include "tables/process_tables.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using namespace kit::literals;
using texts::GETMG;

constexpr const char* kAlias = "HsIndex";

// Reads a numeric field of the current row. A value that is not a number, such as a blank field,
// counts as 0, so the computed columns treat a blank as 0.
double value(const char* name) {
  xbase::Value v = kit::fieldValue(kAlias, name);
  return v.isNumber() ? v.number() : 0;
}

// Always returns a colour pair, so every cell of the column is coloured. A change of exactly 0 is
// not above 0 and therefore shows red.
std::optional<kit::CellColours> upBlueElseRed(double change) {
  return kit::CellColours{change > 0 ? kit::kColourBlue : kit::kColourRed, kit::kColourWhite};
}

}  // namespace

Stm103& STM103() {
  return kit::screenObject<Stm103>();
}

bool STM103EXE() {
  return STM103().EXE();
}

Stm103e& STM103E() {
  return kit::screenObject<Stm103e>();
}

bool STM103EEXE(const std::string& state) {
  return STM103E().EXE(state);
}

std::unique_ptr<kit::Window> Stm103::build() {
  // The list covers grid rows 1 to 23 over the full width and browses the same table as the
  // editor, HsIndex.
  auto w = kit::TBBRWNEW(kit::GridRect{1, 0, 23, 79}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("HSI Index");
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  w->lFullScreen = true;
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 408;
  auto field = [](const char* name) { return kit::fieldBlock(kAlias, name); };
  // Each column takes a value function called for each row, a width, a heading and a picture. The
  // colour rule is optional, and columns added without one are given no colour rule.
  auto add = [&w](std::function<xbase::Value()> v, int width, std::string heading,
                  std::string picture,
                  std::function<std::optional<kit::CellColours>()> colours = {}) {
    kit::Column column{std::move(v), width, {}, std::move(heading), std::move(picture)};
    column.colourRule = std::move(colours);
    kit::TBADDCOLUMN(*w, std::move(column));
  };
  add(field("TxDate"), 10, GETMG("Date"), "99/99/9999");
  add(
      [] {
        xbase::Value d = kit::fieldValue(kAlias, "TxDate");
        // An empty or non-date TxDate shows 0 without calling dayOfWeek; any other date shows
        // dayOfWeek() less one.
        return xbase::Value(d.isDate() && !d.date().isEmpty() ? d.date().dayOfWeek() - 1 : 0);
      },
      6, GETMG("Week"), "999999");
  add(field("DlyHsi"), 8, GETMG("Daily HSI"), "99999.99");
  // Compare is DlyHsi minus PreHsi: 18,250.50 against 18,100.00 gives 150.50 in blue. The colour
  // rule works out the same difference again for each cell.
  add([] { return xbase::Value(value("DlyHsi") - value("PreHsi")); }, 9, GETMG("Compare"),
      "99,999.99", [] { return upBlueElseRed(value("DlyHsi") - value("PreHsi")); });
  // The average price per share is TurnOver over ShaTrade, taken through divided.
  add([] { return xbase::Value(divided(value("TurnOver"), value("ShaTrade"))); }, 10,
      GETMG("Price"), "@$ 999.999");
  add(field("ShaTrade"), 18, GETMG("Share Trade"), "@Z 999,999,999,999");
  add(field("TurnOver"), 18, GETMG("Turnover"), "@$ 999,999,999,999");
  add(field("NoOfDeal"), 12, GETMG("No Of Deals"), "@Z 9,999,999");
  add(field("PreHsi"), 8, GETMG("Previous HSI"), "99999.99");
  add(field("ShortTurn"), 17, GETMG("Short Amount"), "@$ 99,999,999,999");
  add(field("Percent"), 7, GETMG("ShortPcn"), "999.99%");
  auto red = []() -> std::optional<kit::CellColours> {
    return kit::CellColours{kit::kColourRed, kit::kColourWhite};
  };
  auto blue = []() -> std::optional<kit::CellColours> {
    return kit::CellColours{kit::kColourBlue, kit::kColourWhite};
  };
  // The band labels in order, one for each band number from 1 to 5.
  const char* bands[] = {"<$0.1", "<$1", "<$10", "<$50", ">$50"};
  // For band n, the columns read the fields DnNNPcn and UpNNPcn, with n padded to two digits. Band
  // 3, for example, reads Dn03Pcn and Up03Pcn under the headings v%<$10 and ^%<$10. A blank
  // one-character column headed | goes before every band except the first.
  for (int band = 1; band <= 5; ++band) {
    if (band > 1) {
      add([] { return xbase::Value(""); }, 1, "|", "x");
    }
    std::string n = "0" + std::to_string(band);
    add(field(("Dn" + n + "Pcn").c_str()), 7, std::string("v%") + bands[band - 1], "@Z 9999", red);
    add(field(("Up" + n + "Pcn").c_str()), 7, std::string("^%") + bands[band - 1], "@Z 9999", blue);
  }
  // The all-band totals are set apart by one more separator column.
  add([] { return xbase::Value(""); }, 1, "|", "x");
  add(field("DnAllPcn"), 4, "v%", "@Z 9999", red);
  add(field("UpAllPcn"), 4, "^%", "@Z 9999", blue);
  // The four frozen columns are the first four added: Date, Week, Daily HSI and Compare.
  kit::TBFREEZE(*w, 4);
  addTableMenu(*w, {GETMG("File"), "", "0047000176"}, {GETMG("Insert"), "", "0047000177"},
               {GETMG("Modify"), "", "0047000178"}, {GETMG("Delete"), "", "0047000179"});
  return w;
}

bool Stm103e::TXDATE(int moment) {
  if (moment == 1) {
    // Moment 1 decides whether the date can be entered at all. It is refused in modify state m, so
    // an existing row's key cannot be changed.
    return cState != "m";
  }
  // Only moments 2 and 3 run the checks; any other moment passes.
  if (moment != 2 && moment != 3) {
    return true;
  }
  // An empty date would enter the calendar of trading days as a day of its own.
  if (!parts::dateGiven(TxDate, moment, "Cannot Empty ! ", "不能留空 ! "_b5)) {
    return false;
  }
  // The editor's table is open while the editor runs: selecting it does not fail.
  (void)xbase::Workspace::active().select(table());
  // The editor window's primary key expression is checked for a duplicate in the current state. A
  // duplicate shows the Record Duplicate message and the date is refused.
  return kit::DDPKCHK(1, kit::TBPKEXP(*oWin), GETMG("Record Duplicate"), cState);
}

std::unique_ptr<kit::Window> Stm103e::build() {
  auto w = params::controls::editorWindow(*this, kit::GridRect{2, 11, 20, 72});
  auto state = stateBlock();
  kit::DFMENUADD(*w,
                 kit::menuFileHeader("^File", "Operations on current file", "0048000180", state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));
  // The key text is the descending form of the date's dtos, in line with the newest-first seeks on
  // HSINDEX. An unset date gives eight blanks, so the key keeps its width of 8.
  w->W_PRIMARYKEY = {kit::KeyPart{
      "TXDATE",
      [this] {
        return xbase::descendText(TxDate.isDate() ? TxDate.date().dtos() : std::string(8, ' '));
      },
      'D', 8, "TxDate"}};

  const std::string alias = table();
  namespace c = params::controls;
  std::vector<kit::Control>& cs = w->W_CONTROL;
  // The labels get the ids say0009 to say0014 in this order. The colons for rows 1 and 3 to 6 then
  // take say0016 to say0020, and the colon of row 8 is added separately as say0015.
  const std::pair<int, const char*> labels[] = {{1, "Date"},         {3, "Daily HSI"},
                                                {4, "Previous HSI"}, {5, "Turnover"},
                                                {6, "Share Trade"},  {8, "No Of Deal"}};
  int say = 9;
  for (const auto& [row, key] : labels) {
    cs.push_back(c::text("say00" + std::to_string(say++), row, 3, GETMG(key)));
  }
  const int colons[] = {1, 3, 4, 5, 6};
  int colonId = 16;
  for (int row : colons) {
    cs.push_back(c::text("say00" + std::to_string(colonId++), row, 16, ":"));
  }
  cs.push_back(c::text("say0015", 8, 16, ":"));
  cs.push_back(c::text("say0021", 10, 3, GETMG("Short Amount")));
  cs.push_back(c::text("say0022", 11, 3, GETMG("ShortPcn")));
  cs.push_back(c::text("say0025", 11, 28, "%"));
  cs.push_back(c::button("but0001", 12, 3, 16, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(c::button("but0002", 12, 16, 16, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(c::edit(
      "TxDate", alias, 1, 18, &TxDate, "99/99/9999", "Transaction date",
      [this](int m) { return TXDATE(m); }, state));
  cs.push_back(c::edit("DlyHsi", alias, 3, 18, &DlyHsi, "99999.99", "Daily HSI", nullptr, state));
  cs.push_back(
      c::edit("PreHsi", alias, 4, 18, &PreHsi, "99999.99", "Previous day HSI", nullptr, state));
  cs.push_back(c::edit("TurnOver", alias, 5, 18, &TurnOver, "@Z 999,999,999,999", "Turnover",
                       nullptr, state));
  cs.push_back(c::edit("ShaTrade", alias, 6, 18, &ShaTrade, "@Z 999,999,999,999", "Share trade",
                       nullptr, state));
  cs.push_back(c::edit("NoOfDeal", alias, 8, 18, &NoOfDeal, "@Z 9,999,999", "Number of deal",
                       nullptr, state));
  // The short amount and its percentage start at column 21, three columns further right than the
  // other edits, after their longer labels.
  cs.push_back(c::edit("ShortTurn", alias, 10, 21, &ShortTurn, "@Z 999,999,999,999",
                       "Short selling turnover", nullptr, state));
  cs.push_back(
      c::edit("Percent", alias, 11, 21, &Percent, "@Z 9999.99", "percentage", nullptr, state));
  return w;
}

}  // namespace tables
