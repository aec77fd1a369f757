/*
 * Provides the short-selling listing's parameter form as one screen object, reached through
 * STM112F and run by STM112FEXE with a state string. params ties each form value to a same-named
 * value by name and gives it a default. build lays out the window and binds each edit to its check
 * method through a lambda that passes the moment on. The sort radio buttons and the tolerance
 * field depend on each other: STOLERANCE reads sSortSeq, which the radios set to 1, 2 or 3.
 */
#include "tables/stm112f.h"

#include "platform/text/big5.h"
#include "tables/form_parts.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using namespace kit::literals;
using texts::GETMG;

}  // namespace

Stm112f& STM112F() {
  return kit::screenObject<Stm112f>();
}

bool STM112FEXE(const std::string& state) {
  return STM112F().EXE(state);
}

// Both date checks go through parts::dateGiven with the field, the moment, and the English and
// Big5 texts of the empty-field message.
bool Stm112f::SFMDATE(int moment) {
  return parts::dateGiven(sFmDate, moment, "Cannot Empty ! ", "不能留空 ! "_b5);
}

bool Stm112f::STODATE(int moment) {
  return parts::dateGiven(sToDate, moment, "Cannot Empty ! ", "不能留空 ! "_b5);
}

// Worked case: with sSortSeq 1 (by code) at moment 1 the result is false, so the field is refused.
// At any other moment, or with order 2 or 3, it is true.
bool Stm112f::STOLERANCE(int moment) {
  return moment != 1 || sSortSeq.number() != 1;
}

// The false on StCode keeps it from being seeded from the caller, so the form opens with code 0.
// The other values start from the caller's values, with these defaults.
std::vector<kit::ParamForm::Param> Stm112f::params() {
  return {
      {"FmDate", &sFmDate, xbase::Date()},
      {"ToDate", &sToDate, xbase::Date()},
      {"StCode", &sStCode, 0, /*fromCaller=*/false},
      {"IsFooter", &sIsFooter, false},
      {"SortSeq", &sSortSeq, 3},
      {"Tolerance", &sTolerance, 0},
  };
}

std::unique_ptr<kit::Window> Stm112f::build() {
  auto w = paramWindow(kit::GridRect{1, 11, 21, 69}, GETMG("Short Selling Listing"));
  // One state block is shared by the three radio buttons and the footer check box.
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0007", 1, 3, GETMG("Today")));
  cs.push_back(text("say0009", 1, 11, ":"));
  cs.push_back(text("say0013", 3, 4, GETMG("From")));
  cs.push_back(text("say0017", 3, 11, ":"));
  cs.push_back(text("say0014", 4, 4, GETMG("To")));
  cs.push_back(text("say0018", 4, 11, ":"));
  cs.push_back(text("say0019", 6, 4, GETMG("Stock Code")));
  cs.push_back(text("say0023", 6, 16, ":"));
  cs.push_back(text("say0027", 12, 4, GETMG("Greater Than")));
  cs.push_back(text("say0028", 12, 17, ":"));
  cs.push_back(text("say0030", 12, 25, "%"));
  cs.push_back(okButton(GETMG("Ok"), 14, 3, 18, 12));
  cs.push_back(cancelButton(GETMG("Cancel"), 14, 17, 18, 26));
  cs.push_back(edit(
      "FmDate", &sFmDate, 3, 13, "99/99/9999", [this](int m) { return SFMDATE(m); }, "date"));
  cs.push_back(edit(
      "ToDate", &sToDate, 4, 13, "99/99/9999", [this](int m) { return STODATE(m); }, "date"));
  cs.push_back(parts::todayDisplay("exp0008", 1, 13));
  cs.push_back(edit(
      "StCode", &sStCode, 6, 18, "99999", [this](int m) { return SSTCODE(m); }, "Code"));
  cs.push_back(parts::todayWeekday("exp0012", 1, 24));
  // The three buttons write 1, 2 or 3 into sSortSeq, and 1 is the value that STOLERANCE refuses
  // entry for.
  cs.push_back(parts::radio("rdb0024", 8, 4, GETMG("Sort By Code"), &sSortSeq, 1, state));
  cs.push_back(parts::radio("rdb0025", 9, 4, GETMG("Sort By Tree"), &sSortSeq, 2, state));
  cs.push_back(parts::radio("rdb0026", 10, 4, GETMG("Sort By Forest"), &sSortSeq, 3, state));
  cs.push_back(parts::check("ckb0022", 8, 30, GETMG("Print Footer"), &sIsFooter, state));
  cs.push_back(edit(
      "Tolerance", &sTolerance, 12, 19, "@Z 99.99", [this](int m) { return STOLERANCE(m); },
      "tolerance"));
  return w;
}

}  // namespace tables
