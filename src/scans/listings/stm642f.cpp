/*
 * The checks and layout of the Meeting Date Entry form; both date edits call the same emptiness
 * test.
 */
#include "scans/listings/stm642f.h"

#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "texts/keyed_texts.h"

namespace scans::listings {

using namespace kit::literals;
using texts::GETMG;

bool Stm642f::filled(int nMode, const xbase::Value& day) {
  // Moment 1 is accepted without a test; after that the value must be a date that is not empty,
  // and any non-date counts as empty.
  if (nMode == 1 || (day.isDate() && !day.date().isEmpty())) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Cannot Blank !", "不能留空 !"_b5));
  return false;
}

std::vector<kit::ParamForm::Param> Stm642f::params() {
  // The saved parameters, each defaulting to the empty date.
  return {{"FmDate", &sFmDate, xbase::Date()}, {"ToDate", &sToDate, xbase::Date()}};
}

std::unique_ptr<kit::Window> Stm642f::build() {
  auto w = paramWindow(kit::GridRect{5, 13, 18, 67}, GETMG("Meeting Date Entry"));
  auto& c = w->W_CONTROL;
  c.push_back(text("say0004", 3, 3, GETMG("Int_announce")));
  c.push_back(text("say0039", 3, 17, ":"));
  // Each edit calls its field check with the kit's moment.
  c.push_back(edit("FmDate", &sFmDate, 3, 19, "99/99/9999", [this](int n) { return SFMDATE(n); }));
  c.push_back(text("say0005", 3, 30, "-"));
  c.push_back(edit("ToDate", &sToDate, 3, 32, "99/99/9999", [this](int n) { return STODATE(n); }));
  c.push_back(okButton(GETMG("Ok"), 7, 3, 11, 11));
  c.push_back(cancelButton(GETMG("Cancel"), 7, 16, 11, 24));
  return w;
}

bool STM642FEXE(const std::string& cState) {
  return kit::screenObject<Stm642f>().EXE(cState);
}

}  // namespace scans::listings
