/*
 * Runs the code-and-date parameter form as one shared screen object. params binds the stock code
 * and the date to the form's values, and build lays out the labels, the two edits, today's date
 * and weekday, and the OK and Cancel buttons. SSTCODE guards the code edit.
 */
#include "tables/stm105f.h"

#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "tables/form_parts.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using namespace kit::literals;
using texts::GETMG;

}  // namespace

Stm105f& STM105F() {
  return kit::screenObject<Stm105f>();
}

bool STM105FEXE(const std::string& state) {
  return STM105F().EXE(state);
}

bool Stm105f::SSTCODE(int moment) {
  // A code of 0 counts as empty when the edit is left (moment 2) and on confirm (moment 3); every
  // other moment and every non-zero code passes.
  if ((moment == 2 || moment == 3) && sStCode.number() == 0) {
    kit::DBMSGERR(common::engChi("Cannot Empty !", "不能留空 !"_b5));
    return false;
  }
  return true;
}

std::vector<kit::ParamForm::Param> Stm105f::params() {
  // The third entry of each line is the starting value used for that field.
  return {
      {"StCode", &sStCode, 0, /*fromCaller=*/false},
      {"TxDate", &sTxDate, xbase::Date()},
  };
}

std::unique_ptr<kit::Window> Stm105f::build() {
  auto w = paramWindow(kit::GridRect{4, 16, 18, 67}, GETMG("Enter Information"));
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0003", 2, 3, GETMG("Stock Code")));
  cs.push_back(text("say0011", 2, 14, ":"));
  cs.push_back(text("say0004", 4, 3, GETMG("Trade Date")));
  cs.push_back(text("say0010", 4, 14, ":"));
  cs.push_back(text("say0007", 6, 3, GETMG("Today")));
  cs.push_back(text("say0009", 6, 14, ":"));
  cs.push_back(okButton(GETMG("Ok"), 8, 3, 12, 12));
  cs.push_back(cancelButton(GETMG("Cancel"), 8, 17, 12, 26));
  cs.push_back(edit(
      "StCode", &sStCode, 2, 16, "99999", [this](int m) { return SSTCODE(m); }, "Code"));
  // The date edit has no check of its own, so an empty date can be confirmed.
  cs.push_back(edit("TxDate", &sTxDate, 4, 16, "99/99/9999", {}, "Txdate"));
  cs.push_back(parts::todayDisplay("exp0008", 6, 16));
  cs.push_back(parts::todayWeekday("exp0012", 6, 27));
  return w;
}

}  // namespace tables
