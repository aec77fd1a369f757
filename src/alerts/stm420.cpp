/*
 * Manages the price alerts in StAlert through a list screen and an editor. `Stm420` shows the
 * alerts as ten columns. Its menu opens `Stm420e` to insert, modify or delete, starts the
 * interactive compare run, or charts the current stock. `Stm420e` copies a record into its
 * variables and checks each field on leaving it or on confirm. It looks up stock names in StMast
 * for display. Its "Clear Date" button writes LastMatch straight to the table, apart from the
 * form's OK.
 */
#include "alerts/stm420.h"

#include "alerts/price_compare.h"
#include "common/chart_handover.h"
#include "common/language.h"
#include "common/table_writes.h"
#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/context.h"
#include "platform/kit/field_lookup.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace alerts {
namespace {

using namespace kit::literals;
using texts::GETMG;
namespace controls = kit::controls;

// Any value that is not a number counts as 0.
double numberOf(const xbase::Value& v) {
  return v.isNumber() ? v.number() : 0;
}

// A field of the STMAST row of `code`, or a blank value when the code is not there.
xbase::Value stockField(double code, const char* name) {
  // As a side effect this changes StMast's order and record pointer. The pointer is moved on every
  // call, even one made only to show a name. A missing StMast, a failed order or seek, or a code
  // not found all give the same blank text.
  xbase::WorkArea* stmast = xbase::Workspace::active().find("StMast");
  if (stmast == nullptr || !stmast->setOrder(1).ok() || !stmast->seek(xbase::str(code, 5)).ok() ||
      !stmast->found()) {
    return std::string();
  }
  auto v = stmast->field(name);
  return v.ok() ? *v : xbase::Value(std::string());
}

void cannotEmpty() {
  kit::DBMSGERR(common::engChi("Cannot Empty !", "不能留空 !"_b5));
}

}  // namespace

Stm420& STM420() {
  return kit::screenObject<Stm420>();
}

bool STM420EXE() {
  return STM420().EXE(1);
}

Stm420e& STM420E() {
  return kit::screenObject<Stm420e>();
}

bool STM420EEXE(const std::string& state) {
  return STM420E().EXE(state, 1);
}

// Each `Col` row binds one StAlert field to a column with its width, translated heading and
// picture, in the order the list shows them.
std::unique_ptr<kit::Window> Stm420::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kList, table());
  w->W_TITLE = GETMG("Stock Price Compare");
  // The list takes the desktop: its ten columns are wider than the grid, and "Run Date", the
  // last, shows without scrolling sideways.
  w->lFullScreen = true;
  w->W_MENUHIDDEN = false;
  w->ShowToolBar = false;
  w->W_COLORARRAY = {"N/W*", "N/W*", "W+/R", "N/W*"};
  w->COLORSPEC = "N/W*";
  auto field = [this](const char* name) { return kit::fieldBlock(table(), name); };
  struct Col {
    const char* field;
    int width;
    const char* heading;
    const char* picture;
  };
  for (const Col& c :
       {Col{"StCode", 5, "Code", "99999"}, Col{"NeedComp", 7, "Compare", "!!!!!!!"},
        Col{"NeedPopup", 5, "Popup", "!!!!!"}, Col{"NeedSound", 5, "Sound", "!!!!!"},
        Col{"DateFm", 10, "From", "99/99/9999"}, Col{"DateTo", 10, "To", "99/99/9999"},
        Col{"Operand", 7, "Operand", "!!!!!!!"}, Col{"StPrice", 10, "Target", "@Z 999.999"},
        Col{"LastMatch", 10, "Match Date", "99/99/9999"},
        Col{"LastRun", 10, "Run Date", "99/99/9999"}}) {
    kit::TBADDCOLUMN(*w,
                     kit::Column{field(c.field), c.width, c.field, GETMG(c.heading), c.picture});
  }
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader(GETMG("File"), "", "0117000388", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "11", GETMG("Start Compare"), "wis",
                         [this] {
                           // The list is redrawn after the run whatever it returns, so new LastRun
                           // and LastMatch stamps show. Nothing is redrawn when `oWin` is not set.
                           XSTM425(false);
                           if (oWin) {
                             kit::TBRTR(*oWin);
                           }
                         },
                         "STM425", "0117000399", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "12", GETMG("Insert"), "anr", [this] { ANR(); }, "", "", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "13", GETMG("Modify"), "mcr", [this] { MCR(); }, "", "", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "14", GETMG("Delete"), "ecr", [this] { ECR(); }, "", "", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "15", GETMG("Chart"), "new",
                         [this] {
                           // A chart is opened only when a row is current. A code that cannot be
                           // read is charted as 0.
                           xbase::WorkArea* a = area();
                           if (a != nullptr && !a->eof()) {
                             auto code = a->field("StCode");
                             common::STM500CHART(xbase::str(code.ok() ? numberOf(*code) : 0, 5),
                                                 "STALERT");
                           }
                         },
                         "", "", state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { BRK(); }));
  return w;
}

// After the base copy, an add ("a") starts with both switches unchecked. LastRun has no edit
// control, so it is copied from the record here for the display expression.
void Stm420e::recordToVariables() {
  FormScreen::recordToVariables();
  if (cState == "a") {
    NeedComp = std::string(" ");
    NeedPopup = std::string(" ");
  }
  if (xbase::WorkArea* a = area()) {
    if (auto v = a->field("LastRun"); v.ok()) {
      LastRun = *v;
    }
  }
}

// `DBLOOK` runs with StMast selected, and the list table is selected again afterwards on every
// path. On leaving (moment 2), a found code is copied from the StMast row the lookup stopped on,
// and the screen is redrawn. A zero code is refused even when found. Otherwise the result is
// whether the lookup found the code.
bool Stm420e::STCODE(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  xbase::Workspace& ws = xbase::Workspace::active();
  (void)ws.select("StMast");
  kit::LookupSpec spec;
  spec.order = 1;
  spec.value = xbase::str(numberOf(StCode), 5);
  spec.fields = {{"StCode", [this] { return StCode; }}};
  spec.description = "Stock code";
  const bool found = kit::DBLOOK(spec);
  if (found && moment == 2) {
    if (xbase::WorkArea* stmast = ws.find("StMast"); stmast != nullptr && !stmast->eof()) {
      if (auto v = stmast->field("StCode"); v.ok()) {
        StCode = *v;
      }
    }
    if (oWin) {
      kit::TBDISITM(*oWin, "#");
    }
  }
  (void)ws.select(table());
  if (numberOf(StCode) == 0) {
    cannotEmpty();
    return false;
  }
  return found;
}

// An empty DateTo always passes. For example, a DateTo earlier than DateFm is refused with "Date
// Error !".
bool Stm420e::DATETO(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  const xbase::Date from = DateFm.isDate() ? DateFm.date() : xbase::Date();
  const xbase::Date to = DateTo.isDate() ? DateTo.date() : xbase::Date();
  if (!to.isEmpty() && to < from) {
    kit::DBMSGERR(common::engChi("Date Error !", "日期錯誤 !"_b5));
    return false;
  }
  return true;
}

// The trimmed text is written back into `Operand`, so the record stores it without blanks. These
// are the six texts `operandMatches` accepts; any other text is refused and the allowed list is
// shown.
bool Stm420e::OPERAND(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  const std::string op = xbase::allTrim(Operand.isText() ? Operand.text() : std::string());
  Operand = op;
  for (const char* allowed : {"<", "<=", "=", "=>", ">", "<>"}) {
    if (op == allowed) {
      return true;
    }
  }
  kit::DBMSGERR("< <= = => > <>");
  return false;
}

// A target price of 0 cannot be saved.
bool Stm420e::STPRICE(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  if (numberOf(StPrice) == 0) {
    cannotEmpty();
    return false;
  }
  return true;
}

// An empty text, a blank, or one digit from 1 to 9 passes. The compare run sounds only for 1–9, so
// a blank means silent.
bool Stm420e::NEEDSOUND(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  const std::string sound = NeedSound.isText() ? NeedSound.text() : std::string();
  if (sound.size() > 1 ||
      (!sound.empty() && std::string("123456789 ").find(sound[0]) == std::string::npos)) {
    kit::DBMSGERR("1 2 3 4 5 6 7 8 9");
    return false;
  }
  return true;
}

// The empty date is written and committed at once, whether or not the form is later confirmed. A
// failed write or commit returns false before any redraw. With no current row, the code skips
// straight to the redraw.
bool Stm420e::CLEARMATCH() {
  if (xbase::WorkArea* a = area(); a != nullptr && !a->eof()) {
    if (!common::replaceFields(*a, {{"LastMatch", xbase::Value(xbase::Date())}}) ||
        !common::commitTable(*a)) {
      return false;
    }
  }
  if (oWin) {
    kit::TBDISITM(*oWin, "#");
  }
  return true;
}

std::unique_ptr<kit::Window> Stm420e::build() {
  auto w = params::controls::editorWindow(*this, kit::GridRect{2, 4, 22, 75});
  addRecordMenu(
      *w, {"0118000389", "0118000390", "0118000391", "0118000392", "0118000393", "0118000394"});

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0009", 1, 3, GETMG("Stock Code")));
  cs.push_back(controls::text("say0037", 1, 14, ":"));
  cs.push_back(controls::text("say0042", 4, 25, GETMG("Need Sound")));
  cs.push_back(controls::text("say0018", 7, 3, GETMG("Match Date")));
  cs.push_back(controls::text("say0035", 7, 14, ":"));
  cs.push_back(controls::text("say0020", 8, 3, GETMG("Run Date")));
  cs.push_back(controls::text("say0036", 8, 14, ":"));
  cs.push_back(controls::text("say0024", 10, 3, GETMG("Trade Date")));
  cs.push_back(controls::text("say0025", 10, 16, GETMG("Trade Date")));
  cs.push_back(controls::text("say0013", 11, 3, GETMG("From")));
  cs.push_back(controls::text("say0014", 11, 16, GETMG("To")));
  cs.push_back(controls::text("say0015", 11, 44, GETMG("Operand")));
  cs.push_back(controls::text("say0016", 11, 53, GETMG("Target Price")));
  cs.push_back(controls::text("say0022", 12, 31, GETMG("Closing Price")));
  cs.push_back(controls::text("say0039", 14, 3, GETMG("Remarks")));
  cs.push_back(controls::text("say0040", 14, 11, ":"));
  cs.push_back(controls::button("but0001", 16, 3, 18, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 16, 16, 18, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(controls::edit(
      "StCode", alias, 1, 16, &StCode, "99999", "Stock code", [this](int m) { return STCODE(m); },
      state));
  // The switches' captions are not padded: a padded box would cover "Need Sound" beside it.
  kit::Control needComp =
      controls::check("NeedComp", 4, 3, GETMG("Need Compare"), &NeedComp, "Y", " ", state);
  needComp.alias = alias;
  needComp.id = "ckb0031";
  cs.push_back(std::move(needComp));
  kit::Control needPopup =
      controls::check("NeedPopup", 5, 3, GETMG("Need Popup"), &NeedPopup, "Y", " ", state);
  needPopup.alias = alias;
  needPopup.id = "ckb0032";
  cs.push_back(std::move(needPopup));
  // Unlike OK and Cancel ("am"), this button is given the state list "m" alone, matching
  // CLEARMATCH's work on a record being modified.
  kit::Control clear =
      controls::button("but0030", 6, 27, 8, 39, GETMG("Clear Date"), state, "m", "");
  clear.run = [this] { CLEARMATCH(); };
  cs.push_back(std::move(clear));
  // The name is looked up again at each evaluation from the current `StCode`, so it follows the
  // code as it is typed. Each lookup also moves StMast's record pointer.
  cs.push_back(controls::expression("StChiName", 1, 25, "XXXXXXXXXXXXXXXXXXXXxxxx",
                                    [this] { return stockField(numberOf(StCode), "StChiName"); }));
  cs.push_back(controls::expression("LastRun", 8, 16, "99/99/9999", [this] { return LastRun; }));
  cs.push_back(
      controls::edit("DateFm", alias, 12, 3, &DateFm, "99/99/9999", "Date from", nullptr, state));
  cs.push_back(controls::expression("StEngName", 2, 25, std::string(20, 'X'),
                                    [this] { return stockField(numberOf(StCode), "StEngName"); }));
  cs.push_back(controls::edit(
      "DateTo", alias, 12, 16, &DateTo, "99/99/9999", "Date to",
      [this](int m) { return DATETO(m); }, state));
  cs.push_back(controls::edit(
      "Operand", alias, 12, 47, &Operand, "!!", "Operand condition",
      [this](int m) { return OPERAND(m); }, state));
  cs.push_back(controls::edit(
      "StPrice", alias, 12, 53, &StPrice, "@Z 999.999", "Price",
      [this](int m) { return STPRICE(m); }, state));
  // The match date is read from the record itself, not from a variable, so the redraw after
  // CLEARMATCH shows it empty. With no area it shows an empty date.
  cs.push_back(controls::expression("exp0034", 7, 16, "99/99/9999", [this] {
    xbase::WorkArea* a = area();
    auto v = a != nullptr ? a->field("LastMatch") : xbase::Result<xbase::Value>(xbase::Date());
    return v.ok() ? *v : xbase::Value(xbase::Date());
  }));
  cs.push_back(controls::edit("Descript2", alias, 14, 13, &Descript2, std::string(55, 'X'),
                              "Long description", nullptr, state));
  cs.push_back(controls::edit(
      "NeedSound", alias, 4, 37, &NeedSound, "!", "Need sound",
      [this](int m) { return NEEDSOUND(m); }, state));
  return w;
}

}  // namespace alerts
