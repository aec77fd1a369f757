/*
 * Edits one stock's daily summary row in DlySumy through a form whose stock code is hidden. GET
 * refuses an add that has no stock from the caller before the base GET runs, and recordToVariables
 * then starts the add on today's date. The date is the only key field that is entered, and its
 * check is keyFieldCheck. The window's two-part key, scrambled code plus descending date, is what
 * duplicates are compared on. Prices and amounts are built by two local helpers so their pictures
 * stay alike.
 */
#include "editors/edbsumy.h"

#include "editors/daily_editor_parts.h"
#include "params/param_controls.h"
#include "platform/xbase/key_expression.h"
#include "texts/keyed_texts.h"

namespace editors {
namespace {

using texts::GETMG;
namespace controls = params::controls;

}  // namespace

EdbSumy& EDBSUMY() {
  return kit::screenObject<EdbSumy>();
}

bool EDBSUMYEXE(const std::string& state, kit::InheritedValues inherited) {
  // Uses order 0, empty key, filter and break blocks and close mode "r"; the inherited values
  // carry StCode2 into an add.
  return EDBSUMY().EXE(state, 0, {}, {}, {}, "r", std::move(inherited));
}

bool EDBSUMYDEL(bool ask) {
  return EDBSUMY().DEL(ask);
}

bool EdbSumy::STCODE2(int moment) {
  // Returns false at moment 1 in every state, so the hidden code is never entered.
  return moment != 1;
}

bool EdbSumy::TXDATE(int moment) {
  return controls::keyFieldCheck(*this, moment);
}

bool EdbSumy::GET(const std::string& state) {
  // The && leaves FormScreen::GET unrun when addHasStock refuses; by then the editor is already
  // back in view state.
  return parts::addHasStock(*this, state) && FormScreen::GET(state);
}

std::string EdbSumy::duplicateMessage() const {
  return GETMG("Record Duplicate");
}

void EdbSumy::recordToVariables() {
  // Today's date is set after the base fill so that it stays, and only in state "a"; a modify
  // keeps the row's own date.
  FormScreen::recordToVariables();
  if (cState == "a") {
    TxDate = xbase::Date::today();
  }
}

std::unique_ptr<kit::Window> EdbSumy::build() {
  auto w = parts::editorWindow(*this, kit::GridRect{3, 7, 19, 72}, "Daily Summary");
  addRecordMenu(
      *w, {"0016000038", "0016000039", "0016000040", "0016000041", "0016000042", "0016000043"});

  // The key of the values being edited: StCode2+DESCEND(dtos(TxDate)), one stock's days newest
  // first.
  w->W_PRIMARYKEY = {
      kit::KeyPart{"STCODE2", [this] { return StCode2.text(); }, 'C', 7, "StCode2"},
      kit::KeyPart{"TXDATE", [this] { return xbase::descendText(TxDate.date().dtos()); }, 'D', 8,
                   "TxDate"}};

  const std::string alias = table();
  auto state = stateBlock();
  // Both builders capture alias and state by reference, so they may only be called before build
  // returns. Prices use "@Z 999.999"; amounts use "@Z 999,999,999,999" at column 18.
  auto price = [&](const char* id, int row, int col, xbase::Value* var, const char* message) {
    return controls::edit(id, alias, row, col, var, "@Z 999.999", message, nullptr, state);
  };
  auto amount = [&](const char* id, int row, xbase::Value* var, const char* message) {
    return controls::edit(id, alias, row, 18, var, "@Z 999,999,999,999", message, nullptr, state);
  };
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0011", 2, 3, GETMG("Code")));
  cs.push_back(controls::text("say0028", 2, 8, ":"));
  cs.push_back(controls::text("say0012", 2, 17, GETMG("Trade Date")));
  cs.push_back(controls::text("say0029", 2, 28, ":"));
  cs.push_back(controls::text("say0013", 2, 43, GETMG("Suspend")));
  cs.push_back(controls::text("say0030", 2, 52, ":"));
  cs.push_back(controls::text("say0014", 4, 3, GETMG("Bid Close")));
  cs.push_back(controls::text("say0031", 4, 16, ":"));
  cs.push_back(controls::text("say0015", 4, 34, GETMG("Ask Close")));
  cs.push_back(controls::text("say0032", 4, 46, ":"));
  cs.push_back(controls::text("say0016", 5, 3, GETMG("Low")));
  cs.push_back(controls::text("say0033", 5, 16, ":"));
  cs.push_back(controls::text("say0017", 5, 34, GETMG("High")));
  cs.push_back(controls::text("say0034", 5, 46, ":"));
  cs.push_back(controls::text("say0018", 6, 3, GETMG("Dly Close")));
  cs.push_back(controls::text("say0035", 6, 16, ":"));
  cs.push_back(controls::text("say0019", 6, 34, GETMG("Prev Close")));
  cs.push_back(controls::text("say0036", 6, 46, ":"));
  cs.push_back(controls::text("say0020", 8, 3, GETMG("Share Trade")));
  cs.push_back(controls::text("say0037", 8, 16, ":"));
  cs.push_back(controls::text("say0021", 9, 3, GETMG("Turnover")));
  cs.push_back(controls::text("say0038", 9, 16, ":"));
  cs.push_back(controls::button("but0001", 10, 3, 14, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 10, 16, 14, 24, GETMG("Cancel"), state, "am", "esc"));
  kit::Control code = controls::edit(
      "StCode2", alias, 1, 10, &StCode2, "!!!!!!!", "Code 2", [this](int m) { return STCODE2(m); },
      state);
  // The code edit is hidden; the stockNumber display added last shows the stock's number in its
  // place.
  code.shown = [] { return false; };
  cs.push_back(std::move(code));
  cs.push_back(controls::edit(
      "TxDate", alias, 2, 30, &TxDate, "99/99/9999", "Transaction date",
      [this](int m) { return TXDATE(m); }, state));
  // IsSuspend is a single character that the "!" picture forces to upper case; no check is
  // attached to it.
  cs.push_back(
      controls::edit("IsSuspend", alias, 2, 54, &IsSuspend, "!", "Is suspend", nullptr, state));
  cs.push_back(price("BidClo", 4, 18, &BidClo, "Bid closing rate"));
  cs.push_back(price("AskClo", 4, 48, &AskClo, "Ask closing rate"));
  cs.push_back(price("DlyLow", 5, 18, &DlyLow, "Daily low"));
  cs.push_back(price("DlyHigh", 5, 48, &DlyHigh, "Daily high"));
  cs.push_back(price("DlyClo", 6, 18, &DlyClo, "Daily close"));
  cs.push_back(price("PreClo", 6, 48, &PreClo, "Previous close"));
  cs.push_back(amount("ShaTrade", 8, &ShaTrade, "Share trade"));
  cs.push_back(amount("TurnOver", 9, &TurnOver, "Turnover"));
  // stockNumber is given the address of StCode2, the same variable the hidden edit holds.
  cs.push_back(parts::stockNumber(&StCode2));
  return w;
}

}  // namespace editors
