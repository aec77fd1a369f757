/*
 * Two small forms of the Develop group. Stm902 is a date calculator: it edits two dates and a day
 * count, and each of its four buttons works out its text only when pressed and shows it in a box.
 * Stm908 edits a new daily data folder. SINFILE checks the folder while it is edited, and GET
 * stores it in the application state only when the form is confirmed. The three empty XSTM
 * processes close the file.
 */
#include "devtools/stm902.h"

#include <filesystem>

#include "common/app_state.h"
#include "common/clock.h"
#include "common/date_helpers.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"

namespace devtools {
namespace {

namespace controls = kit::controls;

// Any value that is no date counts as an empty date.
xbase::Date dateOf(const xbase::Value& v) {
  return v.isDate() ? v.date() : xbase::Date();
}

// A push button that shows the text of `result` in a warning box.
kit::Control resultButton(const char* id, int top, int left, int bottom, int right,
                          const char* caption, std::function<std::string()> result,
                          controls::StateBlock state) {
  kit::Control b = controls::button(id, top, left, bottom, right, caption, state, "iam", "");
  // `result` is called on each press, so the text follows the values as they stand at that moment.
  b.run = [result = std::move(result)] { kit::DBMSGW(result()); };
  return b;
}

}  // namespace

Stm902& STM902() {
  return kit::screenObject<Stm902>();
}

bool STM902EXE(const std::string& state) {
  return STM902().EXE(state);
}

std::string Stm902::weekdays() const {
  return std::to_string(common::WEEKDATEDIFF(dateOf(sFmDate), dateOf(sToDate)));
}

std::string Stm902::calendarDays() const {
  return std::to_string(common::TWODATEDIFF(dateOf(sFmDate), dateOf(sToDate)));
}

std::string Stm902::shifted(int sign) const {
  const xbase::Date from = dateOf(sFmDate);
  // A Day that is no number counts as 0, and the cast drops any fraction toward zero.
  const int days = static_cast<int>(sTotPassDy.isNumber() ? sTotPassDy.number() : 0);
  // An empty Date 1 stays empty. Otherwise sign 1 adds the days and -1 takes them off, e.g. Day 10
  // with sign -1 gives ten days before Date 1.
  return "New Date:" + (from.isEmpty() ? from : from.addDays(sign * days)).toText();
}

// Every opening starts from Date 1 empty, Date 2 today and Day 0.
std::vector<kit::ParamForm::Param> Stm902::params() {
  return {{"FmDate", &sFmDate, xbase::Date(), false},
          {"ToDate", &sToDate, common::now().date, false},
          {"TotPassDy", &sTotPassDy, 0.0, false}};
}

std::unique_ptr<kit::Window> Stm902::build() {
  auto w = paramWindow(kit::GridRect{2, 8, 21, 70}, "Date Different");
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0008", 1, 3, "Today  :"));
  cs.push_back(text("say0003", 4, 3, "Date 1 :"));
  cs.push_back(text("say0011", 4, 31, "Day :"));
  cs.push_back(text("say0004", 6, 3, "Date 2 :"));
  cs.push_back(text("say0010", 13, 2, "(Exclude Sat and Sun)"));
  cs.push_back(text("say0015", 13, 31, "(Include Sat and Sun)"));
  cs.push_back(controls::button("but0002", 15, 42, 17, 55, "Exit", state, "iam", "esc"));
  cs.push_back(edit("FmDate", &sFmDate, 4, 12, "99/99/9999", {}, "date"));
  cs.push_back(edit("ToDate", &sToDate, 6, 12, "99/99/9999", {}, "date"));
  cs.push_back(edit("TotPassDy", &sTotPassDy, 4, 37, "9999", {}, "Totpassday"));
  // This button and but0014 share one caption; the labels below them, at columns 2 and 31, tell
  // the weekday count from the calendar count.
  cs.push_back(resultButton(
      "but0007", 10, 2, 12, 26, "Different Date2-Date1", [this] { return weekdays(); }, state));
  // Worked out each time it is shown, so it follows the clock.
  cs.push_back(controls::expression("exp0009", 1, 12, "99/99/9999",
                                    [] { return xbase::Value(common::now().date); }));
  cs.push_back(resultButton(
      "but0013", 3, 44, 5, 58, "Date1 + Day", [this] { return shifted(1); }, state));
  cs.push_back(resultButton(
      "but0014", 10, 31, 12, 55, "Different Date2-Date1", [this] { return calendarDays(); },
      state));
  cs.push_back(resultButton(
      "but0016", 5, 44, 7, 58, "Date1 - Day", [this] { return shifted(-1); }, state));
  return w;
}

Stm908& STM908() {
  return kit::screenObject<Stm908>();
}

bool STM908EXE(const std::string& state) {
  return STM908().EXE(state);
}

bool Stm908::SINFILE(int moment) {
  // Only moments 2 and 3 check the field; any other moment passes it.
  if (moment != 2 && moment != 3) {
    return true;
  }
  const std::string typed = sInFile.isText() ? sInFile.text() : std::string();
  if (xbase::allTrim(typed).empty()) {
    kit::DBMSGERR("Cannot empty !");
    return false;
  }
  const std::string folder = xbase::allTrim(typed);
  // The trimmed folder is written back, padded to the width it had, so the field keeps its length,
  // even when the checks below then refuse it.
  sInFile = xbase::padRight(folder, typed.size());
  // `folder` cannot be empty here, so back() always has a byte to read.
  if (folder.back() != '/') {
    kit::DBMSGERR("Format error !");
    return false;
  }
  std::error_code ec;
  // The error_code overload turns a failed check into false instead of an exception.
  if (!std::filesystem::is_directory(folder, ec)) {
    kit::DBMSGERR(folder + " not found !");
    return false;
  }
  // Nothing changes yet: the data path is set only by GET after OK.
  kit::DBMSGW("New data path is set to " + folder);
  return true;
}

std::vector<kit::ParamForm::Param> Stm908::params() {
  return {{"InFile", &sInFile, std::string(40, ' '), false}};
}

bool Stm908::GET(const std::string& state) {
  const bool confirmed = ParamForm::GET(state);
  if (confirmed) {
    // Only a confirmed form changes the path, and it is stored trimmed, without the field's
    // padding.
    common::app().pDlyDatDir = xbase::allTrim(sInFile.isText() ? sInFile.text() : "");
  }
  return confirmed;
}

std::unique_ptr<kit::Window> Stm908::build() {
  auto w = paramWindow(kit::GridRect{3, 4, 19, 73}, "Change Daily Data Path");
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0003", 2, 4, "Current daily data path is"));
  cs.push_back(text("say0005", 5, 4, "Input new path :"));
  kit::Control ok = okButton("O^k", 10, 3, 14, 12);
  ok.message = "Save and exit";
  cs.push_back(ok);
  kit::Control cancel = cancelButton("C^ancel", 10, 16, 14, 26);
  cancel.message = "Cancel";
  cs.push_back(cancel);
  // Shows the path in use, so after a confirmed edit it shows the new folder.
  cs.push_back(controls::expression("exp0004", 2, 32, std::string(35, 'X'),
                                    [] { return xbase::Value(common::app().pDlyDatDir); }));
  cs.push_back(edit(
      "InFile", &sInFile, 5, 21, std::string(40, 'X'), [this](int m) { return SINFILE(m); },
      "Infile"));
  return w;
}

void XSTM805() {}
void XSTM905() {}
void XSTM906() {}

}  // namespace devtools
