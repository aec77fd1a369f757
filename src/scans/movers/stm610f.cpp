/*
 * Implements the STM610F Top Suspect form: its two valid checks, its parameter list and its
 * layout. SBACKDAY guards the back days edit and STOPTOT guards the number of top; in mode 1 both
 * accept any value, so the zero defaults do not block the form as it opens. Because the back day
 * check reads the action chosen at that moment, a later change of the radio is not checked again
 * by this field.
 */
#include "scans/movers/stm610f.h"

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "texts/keyed_texts.h"

namespace scans::movers {

using namespace kit::literals;
using texts::GETMG;

bool Stm610f::SBACKDAY(int nMode) {
  if (nMode == 1) {
    return true;
  }
  // More than one back day is refused unless the action is "I": for example, D with 3 back days is
  // an error.
  if (sAction.text() != "I" && sBackDay.number() > 1) {
    kit::DBMSGERR(common::engChi("More Back Day can only use when Increase !",
                                 "在選擇成交量上升時才有效 !"_b5));
    return false;
  }
  // With the action check first, D with 0 back days still reaches this check and gets "Back Day
  // Error !".
  if (sBackDay.number() < 1) {
    kit::DBMSGERR(common::engChi("Back Day Error !", "日期錯誤 "_b5));
    return false;
  }
  return true;
}

bool Stm610f::STOPTOT(int nMode) {
  // Outside mode 1 the number of top must be at least 1.
  if (nMode == 1 || sTopTot.number() >= 1) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Too small !", "太小 !"_b5));
  return false;
}

std::vector<kit::ParamForm::Param> Stm610f::params() {
  // BackDay and TopTot default to 0; the mode 1 pass lets that value stand until the field is
  // left.
  return {{"TypeCode", &sTypeCode, "   "},
          {"Action", &sAction, sAction},
          {"BackDay", &sBackDay, 0},
          {"EndDate", &sEndDate, xbase::Date()},
          {"TopTot", &sTopTot, 0},
          {"PriceFm", &sPriceFm, 0, /*fromCaller=*/false},
          {"PriceTo", &sPriceTo, 999.9, /*fromCaller=*/false}};
}

std::unique_ptr<kit::Window> Stm610f::build() {
  auto w = paramWindow(kit::GridRect{1, 15, 20, 63}, GETMG("Top Suspect Transaction"));
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  c.push_back(text("say0001", 1, 5, GETMG("Stock Type")));
  c.push_back(text("say0002", 1, 16, ":"));
  c.push_back(edit("TypeCode", &sTypeCode, 1, 18, "!!!"));
  // Both radios share one state block and write "I" or "D" into sAction.
  c.push_back(
      kit::controls::radio("rdb0001", 3, 5, GETMG("Increase Transaction"), &sAction, "I", state));
  c.push_back(
      kit::controls::radio("rdb0002", 4, 5, GETMG("Decrease Transaction"), &sAction, "D", state));
  c.push_back(text("say0003", 6, 5, GETMG("Closing Price")));
  c.push_back(text("say0004", 6, 19, ":"));
  c.push_back(text("say0005", 6, 22, "$"));
  c.push_back(edit("PriceFm", &sPriceFm, 6, 23, "999.999"));
  c.push_back(text("say0006", 6, 31, "-"));
  c.push_back(text("say0007", 6, 33, "$"));
  c.push_back(edit("PriceTo", &sPriceTo, 6, 34, "999.999"));
  c.push_back(text("say0008", 8, 5, GETMG("No of Back Trade Date")));
  c.push_back(text("say0009", 8, 29, ":"));
  c.push_back(edit("BackDay", &sBackDay, 8, 32, "999", [this](int n) { return SBACKDAY(n); }));
  c.push_back(text("say0010", 10, 5, GETMG("Recent Trade Date")));
  c.push_back(text("say0011", 10, 24, ":"));
  // EndDate has no valid check.
  c.push_back(edit("EndDate", &sEndDate, 10, 27, "99/99/9999"));
  c.push_back(text("say0012", 12, 5, GETMG("Number of Top")));
  c.push_back(text("say0013", 12, 20, ":"));
  c.push_back(edit("TopTot", &sTopTot, 12, 23, "9999", [this](int n) { return STOPTOT(n); }));
  c.push_back(okButton(GETMG("Ok"), 14, 5, 14, 13));
  c.push_back(cancelButton(GETMG("Cancel"), 14, 18, 14, 26));
  return w;
}

// Runs the shared STM610F form object in the given state.
bool STM610FEXE(const std::string& cState) {
  return kit::screenObject<Stm610f>().EXE(cState);
}

}  // namespace scans::movers
