/*
 * Implements the STM615F parameter form. params ties each field name to its member Value and
 * default. build lays out the labels, edits, check box and buttons, and SNEWDATE is the valid
 * check on the date edit. The latest trading day beside the fields is not stored in the form; it
 * is looked up by name in the private scope each time it is shown.
 */
#include "scans/listings/stm615f.h"

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "texts/keyed_texts.h"

namespace scans::listings {

using namespace kit::literals;
using texts::GETMG;

// Mode 1 passes without a check. Any other mode needs a real, non-empty date; otherwise an error
// box shows and the check returns false.
bool Stm615f::SNEWDATE(int nMode) {
  if (nMode == 1 || (sNewDate.isDate() && !sNewDate.date().isEmpty())) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Date cannot empty !", "日期不能留空 !"_b5));
  return false;
}

std::vector<kit::ParamForm::Param> Stm615f::params() {
  return {{"NewDate", &sNewDate, xbase::Date()},
          {"HasOld", &sHasOld, "Y"},
          {"TypeCode", &sTypeCode, "   "}};
}

std::unique_ptr<kit::Window> Stm615f::build() {
  auto w = paramWindow(kit::GridRect{1, 16, 17, 64}, GETMG("New Stock Entry"));
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  c.push_back(text("say0013", 1, 3, GETMG("Recent Trade Date")));
  c.push_back(text("say0014", 1, 22, ":"));
  c.push_back(text("say0003", 3, 3, GETMG("New Stock Date")));
  c.push_back(text("say0008", 3, 19, ":"));
  c.push_back(text("say0010", 5, 3, GETMG("Stock Type")));
  c.push_back(text("say0011", 5, 19, ":"));
  c.push_back(text("say0005", 7, 3, GETMG("Has Previous Name")));
  c.push_back(text("say0009", 7, 22, ":"));
  c.push_back(okButton(GETMG("Ok"), 10, 4, 14, 12));
  c.push_back(cancelButton(GETMG("Cancel"), 10, 17, 14, 25));
  c.push_back(edit(
      "NewDate", &sNewDate, 3, 22, "99/99/9999", [this](int n) { return SNEWDATE(n); },
      "New Date"));
  c.push_back(edit("TypeCode", &sTypeCode, 5, 22, "!!!", {}, "Typecode"));
  // Ticked stores "Y" and unticked "N" in sHasOld, the same values STM615 tests with == "Y".
  c.push_back(kit::controls::check("ckb0007", 7, 24, GETMG("Include") + std::string(20, ' '),
                                   &sHasOld, "Y", "N", state));
  // When no scope holds xLastTradeDate, find gives null and an empty date is shown instead.
  c.push_back(kit::controls::expression("exp0015", 1, 24, "99/99/9999", [] {
    const xbase::Value* day = kit::PrivateScope::find("xLastTradeDate");
    return day != nullptr ? *day : xbase::Value(xbase::Date());
  }));
  return w;
}

bool STM615FEXE(const std::string& cState) {
  return kit::screenObject<Stm615f>().EXE(cState);
}

}  // namespace scans::listings
