/*
 * Implements the STM618F form. params binds each field to its member and default, and once a GET
 * has been confirmed it starts the fields from the values last confirmed. build lays out the
 * edits, the two radio groups and the sum check box. The S methods are the edits' valid checks and
 * share dateFilled and one error box. The radio values are the exact codes Stm618Run tests:
 * two-character operands, and I, E or O.
 */
#include "scans/listings/stm618f.h"

#include "common/date_helpers.h"
#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "texts/keyed_texts.h"

namespace scans::listings {

using namespace kit::literals;
using texts::GETMG;

namespace {

// One error box is shared by the type check and both date checks.
void cannotEmpty() {
  kit::DBMSGERR(common::engChi("Cannot Emtpy !", "不能留空 !  "_b5));
}

}  // namespace

bool Stm618f::STYPECODE(int nMode) {
  // Mode 1 passes; otherwise a non-text value counts as empty, as does a type of only blanks.
  if (nMode == 1 || !xbase::rTrim(sTypeCode.isText() ? sTypeCode.text() : "").empty()) {
    return true;
  }
  cannotEmpty();
  return false;
}

// Mode 1 passes. Otherwise an empty or non-date value is refused with the error box. A date for
// which ISSATSUN holds is refused without any message.
bool Stm618f::dateFilled(int nMode, const xbase::Value& day) {
  if (nMode == 1) {
    return true;
  }
  if (!day.isDate() || day.date().isEmpty()) {
    cannotEmpty();
    return false;
  }
  return !common::ISSATSUN(day.date());
}

bool Stm618f::SFMDATE(int nMode) {
  return dateFilled(nMode, sFmDate);
}

bool Stm618f::STODATE(int nMode) {
  if (!dateFilled(nMode, sToDate)) {
    return false;
  }
  // Example: a From of 10/03/2023 with a To of 07/03/2023 shows "Date Error !", while equal dates
  // pass; the order check is skipped when From is not a date.
  if (nMode != 1 && sFmDate.isDate() && sToDate.date() < sFmDate.date()) {
    kit::DBMSGERR(common::engChi("Date Error !", "日期錯誤 !  "_b5));
    return false;
  }
  return true;
}

std::vector<kit::ParamForm::Param> Stm618f::params() {
  std::vector<Param> list = {{"TypeCode", &sTypeCode, "   "},
                             {"Operand", &sOperand, "> "},
                             {"IEO", &sIEO, "E"},
                             {"NeedSum", &sNeedSum, "N"},
                             {"StCode", &sStCode, 0},
                             {"FmDate", &sFmDate, xbase::Date()},
                             {"ToDate", &sToDate, xbase::Date()}};
  // Remembered values are applied by position, so they rely on this list keeping the same order as
  // when they were saved.
  if (m_remembered) {
    for (size_t i = 0; i < list.size(); ++i) {
      list[i].start = (*m_remembered)[i];
      list[i].fromCaller = false;
    }
  }
  return list;
}

bool Stm618f::GET(const std::string& state) {
  // `state` may be the form's own state, which the edit sets back to "i".
  const std::string asked = state;
  // A request for state "i" never counts as confirmed, so it never overwrites the remembered
  // values.
  const bool confirmed = ParamForm::GET(asked) && asked != "i";
  if (confirmed) {
    std::vector<xbase::Value> values;
    // The values are read back in params() order, the same order in which params() later reapplies
    // them by index.
    for (const Param& p : params()) {
      values.push_back(*p.s);
    }
    // The saved values stay with this form object, and each later params() call on it starts from
    // them instead of the defaults.
    m_remembered = std::move(values);
  }
  return confirmed;
}

std::unique_ptr<kit::Window> Stm618f::build() {
  auto w = paramWindow(kit::GridRect{1, 12, 23, 71}, GETMG("Closing Price Compare"));
  auto state = stateBlock();
  auto& c = w->W_CONTROL;
  c.push_back(text("say0003", 1, 5, GETMG("Stock Code")));
  c.push_back(text("say0038", 1, 17, ":"));
  c.push_back(text("say0040", 2, 5, GETMG("Stock Type")));
  c.push_back(text("say0041", 2, 17, ":"));
  c.push_back(text("say0004", 3, 5, GETMG("Trade Date")));
  c.push_back(text("say0039", 3, 17, ":"));
  c.push_back(text("say0005", 3, 30, "-"));
  c.push_back(text("say0022", 10, 5, GETMG("With No Transaction")));
  c.push_back(okButton(GETMG("Ok"), 16, 5, 20, 13));
  c.push_back(cancelButton(GETMG("Cancel"), 16, 18, 20, 26));
  c.push_back(edit("StCode", &sStCode, 1, 19, "99999", {}, "Code"));
  c.push_back(edit(
      "TypeCode", &sTypeCode, 2, 19, "!!!", [this](int n) { return STYPECODE(n); }, "Typecode"));
  c.push_back(edit(
      "FmDate", &sFmDate, 3, 19, "99/99/9999", [this](int n) { return SFMDATE(n); }, "date"));
  c.push_back(edit(
      "ToDate", &sToDate, 3, 32, "99/99/9999", [this](int n) { return STODATE(n); }, "date"));
  // Every radio and check label is padded with twenty blanks.
  const std::string pad(20, ' ');
  // Each operand row gives its control id, grid row, text key and stored value; the values are
  // exactly the codes chooseComparison accepts, trailing blank included.
  const std::tuple<const char*, int, const char*, const char*> operands[] = {
      {"rdb0006", 5, "Close Bid >  Close Price", "> "},
      {"rdb0030", 6, "Close Bid >= Close Price", ">="},
      {"rdb0031", 7, "Close Ask <  Close Price", "< "},
      {"rdb0032", 8, "Close Ask <= Close Price", "<="}};
  for (const auto& [id, row, key, value] : operands) {
    c.push_back(kit::controls::radio(id, row, 5, GETMG(key) + pad, &sOperand, value, state));
  }
  // I, E and O are the only codes INCLUDEOK accepts.
  const std::tuple<const char*, int, const char*, const char*> days[] = {
      {"rdb0023", 11, "Include", "I"},
      {"rdb0036", 12, "Exclude", "E"},
      {"rdb0037", 13, "Only", "O"}};
  for (const auto& [id, row, key, value] : days) {
    c.push_back(kit::controls::radio(id, row, 5, GETMG(key) + pad, &sIEO, value, state));
  }
  // Ticked stores "Y", the value that makes the run call SUMDBF; unticked stores "N".
  c.push_back(
      kit::controls::check("ckb0029", 15, 5, GETMG("Sum") + pad, &sNeedSum, "Y", "N", state));
  return w;
}

bool STM618FEXE(const std::string& cState) {
  return kit::screenObject<Stm618f>().EXE(cState);
}

}  // namespace scans::listings
