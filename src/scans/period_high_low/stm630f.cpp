/*
 * Defines the STM630F parameter form. params lists its six values with their defaults. build lays
 * out the type edit, three radio buttons writing "H", "L" or "B" into sTreeType, and the forest
 * and tree date ranges. The two to-date edits validate through SFORESTTO and STREETO, which share
 * notAfterToday. STM630FEXE runs the shared form object in the given state.
 */
#include "scans/period_high_low/stm630f.h"

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "tables/form_parts.h"
#include "texts/keyed_texts.h"

namespace scans::period_high_low {
namespace {

using namespace kit::literals;

bool notAfterToday(const xbase::Value& date, int nMode) {
  // Mode 1 passes without any check, and so does a value that is not a date. Only a date strictly
  // after today is refused, so today itself is accepted.
  if (nMode == 1 || !date.isDate() || !(xbase::Date::today() < date.date())) {
    return true;
  }
  kit::DBMSGERR(common::engChi("Date too large !", "日期太大 !"_b5));
  return false;
}

}  // namespace

using texts::GETMG;

bool Stm630f::SFORESTTO(int nMode) {
  return notAfterToday(sForestTo, nMode);
}

bool Stm630f::STREETO(int nMode) {
  return notAfterToday(sTreeTo, nMode);
}

std::vector<kit::ParamForm::Param> Stm630f::params() {
  // These defaults match the member initialisers in the header (three blanks, "H" and empty
  // dates), and the two should stay in step.
  return {{"TypeCode", &sTypeCode, "   "},         {"TreeType", &sTreeType, "H"},
          {"ForestFm", &sForestFm, xbase::Date()}, {"ForestTo", &sForestTo, xbase::Date()},
          {"TreeFm", &sTreeFm, xbase::Date()},     {"TreeTo", &sTreeTo, xbase::Date()}};
}

std::unique_ptr<kit::Window> Stm630f::build() {
  auto w = paramWindow(kit::GridRect{2, 13, 19, 68}, GETMG("Highest Tree Lowest Tree"));
  auto state = stateBlock();
  // Every radio label gets twenty spaces appended.
  const std::string pad(20, ' ');
  auto& c = w->W_CONTROL;
  c.push_back(text("say0001", 1, 3, GETMG("Today")));
  c.push_back(text("say0002", 1, 15, ":"));
  c.push_back(tables::parts::todayDisplay("exp0001", 1, 17));
  c.push_back(tables::parts::todayWeekday("exp0002", 1, 28));
  c.push_back(text("say0003", 2, 3, GETMG("Stock Type")));
  c.push_back(text("say0004", 2, 15, ":"));
  // The "!!!" picture takes three characters and turns letters to upper case.
  c.push_back(edit("TypeCode", &sTypeCode, 2, 17, "!!!", {}, "Typecode"));
  c.push_back(
      kit::controls::radio("rdb0001", 4, 3, GETMG("Highest Tree") + pad, &sTreeType, "H", state));
  c.push_back(
      kit::controls::radio("rdb0002", 5, 3, GETMG("Lowest Tree") + pad, &sTreeType, "L", state));
  c.push_back(
      kit::controls::radio("rdb0003", 6, 3, GETMG("Both Tree") + pad, &sTreeType, "B", state));
  c.push_back(text("say0005", 8, 3, GETMG("Forest Date")));
  c.push_back(text("say0006", 8, 15, ":"));
  c.push_back(edit("ForestFm", &sForestFm, 8, 17, "99/99/9999", {}, "Forest period from"));
  c.push_back(text("say0007", 8, 28, "<------->"));
  // Only the to-dates have validators. A from-date later than its to-date is not refused here.
  c.push_back(edit(
      "ForestTo", &sForestTo, 8, 38, "99/99/9999", [this](int n) { return SFORESTTO(n); },
      "Forest period to"));
  c.push_back(text("say0008", 10, 3, GETMG("Tree Date")));
  c.push_back(text("say0009", 10, 15, ":"));
  c.push_back(edit("TreeFm", &sTreeFm, 10, 17, "99/99/9999", {}, "Tree period from"));
  c.push_back(text("say0010", 10, 28, "<->"));
  c.push_back(edit(
      "TreeTo", &sTreeTo, 10, 32, "99/99/9999", [this](int n) { return STREETO(n); },
      "Tree period to"));
  // The OK and Cancel buttons sit side by side on row 11.
  c.push_back(okButton(GETMG("Ok"), 11, 3, 11, 11));
  c.push_back(cancelButton(GETMG("Cancel"), 11, 16, 11, 24));
  return w;
}

bool STM630FEXE(const std::string& cState) {
  return kit::screenObject<Stm630f>().EXE(cState);
}

}  // namespace scans::period_high_low
