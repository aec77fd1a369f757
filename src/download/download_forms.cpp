/*
 * Builds the two confirmation windows of the download and opens them over the caller's values.
 * Each build() lays out labels and read-only displays whose getters look up their values by
 * PRIVATE name. addCommon adds today's date and weekday, Ok and Cancel, and a hidden Action field
 * to both forms. confirmDownload and confirmGeneration bind local values under those names in a
 * PrivateScope that lasts while the form runs in state "a", then report whether xRet came back as
 * logical true. processListText turns the generation's rows into the fixed-width text of its list
 * box.
 */
#include "download/download_forms.h"

#include "common/date_helpers.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/screen_registry.h"
#include "platform/xbase/blanks.h"
#include "texts/keyed_texts.h"

namespace download {
namespace {

using texts::GETMG;

// The value of the caller's PRIVATE variable, or the empty text.
xbase::Value privateValue(const char* name) {
  // When find gives no value, as when a form is opened without confirmDownload or
  // confirmGeneration, the display shows empty text instead of failing.
  const xbase::Value* v = kit::PrivateScope::find(name);
  return v != nullptr ? *v : xbase::Value(std::string());
}

// Every read-only value of both forms is made here, so they all share one colour setting.
kit::Control display(const char* id, int row, int col, std::string picture,
                     std::function<xbase::Value()> get) {
  kit::Control c = kit::controls::expression(id, row, col, std::move(picture), std::move(get));
  c.colours = {"GR+/G"};
  return c;
}

// The parts both confirmation forms share: today with its weekday, the buttons, the hidden
// placeholder field.
void addCommon(kit::Window& w, xbase::Value* sAction, kit::controls::StateBlock state, int todayCol,
               int buttonTop, int buttonBottom, int dummyCol) {
  std::vector<kit::Control>& cs = w.W_CONTROL;
  // The today group is placed from todayCol: the label 9 columns to its left, the colon 2 to its
  // left, the date at it, and the weekday 11 to its right, past the 10-character date and a blank.
  // With todayCol 11 they land at columns 2, 9, 11 and 22.
  cs.push_back(kit::controls::text("say0016", 1, todayCol - 9, GETMG("Today")));
  cs.push_back(kit::controls::text("say0017", 1, todayCol - 2, ":"));
  // Ok spans columns 3 to 11 and Cancel spans 17 to 25, both over rows buttonTop to buttonBottom,
  // so each caller only chooses the rows.
  cs.push_back(kit::controls::button("but0001", buttonTop, 3, buttonBottom, 11, GETMG("Ok"), state,
                                     "iam", "wri"));
  cs.push_back(kit::controls::button("but0002", buttonTop, 17, buttonBottom, 25, GETMG("Cancel"),
                                     state, "iam", "esc"));
  // The Action field is bound to the form's own sAction, sits on row 20 at dummyCol, and its check
  // passes at every moment but 1.
  kit::Control action = kit::controls::edit(
      "sAction", "", 20, dummyCol, sAction, "!", "Action", [](int moment) { return moment != 1; },
      state);
  // Kept off screen, so it only carries the value of the Action parameter that params() binds to
  // sAction.
  action.shown = [] { return false; };
  cs.push_back(std::move(action));
  cs.push_back(display("exp0018", 1, todayCol, "DD/MM/YYYY",
                       [] { return xbase::Value(xbase::Date::today()); }));
  cs.push_back(display("exp0019", 1, todayCol + 11, "xxx", [] {
    return xbase::Value("(" + common::DOWSTR(xbase::Date::today()) + ")");
  }));
}

// Truncates first and then pads on the right, so every column is exactly width characters:
// cut("ABCDEFG", 5) gives "ABCDE", and cut("AB", 5) gives "AB" followed by three blanks.
std::string cut(const std::string& text, size_t width) {
  return xbase::padRight(text.substr(0, width), width);
}

}  // namespace

// Each line is 11 + 16 + 16 + 27 characters with three single blanks between them, 73 in all,
// whatever the cell lengths. An empty row list gives the empty text, and no line ends with CR LF.
std::string processListText(const std::vector<std::vector<std::string>>& rows) {
  std::string text;
  for (const std::vector<std::string>& r : rows) {
    // Cells past the end of a short row read as empty, so a row of two cells still fills all four
    // columns, with blanks.
    auto at = [&r](size_t k) { return k < r.size() ? r[k] : std::string(); };
    if (!text.empty()) {
      text += "\r\n";
    }
    text += cut(at(0), 11) + " " + cut(at(1), 16) + " " + cut(at(2), 16) + " " + cut(at(3), 27);
  }
  return text;
}

std::unique_ptr<kit::Window> Stm303F::build() {
  auto w = paramWindow(kit::GridRect{0, 0, 23, 79}, GETMG("Download Daily Report"));
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(kit::controls::text("say0046", 3, 2, GETMG("Data Source")));
  cs.push_back(kit::controls::text("say0035", 3, 14, "1"));
  cs.push_back(kit::controls::text("say0036", 4, 14, "2"));
  cs.push_back(kit::controls::text("say0029", 7, 3, GETMG("Range")));
  cs.push_back(kit::controls::text("say0044", 7, 12, ":"));
  cs.push_back(kit::controls::text("say0031", 7, 25, "-"));
  // Here today sits at column 11, the buttons on rows 17 to 21, and the hidden field at column 30.
  addCommon(*w, &sAction, state, 11, 17, 21, 30);
  cs.push_back(display("exp0030", 7, 14, "dd/mm/yyyy", [] { return privateValue("xFmDate"); }));
  cs.push_back(display("exp0032", 7, 27, "dd/mm/yyyy", [] { return privateValue("xToDate"); }));
  cs.push_back(
      display("exp0037", 3, 16, std::string(60, 'x'), [] { return privateValue("xMainUrlFmt"); }));
  cs.push_back(
      display("exp0038", 4, 16, std::string(60, 'x'), [] { return privateValue("xGemUrlFmt"); }));
  // The eight notice lines go on rows 9 to 16, one control id each; the array and the loop's count
  // of 8 must stay equal.
  static const char* const ids[] = {"exp0005", "exp0039", "exp0040", "exp0041",
                                    "exp0042", "exp0043", "exp0045", "exp0047"};
  for (int i = 0; i < 8; ++i) {
    const std::string name = "xMessage" + std::to_string(i + 1);
    // The lambda keeps its own copy of name, so each display still reads its own xMessage variable
    // after the loop has moved on.
    cs.push_back(display(ids[i], 9 + i, 3, "@S70", [name] { return privateValue(name.c_str()); }));
  }
  return w;
}

Stm303F& STM303F() {
  return kit::screenObject<Stm303F>();
}

bool STM303FEXE(const std::string& state) {
  return STM303F().EXE(state);
}

std::unique_ptr<kit::Window> Stm325F::build() {
  auto w = paramWindow(kit::GridRect{0, 0, 23, 79}, GETMG("Confirm Generate"));
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(kit::controls::text("say0007", 2, 3, GETMG("Raw htm path")));
  cs.push_back(kit::controls::text("say0013", 2, 19, ":"));
  cs.push_back(kit::controls::text("say0008", 3, 3, GETMG("Data Path")));
  cs.push_back(kit::controls::text("say0014", 3, 19, ":"));
  cs.push_back(kit::controls::text("say0011", 4, 3, GETMG("Raw Htm Backup")));
  cs.push_back(kit::controls::text("say0015", 4, 19, ":"));
  // The generation form puts today at column 12, the buttons on rows 19 to 21, and the hidden
  // field at column 28.
  addCommon(*w, &sAction, state, 12, 19, 21, 28);
  cs.push_back(
      display("exp0005", 0, 3, std::string(50, 'x'), [] { return privateValue("xMessage"); }));
  cs.push_back(
      display("exp0009", 2, 21, std::string(49, 'x'), [] { return privateValue("xRawHtmPath"); }));
  cs.push_back(
      display("exp0010", 3, 21, std::string(49, 'x'), [] { return privateValue("xDataPath"); }));
  cs.push_back(
      display("exp0012", 4, 21, std::string(49, 'x'), [] { return privateValue("xBackupPath"); }));
  // The process list: a heading line, then one line a day in a read-only box that scrolls
  // when the days are more than its rows. It can neither be entered nor changed.
  cs.push_back(kit::controls::text(
      "lsb0003h", 5, 1,
      cut(GETMG("Trade Date"), 11) + " " + cut(GETMG("Raw Main Board"), 16) + " " +
          cut(GETMG("Raw GEM Board"), 16) + " " + cut(GETMG("Data File"), 27)));
  // The list box spans rows 6 to 18 and columns 0 to 77. It sits under the heading on row 5, whose
  // columns are cut to the same widths as processListText's lines.
  kit::Control list;
  list.kind = kit::ControlKind::kMemo;
  list.id = "lsb0003";
  list.row = 6;
  list.col = 0;
  list.bottom = 18;
  list.right = 77;
  list.colours = {"N/W*"};
  // It takes no focus, its check passes at every moment but 1, and the empty set throws away
  // anything typed into it.
  list.active = [] { return false; };
  list.check = [](int moment) { return moment != 1; };
  // The getter reads sProcessList through this on each call, so the rows must be stored on the
  // form before it runs.
  list.get = [this] { return xbase::Value(processListText(sProcessList)); };
  list.set = [](const xbase::Value&) {};
  cs.push_back(std::move(list));
  return w;
}

// confirmGeneration fills sProcessList through this reference and then runs the form through it
// again, so the list reaches build()'s getter only because both calls give the same object.
Stm325F& STM325F() {
  return kit::screenObject<Stm325F>();
}

bool STM325FEXE(const std::string& state) {
  return STM325F().EXE(state);
}

// Notice lines past eight are dropped, and missing ones stay blank. xRet starts as false, so any
// way out of the form that does not set it counts as no.
bool confirmDownload(const DownloadConfirmation& values) {
  xbase::Value xRet(false);
  xbase::Value xFmDate(values.from);
  xbase::Value xToDate(values.to);
  xbase::Value xMainUrlFmt(values.mainPattern);
  xbase::Value xGemUrlFmt(values.gemPattern);
  std::vector<xbase::Value> m(8, xbase::Value(std::string()));
  for (size_t i = 0; i < m.size() && i < values.notice.size(); ++i) {
    m[i] = xbase::Value(values.notice[i]);
  }
  // The scope binds the addresses of these locals by name and ends when the function returns, so
  // the form must run inside it.
  kit::PrivateScope scope{{"xRet", &xRet},
                          {"xFmDate", &xFmDate},
                          {"xToDate", &xToDate},
                          {"xMainUrlFmt", &xMainUrlFmt},
                          {"xGemUrlFmt", &xGemUrlFmt},
                          {"xMessage1", &m[0]},
                          {"xMessage2", &m[1]},
                          {"xMessage3", &m[2]},
                          {"xMessage4", &m[3]},
                          {"xMessage5", &m[4]},
                          {"xMessage6", &m[5]},
                          {"xMessage7", &m[6]},
                          {"xMessage8", &m[7]}};
  STM303FEXE("a");
  // An xRet left holding some other type also answers false.
  return xRet.isLogical() && xRet.logical();
}

bool confirmGeneration(const GenerationConfirmation& values) {
  xbase::Value xRet(false);
  xbase::Value xMessage(values.message);
  xbase::Value xRawHtmPath(values.rawFolder);
  xbase::Value xDataPath(values.dataFolder);
  xbase::Value xBackupPath(values.backupFolder);
  kit::PrivateScope scope{{"xRet", &xRet},
                          {"xMessage", &xMessage},
                          {"xRawHtmPath", &xRawHtmPath},
                          {"xDataPath", &xDataPath},
                          {"xBackupPath", &xBackupPath}};
  // The rows go onto the form object before it runs, since the list's getter reads them from
  // there.
  STM325F().sProcessList = values.rows;
  STM325FEXE("a");
  return xRet.isLogical() && xRet.logical();
}

}  // namespace download
