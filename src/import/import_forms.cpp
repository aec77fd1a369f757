/*
 * Builds the parameter forms of the import processes and the pick list of daily data files. In
 * each form, params() names the values handed back to the caller's PRIVATE variables and their
 * defaults, and build() lays out the window's controls bound to those values. Expression controls
 * work out their text each time they are shown, from the caller's variables, the app's daily data
 * folder or the form's file choice. Each form is a function-local static, so one object lives for
 * the whole program and keeps its values between openings. DataImportForm reads `choice`, which
 * stays null until the run sets it; until then both file counts show 0.
 */
#include "import/import_forms.h"

#include <utility>

#include "common/app_state.h"
#include "common/language.h"
#include "common/picklist.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"
#include "texts/keyed_texts.h"

namespace import {

using kit::controls::check;
using kit::controls::expression;
using kit::controls::radio;
using kit::controls::text;
using texts::GETMG;
using namespace kit::literals;

namespace {

// The value of the caller's PRIVATE variable `name` as text ("" when it is not declared).
std::string callerText(const char* name) {
  // An undeclared variable (null) and a declared one that holds no text both give the empty
  // string.
  xbase::Value* v = kit::PrivateScope::find(name);
  return v != nullptr && v->isText() ? v->text() : std::string();
}

// `value` cut or padded to `width` columns.
std::string fitted(const std::string& value, size_t width) {
  // The value is cut with cutBig5 first, then resize pads it with spaces to exactly `width`; for
  // example "ABC" at width 5 becomes "ABC  ".
  std::string shown(xbase::cutBig5(value, width));
  shown.resize(width, ' ');
  return shown;
}

// The lambda is evaluated each time the control is shown, so the date is today's at display time,
// in a 10-column field.
kit::Control todayDisplay(std::string id, int row, int col) {
  return expression(std::move(id), row, col, "@S10",
                    [] { return xbase::Value(xbase::Date::today().toText()); });
}

}  // namespace

// ---- STM108F / STM109F ---------------------------------------------------------------------

CsvImportForm::CsvImportForm(std::string id, std::string titleKey)
    : ParamForm(std::move(id)), m_titleKey(std::move(titleKey)) {}

// CheckOnly and IsReplace are not taken from the caller, so they start ticked and clear at every
// opening; LineMode starts from the caller's xLineMode.
std::vector<kit::ParamForm::Param> CsvImportForm::params() {
  return {{"CheckOnly", &sCheckOnly, true, /*fromCaller=*/false},
          {"IsReplace", &sIsReplace, false, /*fromCaller=*/false},
          {"LineMode", &sLineMode, std::string()}};
}

std::unique_ptr<kit::Window> CsvImportForm::build() {
  auto w = paramWindow(kit::GridRect{2, 3, 19, 76}, GETMG(m_titleKey));
  auto state = stateBlock();
  // Each call captures one variable name and returns a closure, so every message line reads its
  // own caller variable when it is shown, fitted to the 50 columns of its "@S50" field.
  auto line = [](const char* name) {
    return [name] { return xbase::Value(fitted(callerText(name), 50)); };
  };
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0008", 1, 2, GETMG("Today")));
  cs.push_back(text("say0011", 1, 9, ":"));
  cs.push_back(text("say0010", 3, 2, GETMG("Import Text File")));
  cs.push_back(text("say0012", 5, 2, GETMG("CSV Format")));
  cs.push_back(text("say0017", 5, 13, ":"));
  cs.push_back(cancelButton(GETMG("Cancel"), 13, 18, 15, 28));
  cs.push_back(todayDisplay("exp0009", 1, 11));
  cs.push_back(okButton(GETMG("Ok"), 13, 2, 15, 12, "but0020"));
  cs.push_back(check("sCheckOnly", 9, 4, GETMG("Check Only") + std::string(20, ' '), &sCheckOnly,
                     true, false, state));
  cs.push_back(check("sIsReplace", 11, 4, GETMG("Append Mode") + std::string(20, ' '), &sIsReplace,
                     true, false, state));
  cs.push_back(expression("exp0023", 5, 15, "@S50", line("xMsgLine1")));
  cs.push_back(expression("exp0024", 6, 15, "@S50", line("xMsgLine2")));
  cs.push_back(expression("exp0027", 3, 20, "@S43",
                          [] { return xbase::Value(fitted(callerText("xInFile"), 43)); }));
  // Both radio buttons write to sLineMode; the chosen one stores its text, "CRLF" or "LF", and
  // that is handed back as xLineMode.
  cs.push_back(
      radio("rdb0028", 9, 40, GETMG("Line Feed CRLF"), &sLineMode, std::string("CRLF"), state));
  cs.push_back(
      radio("rdb0029", 11, 40, GETMG("Line Feed LF"), &sLineMode, std::string("LF"), state));
  cs.push_back(expression("exp0030", 7, 15, "@S50", line("xMsgLine3")));
  return w;
}

CsvImportForm& STM108F() {
  static CsvImportForm form("STM108F", "Import price from CSV");
  return form;
}

CsvImportForm& STM109F() {
  static CsvImportForm form("STM109F", "Import HSI from CSV");
  return form;
}

// ---- XSTM320 -------------------------------------------------------------------------------

std::vector<std::string> XSTM320(const std::string& kind) {
  // No separator is added between folder and pattern, so the folder text is used as it stands; for
  // example "C:\DAT\" gives the mask "C:\DAT\S*.DAT".
  const std::string& folder = common::app().pDlyDatDir;
  std::string mask;
  if (kind == "DETAIL") {
    mask = folder + "D*.DAT";
  } else if (kind == "SUMMARY") {
    mask = folder + "S*.DAT";
  } else {
    // An unknown kind shows the error box and returns an empty pick, which the caller handles like
    // a cancelled list.
    kit::DBMSGERR("Case error  0401131348 !");
    return {};
  }
  // The three titles are each chosen in English or Chinese by engChi; the list title ends with the
  // folder being searched.
  return common::XPICKLISTNOSRC(common::engChi("File List ", "檔案列表 "_b5) + folder,
                                common::engChi("Available", "可選擇"_b5),
                                common::engChi("Selected", "已選擇"_b5), mask);
}

// ---- STM300F / STM301F ---------------------------------------------------------------------

DataImportForm::DataImportForm(std::string id, std::string titleKey, std::string kind,
                               int rightColumn)
    : ParamForm(std::move(id)),
      m_titleKey(std::move(titleKey)),
      m_kind(std::move(kind)),
      m_rightColumn(rightColumn) {}

std::vector<kit::ParamForm::Param> DataImportForm::params() {
  // TotImp defaults to 1 and CheckDataOnly to false; both keep their default fields for the
  // caller's xTotImp and xCheckDataOnly.
  return {{"TotImp", &sTotImp, 1}, {"CheckDataOnly", &sCheckDataOnly, false}};
}

void DataImportForm::GETFILE() {
  // The pick list is shown even when `choice` is null; in that case the answer is thrown away.
  std::vector<std::string> picked = XSTM320(m_kind);
  if (choice != nullptr) {
    choice->selectFiles = std::move(picked);
  }
  UPW("#");
}

std::string DataImportForm::selectionLine() const {
  // With exactly one file the line is its name in upper case, so "s240105.dat" shows as
  // "S240105.DAT". Any other count, zero included, is right-aligned in five columns, so three
  // files show as "    3".
  size_t picked = choice != nullptr ? choice->selectFiles.size() : 0;
  if (picked == 1) {
    return xbase::toUpperAscii(choice->selectFiles.front());
  }
  return xbase::str(static_cast<double>(picked), 5, 0);
}

std::unique_ptr<kit::Window> DataImportForm::build() {
  // Only the right edge differs between the two forms: 71 for summary and 70 for detail.
  auto w = paramWindow(kit::GridRect{2, 11, 18, m_rightColumn}, GETMG(m_titleKey));
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0001", 1, 4, GETMG("From folder")));
  cs.push_back(text("say0002", 1, 19, ":"));
  cs.push_back(text("say0003", 3, 4, GETMG("No. of import")));
  cs.push_back(text("say0004", 3, 19, ":"));
  cs.push_back(text("say0005", 5, 4, GETMG("Total days")));
  cs.push_back(text("say0006", 5, 16, ":"));
  cs.push_back(text("say0007", 8, 19, ":"));
  cs.push_back(okButton(GETMG("Ok"), 10, 5, 14, 14));
  cs.push_back(cancelButton(GETMG("Cancel"), 10, 19, 14, 28));
  cs.push_back(
      expression("exp0001", 1, 21, "@S38", [] { return xbase::Value(common::app().pDlyDatDir); }));
  // The picture "9999" limits the number of imports to four digits.
  cs.push_back(edit("TotImp", &sTotImp, 3, 21, "9999"));
  // The count of data files is read from `choice` each time the field is shown, so it follows any
  // change the run makes to sourceFiles.
  cs.push_back(expression("exp0002", 5, 18, "9999", [this] {
    return xbase::Value(static_cast<double>(choice != nullptr ? choice->sourceFiles.size() : 0));
  }));
  kit::Control select =
      kit::controls::button("but0003", 7, 5, 9, 17, GETMG("Select day"), state, "iam", "");
  // The button's action is replaced so that clicking it runs GETFILE on this form object, which
  // the lambda captures.
  select.run = [this] { GETFILE(); };
  cs.push_back(std::move(select));
  cs.push_back(expression("exp0003", 8, 21, "!!!!!!!!!!!!",
                          [this] { return xbase::Value(selectionLine()); }));
  cs.push_back(check("sCheckDataOnly", 5, 36, GETMG("Check Data Only") + std::string(20, ' '),
                     &sCheckDataOnly, true, false, state));
  return w;
}

DataImportForm& STM300F() {
  // The kind strings "SUMMARY" and "DETAIL" must match the cases in XSTM320, or "Select day" shows
  // the case error.
  static DataImportForm form("STM300F", "Import Daily Sales Summary", "SUMMARY", 71);
  return form;
}

DataImportForm& STM301F() {
  static DataImportForm form("STM301F", "Import Daily Sales Detail", "DETAIL", 70);
  return form;
}

// ---- STM106F -------------------------------------------------------------------------------

NewsImportForm::NewsImportForm() : ParamForm("STM106F") {}

std::vector<kit::ParamForm::Param> NewsImportForm::params() {
  // The file name is not taken from the caller and defaults to kNewsFileNameWidth spaces, so the
  // field is blank at every opening while still able to hold a full path.
  return {{"InFile", &sInFile, std::string(kNewsFileNameWidth, ' '), /*fromCaller=*/false},
          {"CheckOnly", &sCheckOnly, true, /*fromCaller=*/false},
          {"IsReplace", &sIsReplace, false, /*fromCaller=*/false}};
}

std::unique_ptr<kit::Window> NewsImportForm::build() {
  auto w = paramWindow(kit::GridRect{2, 5, 19, 75}, GETMG("Import Daily News"));
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0008", 0, 3, GETMG("Today")));
  cs.push_back(text("say0011", 0, 10, ":"));
  cs.push_back(text("say0010", 2, 3, GETMG("Import Text File")));
  cs.push_back(text("say0015", 2, 20, ":"));
  cs.push_back(text("say0014", 4, 3, GETMG("Delimiter")));
  cs.push_back(text("say0013", 4, 13, ":"));
  cs.push_back(text("say0016", 4, 15, "|"));
  cs.push_back(text("say0023", 5, 3, "Encoding  :"));
  cs.push_back(text("say0024", 5, 15, "ASCII"));
  cs.push_back(text("say0012", 7, 3, GETMG("CSV Format")));
  cs.push_back(text("say0017", 7, 14, ":"));
  cs.push_back(text("say0018", 7, 16, "Code | dd/mm/yyyy | news string"));
  cs.push_back(cancelButton(GETMG("Cancel"), 13, 19, 15, 29));
  cs.push_back(todayDisplay("exp0009", 0, 12));
  // Any character may be typed: names on this system's file systems keep their case. The field
  // shows 40 places and scrolls, so that it takes a full path.
  cs.push_back(edit("InFile", &sInFile, 2, 22, "@S40", {}, "Infile"));
  cs.push_back(okButton(GETMG("Ok"), 13, 3, 15, 13, "but0020"));
  cs.push_back(check("sCheckOnly", 9, 4, GETMG("Check Only") + std::string(20, ' '), &sCheckOnly,
                     true, false, state));
  cs.push_back(check("sIsReplace", 11, 4, GETMG("Append Mode") + std::string(20, ' '), &sIsReplace,
                     true, false, state));
  return w;
}

// A single static form serves every news import, so the values in its fields persist between
// calls.
NewsImportForm& STM106F() {
  static NewsImportForm form;
  return form;
}

}  // namespace import
