/*
 * Builds the Top Interval parameter window and its launcher. params pairs each form name with its
 * member and the default put there, and build lays the window out on those same members.
 * STM636FEXE runs the form in the state it is given; no field is checked.
 */
#include "scans/top_interval/stm636f.h"

#include "platform/kit/form_controls.h"
#include "tables/form_parts.h"
#include "texts/keyed_texts.h"

namespace scans::top_interval {

using texts::GETMG;

std::vector<kit::ParamForm::Param> Stm636f::params() {
  // These defaults equal the members' own starting values: three blanks for the type, RAISE for
  // the way, empty dates.
  return {{"TypeCode", &sTypeCode, "   "},
          {"Interval", &sInterval, "RAISE"},
          {"FmDate", &sFmDate, xbase::Date()},
          {"ToDate", &sToDate, xbase::Date()}};
}

std::unique_ptr<kit::Window> Stm636f::build() {
  auto w = paramWindow(kit::GridRect{2, 13, 19, 68}, GETMG("Top Interval"));
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  c.push_back(text("say0001", 1, 3, GETMG("Today")));
  c.push_back(text("say0002", 1, 15, ":"));
  c.push_back(tables::parts::todayDisplay("exp0001", 1, 17));
  c.push_back(tables::parts::todayWeekday("exp0002", 1, 28));
  c.push_back(text("say0003", 3, 3, GETMG("Stock Type")));
  c.push_back(text("say0004", 3, 15, ":"));
  c.push_back(edit("TypeCode", &sTypeCode, 3, 17, "!!!", {}, "Typecode"));
  // Both radio buttons write sInterval, one storing RAISE and the other DECLINE, so the value held
  // is the text of the one chosen last.
  c.push_back(
      tables::parts::radio("rdb0001", 5, 3, GETMG("Raise Interval"), &sInterval, "RAISE", state));
  c.push_back(tables::parts::radio("rdb0002", 6, 3, GETMG("Decline Interval"), &sInterval,
                                   "DECLINE", state));
  c.push_back(text("say0005", 8, 3, GETMG("Trade Date")));
  c.push_back(text("say0006", 8, 15, ":"));
  c.push_back(edit("FmDate", &sFmDate, 8, 17, "99/99/9999", {}, "date"));
  c.push_back(text("say0007", 8, 28, "-"));
  c.push_back(edit("ToDate", &sToDate, 8, 30, "99/99/9999", {}, "date"));
  c.push_back(okButton(GETMG("Ok"), 11, 3, 11, 11));
  c.push_back(cancelButton(GETMG("Cancel"), 11, 16, 11, 24));
  return w;
}

bool STM636FEXE(const std::string& cState) {
  return kit::screenObject<Stm636f>().EXE(cState);
}

}  // namespace scans::top_interval
