/*
 * Shows the font-size form for the kit's seven font groups and the chart font offset, then stores
 * what the user confirms. XSTM508 reads the font keys from the settings file beside the executable
 * and opens STPARAM. It gives each group the size and face of its leading role, and hands those
 * sizes and ChartFont to the STM508F form under private names, with xRet as the OK flag. After OK,
 * each group's size goes to every role in the group, the file's font keys are rewritten, ChartFont
 * is replaced in STPARAM and the outcome is shown. STPARAM is closed once it has been opened,
 * whether the form was confirmed or not.
 */
#include "utilities/stm508.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "common/app_state.h"
#include "common/language.h"
#include "common/table_access.h"
#include "common/table_writes.h"
#include "platform/kit/font_settings.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace utilities {
namespace {

using namespace kit::literals;
using kit::FontRole;
using texts::GETMG;

// A font group: the name of its size on the form, its roles (the first the leading key).
struct Group {
  const char* name;
  std::vector<FontRole> roles;
};
// Group order is the index order of sizes and specs and of the xAppFontV..xSpnFontV bindings, so
// the three must move together. The roles add up to eleven: five in the first group and one in
// each of the others.
const std::array<Group, 7>& groups() {
  // A function-local static, built once on first use.
  static const std::array<Group, 7> all = {{
      {"AppFontV",
       {FontRole::kApplication, FontRole::kComboBox, FontRole::kAlertBox, FontRole::kArrayWindow,
        FontRole::kControl}},
      {"GetFontV", {FontRole::kInputField}},
      {"BrwFontV", {FontRole::kBrowser}},
      {"BtnFontV", {FontRole::kPushButton}},
      {"RadFontV", {FontRole::kRadioButton}},
      {"CkbFontV", {FontRole::kCheckBox}},
      {"SpnFontV", {FontRole::kSpinButton}},
  }};
  return all;
}

// Binary mode keeps the bytes as they are, and getline splits only on '\n', so any '\r' stays at
// the end of its line. A file that cannot be read gives no lines.
std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

void XSTM508() {
  const std::string path = common::app().pExePath + kit::kFontSettingsFile;
  std::error_code ec;
  // The error_code overload means a failing check counts as a missing file instead of throwing.
  // Without the file nothing is shown.
  if (!std::filesystem::exists(path, ec)) {
    return;
  }
  const std::map<FontRole, kit::FontSpec> read = kit::readFontKeys(fileLines(path));
  xbase::Workspace& ws = xbase::Workspace::active();
  // If STPARAM cannot be opened, the function leaves without showing the form.
  if (!common::SNETUSE(common::tablePath("STPARAM"), true, 2)) {
    return;
  }
  // Takes the current work area as STPARAM, the one SNETUSE has just opened.
  xbase::WorkArea* stparam = ws.current();
  // Each group's size and face are its leading key's; a group the file lacks starts from the
  // kit's default, so that no key is ever written without a size.
  std::array<xbase::Value, 7> sizes;
  std::array<kit::FontSpec, 7> specs;
  for (size_t i = 0; i < groups().size(); ++i) {
    const FontRole leading = groups()[i].roles.front();
    auto it = read.find(leading);
    // A group whose leading role is missing from the file starts from the kit's default for that
    // role.
    specs[i] = it != read.end() ? it->second : kit::defaultFont(leading);
    // Sizes are kept as numbers because the form's size fields are numeric (their defaults are
    // 0.0).
    sizes[i] = static_cast<double>(specs[i].size);
  }
  auto chart = stparam->field("ChartFont");
  // A ChartFont that is missing or not text starts the form at "0".
  xbase::Value xChartFont(chart.ok() && chart->isText() ? chart->text() : std::string("0"));
  xbase::Value xRet(false);
  {
    // The form reads and writes these locals through the names while the scope lives. The braces
    // end the scope right after the form returns, and the values then stay in the locals.
    kit::PrivateScope scope{
        {"xAppFontV", &sizes[0]}, {"xGetFontV", &sizes[1]},    {"xBrwFontV", &sizes[2]},
        {"xBtnFontV", &sizes[3]}, {"xRadFontV", &sizes[4]},    {"xCkbFontV", &sizes[5]},
        {"xSpnFontV", &sizes[6]}, {"xChartFont", &xChartFont}, {"xRet", &xRet}};
    STM508F().EXE("a");
  }
  // Only OK sets xRet. A cancelled form writes nothing.
  if (xRet.logical()) {
    kit::DBMSGON(common::engChi("Wait...", "稍等.."_b5));
    std::map<FontRole, kit::FontSpec> values;
    for (size_t i = 0; i < groups().size(); ++i) {
      for (FontRole role : groups()[i].roles) {
        // For example, AppFontV 10.0 gives size 10 to Application, ComboBox, AlertBox, ArrayWindow
        // and Control, all with the face read for Application. Fractions are cut off by the int
        // conversion.
        values[role] = kit::FontSpec{static_cast<int>(sizes[i].number()), specs[i].face};
      }
    }
    // The file status is kept while the STPARAM write runs, so both writes are attempted before
    // anything is reported.
    const xbase::Status written = kit::rewriteFontKeys(path, values);
    // A refused write of the chart's offset is told in its own box.
    const bool saved = common::replaceFields(*stparam, {{"ChartFont", xChartFont}}) &&
                       common::commitTable(*stparam);
    kit::DBMSGOFF();
    // A failed STPARAM write takes precedence: neither the restart note nor the file error box
    // follows it.
    if (!saved) {
      // told
    } else if (written.ok()) {
      kit::DBMSGW(common::engChi("Please restart the system for the new effect !",
                                 "重新啟動本軟件時才生效 !"_b5));
    } else {
      kit::DBMSGERR(common::engChi("INI write error:", "INI 寫入錯誤:"_b5) + path);
    }
  }
  // Closes STPARAM by its alias on both the OK and the cancel path.
  ws.close(stparam->alias());
}

Stm508f& STM508F() {
  return kit::screenObject<Stm508f>();
}

// Static, so the edits can bind it without this. A non-number counts as 0 and fails. The bounds
// are inclusive: 4 and 16 pass, 3 and 17 fail.
bool Stm508f::sizeInRange(const xbase::Value& size, int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  const double n = size.isNumber() ? size.number() : 0;
  if (n < 4 || n > 16) {
    kit::DBMSGERR(common::engChi("Range error !", "範圍有錯誤 !"_b5));
    return false;
  }
  return true;
}

bool Stm508f::SCHARTFONT(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  // The trimmed text is written back. For example, " 0" is stored as "0", while "2" without a sign
  // is refused, since only "+2" is allowed.
  const std::string offset = xbase::allTrim(sChartFont.isText() ? sChartFont.text() : "");
  sChartFont = offset;
  for (const char* allowed : {"+4", "+3", "+2", "+1", "0", "-1", "-2", "-3", "-4"}) {
    if (offset == allowed) {
      return true;
    }
  }
  kit::DBMSGERR("-4 -3 -2 -1 0 +1 +2 +3 +4");
  return false;
}

// Each entry gives the parameter's name, its variable and its default. The defaults match the
// members' initial values.
std::vector<kit::ParamForm::Param> Stm508f::params() {
  return {{"AppFontV", &sAppFontV, 0.0}, {"GetFontV", &sGetFontV, 0.0},
          {"BrwFontV", &sBrwFontV, 0.0}, {"BtnFontV", &sBtnFontV, 0.0},
          {"RadFontV", &sRadFontV, 0.0}, {"CkbFontV", &sCkbFontV, 0.0},
          {"SpnFontV", &sSpnFontV, 0.0}, {"ChartFont", &sChartFont, std::string(2, ' ')}};
}

std::unique_ptr<kit::Window> Stm508f::build() {
  auto w = paramWindow(kit::GridRect{1, 14, 21, 61}, GETMG("Change Fonts Size"));
  struct Row {
    int row;
    const char* colon;
    const char* label;
    const char* key;
    const char* name;
    xbase::Value* var;
    const char* message;
  };
  const Row rows[] = {
      {1, "say0019", "say0003", "Application Fonts", "AppFontV", &sAppFontV, "appfont"},
      {3, "say0020", "say0005", "Input Field Fonts", "GetFontV", &sGetFontV, "getfont"},
      {5, "say0021", "say0006", "Browser Fonts", "BrwFontV", &sBrwFontV, "brwfont"},
      {7, "say0022", "say0011", "PushButton Fonts", "BtnFontV", &sBtnFontV, "Btnfont"},
      {9, "say0023", "say0012", "RadioButton Fonts", "RadFontV", &sRadFontV, "radfont"},
      {11, "say0024", "say0015", "CheckBox Fonts", "CkbFontV", &sCkbFontV, "ckbfont"},
      {13, "say0025", "say0017", "SpinButton Fonts", "SpnFontV", &sSpnFontV, "Spin Font"},
  };
  std::vector<kit::Control>& cs = w->W_CONTROL;
  // The first loop adds every colon and label, and the loop after the buttons adds the edits, so
  // all text controls come before the edits in W_CONTROL.
  for (const Row& r : rows) {
    cs.push_back(text(r.colon, r.row, 13, ":"));
    cs.push_back(text(r.label, r.row, 15, GETMG(r.key)));
  }
  cs.push_back(text("say0027", 15, 14, ":"));
  cs.push_back(text("say0028", 15, 16, GETMG("Chart Fonts Size")));
  cs.push_back(okButton(GETMG("Ok"), 16, 7, 18, 15));
  cs.push_back(cancelButton(GETMG("Cancel"), 16, 20, 18, 28));
  for (const Row& r : rows) {
    xbase::Value* var = r.var;
    // Captures the variable's pointer rather than this, because sizeInRange is static and only
    // needs the value.
    cs.push_back(edit(
        r.name, var, r.row, 7, "@B 999", [var](int m) { return sizeInRange(*var, m); }, r.message));
  }
  // The "!!" picture upper-cases a two-character offset, and its checks run through SCHARTFONT.
  cs.push_back(edit(
      "ChartFont", &sChartFont, 15, 7, "!!", [this](int m) { return SCHARTFONT(m); },
      "Chart font size"));
  return w;
}

}  // namespace utilities
