/*
 * Edits one deal row of DlyDetl through a form whose stock code field is hidden and never entered.
 * GET refuses an add before the form opens unless the caller passed a stock. The field checks then
 * leave only the date and sequence to be entered, and the date only outside modify state. build
 * sets up the window, the menu and the three-part key, and shows the stock number worked out from
 * StCode2 where the code would stand.
 */
#include "editors/edbdetl.h"

#include "editors/daily_editor_parts.h"
#include "params/param_controls.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "texts/keyed_texts.h"

namespace editors {
namespace {

using texts::GETMG;
namespace controls = params::controls;

}  // namespace

EdbDetl& EDBDETL() {
  return kit::screenObject<EdbDetl>();
}

bool EDBDETLEXE(const std::string& state, kit::InheritedValues inherited) {
  // Uses order 0, empty key, filter and break blocks and close mode "r"; the inherited values are
  // what GET checks in an add.
  return EDBDETL().EXE(state, 0, {}, {}, {}, "r", std::move(inherited));
}

bool EDBDETLDEL(bool ask) {
  return EDBDETL().DEL(ask);
}

bool EdbDetl::STCODE2(int moment) {
  // Returns false at moment 1 in every state, so the hidden code is never entered; other moments
  // pass.
  return moment != 1;
}

bool EdbDetl::TXDATE(int moment) {
  // At moment 1 the answer is false only in state "m", so an existing deal keeps its date.
  return moment != 1 || cState != "m";
}

bool EdbDetl::SEQ2(int moment) {
  return controls::keyFieldCheck(*this, moment);
}

bool EdbDetl::GET(const std::string& state) {
  // The && stops at a refused add, so FormScreen::GET never runs then; addHasStock has already put
  // the editor back in view state.
  return parts::addHasStock(*this, state) && FormScreen::GET(state);
}

std::string EdbDetl::duplicateMessage() const {
  return GETMG("Record Duplicate");
}

std::unique_ptr<kit::Window> EdbDetl::build() {
  auto w = parts::editorWindow(*this, kit::GridRect{4, 10, 19, 72}, "Daily Detail");
  addRecordMenu(
      *w, {"0080000272", "0080000273", "0080000274", "0080000275", "0080000276", "0080000277"});

  // The key of the values being edited: StCode2+DESCEND(dtos(TxDate))+str(Seq2,4,0), the
  // newest day first and the deals of a day ascending.
  w->W_PRIMARYKEY = {
      kit::KeyPart{"STCODE2", [this] { return StCode2.text(); }, 'C', 7, "StCode2"},
      kit::KeyPart{"TXDATE", [this] { return xbase::descendText(TxDate.date().dtos()); }, 'D', 8,
                   "TxDate"},
      kit::KeyPart{"SEQ2", [this] { return xbase::str(Seq2.number(), 4, 0); }, 'N', 4, "Seq2"}};

  const std::string alias = table();
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0011", 2, 3, GETMG("Code")));
  cs.push_back(controls::text("say0028", 2, 8, ":"));
  cs.push_back(controls::text("say0012", 2, 17, GETMG("Trade Date")));
  cs.push_back(controls::text("say0029", 2, 28, ":"));
  cs.push_back(controls::text("say0013", 2, 43, GETMG("Sequence")));
  cs.push_back(controls::text("say0030", 2, 52, ":"));
  cs.push_back(controls::text("say0018", 4, 3, GETMG("Share Trade")));
  cs.push_back(controls::text("say0020", 4, 23, GETMG("Price")));
  cs.push_back(controls::text("say0022", 4, 36, GETMG("Turnover")));
  cs.push_back(controls::text("say0019", 5, 19, "X"));
  cs.push_back(controls::text("say0034", 5, 22, "$"));
  cs.push_back(controls::text("say0021", 5, 32, "="));
  cs.push_back(controls::text("say0033", 5, 35, "$"));
  cs.push_back(controls::text("say0024", 7, 3, GETMG("AM or PM")));
  cs.push_back(controls::text("say0032", 7, 14, ":"));
  cs.push_back(controls::text("say0025", 8, 3, GETMG("Trade Type")));
  cs.push_back(controls::text("say0031", 8, 14, ":"));
  cs.push_back(controls::button("but0001", 9, 3, 13, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(controls::button("but0002", 9, 16, 13, 24, GETMG("Cancel"), state, "am", "esc"));
  kit::Control code = controls::edit(
      "StCode2", alias, 1, 10, &StCode2, "!!!!!!!", "Code 2", [this](int m) { return STCODE2(m); },
      state);
  // The code control is hidden; the stockNumber display added last shows the stock in its place.
  code.shown = [] { return false; };
  cs.push_back(std::move(code));
  cs.push_back(controls::edit(
      "TxDate", alias, 2, 30, &TxDate, "99/99/9999", "Transaction date",
      [this](int m) { return TXDATE(m); }, state));
  cs.push_back(controls::edit(
      "Seq2", alias, 2, 54, &Seq2, "9999", "Seq2", [this](int m) { return SEQ2(m); }, state));
  // ShaTrade and TurnOver share the picture "@Z 999,999,999,999". Nothing here works out the
  // turnover from shares and price; the "X", "$" and "=" labels only lay the three fields out as a
  // sum.
  cs.push_back(controls::edit("ShaTrade", alias, 5, 3, &ShaTrade, "@Z 999,999,999,999",
                              "Share trade", nullptr, state));
  cs.push_back(
      controls::edit("StPrice", alias, 5, 23, &StPrice, "@Z 999.999", "Price", nullptr, state));
  cs.push_back(controls::edit("TurnOver", alias, 5, 36, &TurnOver, "@Z 999,999,999,999", "Turnover",
                              nullptr, state));
  cs.push_back(controls::edit("AmPm", alias, 7, 16, &AmPm, "!!", "am or pm", nullptr, state));
  cs.push_back(
      controls::edit("TxType", alias, 8, 16, &TxType, "!", "Transaction type", nullptr, state));
  // The display is given the address of StCode2, the same variable the hidden edit is bound to.
  cs.push_back(parts::stockNumber(&StCode2));
  return w;
}

}  // namespace editors
