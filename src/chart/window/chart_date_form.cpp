/*
 * Supplies the chart date form's parameter sNewDate, its window with the date edit, OK, Cancel,
 * "Add 30" and "Latest", and the keyed texts its captions use. SNEWDATE validates the edit.
 * INCNEWDATE and SETLATESTD change sNewDate from the two buttons' run callbacks, which capture
 * `this`.
 */
#include "chart/window/chart_date_form.h"

#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"

namespace chart {
namespace {

using namespace kit::literals;
using texts::GETMG;

// Shows the message in the current language and returns false, so a validator can return its
// result directly.
bool refuse(const std::string& english, const std::string& chinese) {
  kit::DBMSGERR(common::engChi(english, chinese));
  return false;
}

}  // namespace

ChartDateForm& STM500F() {
  return kit::screenObject<ChartDateForm>();
}

bool STM500FEXE(const std::string& state) {
  // An empty state is taken as "a", the same as the default argument.
  return STM500F().EXE(state.empty() ? "a" : state);
}

// Checks only at moments 2 and 3 and passes every other. A value that is not a date counts as
// empty. Days 1 and 7 of the week are refused as Sunday and Saturday.
bool ChartDateForm::SNEWDATE(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  xbase::Date d = sNewDate.isDate() ? sNewDate.date() : xbase::Date();
  if (d.isEmpty()) {
    return refuse("Date cannot empty !", "日期不能留空 !"_b5);
  }
  if (d > xbase::Date::today()) {
    return refuse("Date too large !", "日期太大 !"_b5);
  }
  if (d.dayOfWeek() == 1) {
    return refuse("Date cannot Sunday !", "不能星期天 !"_b5);
  }
  if (d.dayOfWeek() == 7) {
    return refuse("Date cannot Saturday !", "不能星期六 !"_b5);
  }
  return true;
}

void ChartDateForm::INCNEWDATE() {
  xbase::Date d = sNewDate.isDate() ? sNewDate.date() : xbase::Date();
  if (d.isEmpty()) {
    return;
  }
  // The 30-day step is checked against today before any weekend shift, so a step landing on a
  // Saturday just past today is refused rather than moved back. A Sunday goes back 2 days and a
  // Saturday 1, both to the Friday.
  xbase::Date next = d.addDays(30);
  if (next > xbase::Date::today()) {
    refuse("Date too large !", "日期太後 !"_b5);
    return;
  }
  if (next.dayOfWeek() == 1) {
    next = next.addDays(-2);
  } else if (next.dayOfWeek() == 7) {
    next = next.addDays(-1);
  }
  sNewDate = next;
}

void ChartDateForm::SETLATESTD() {
  sNewDate = latest;
}

std::vector<kit::ParamForm::Param> ChartDateForm::params() {
  return {{"NewDate", &sNewDate, xbase::Date()}};
}

std::unique_ptr<kit::Window> ChartDateForm::build() {
  auto w = paramWindow(kit::GridRect{5, 17, 18, 60}, GETMG("Chart Date"));
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0003", 4, 3, GETMG("New Date")));
  cs.push_back(text("say0007", 4, 12, ":"));
  cs.push_back(okButton(GETMG("Ok"), 7, 3, 11, 11));
  cs.push_back(cancelButton(GETMG("Cancel"), 7, 16, 11, 24));
  kit::Control add30 =
      kit::controls::button("but0006", 0, 28, 5, 38, GETMG("Add 30"), state, "iam", "");
  add30.run = [this] { INCNEWDATE(); };
  cs.push_back(std::move(add30));
  kit::Control latestButton =
      kit::controls::button("but0005", 6, 28, 11, 38, GETMG("Latest"), state, "iam", "");
  latestButton.run = [this] { SETLATESTD(); };
  cs.push_back(std::move(latestButton));
  cs.push_back(edit(
      "NewDate", &sNewDate, 4, 14, "99/99/9999", [this](int m) { return SNEWDATE(m); },
      "New Date"));
  return w;
}

xbase::Status registerKeyedTexts(texts::KeyedTextRegistry& registry) {
  return registry.addMissing({
      {"Chart Date", "Chart Date", "圖表日期"_b5},
      {"New Date", "New Date", "新日期"_b5},
      {"Add 30", "Add 30", "加三十日"_b5},
      {"Latest", "Latest", "最新"_b5},
  });
}

}  // namespace chart
