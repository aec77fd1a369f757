/*
 * Runs the System Parameter form over STPARAM. The checks for the raw page folder and the
 * month-cut day act only on moments 2 and 3, and each one tidies the typed text in place. The
 * detail check box shows warnings when it is ticked, and confirmed() copies its value into the
 * application state. build() lays out the form and binds the radio buttons and check boxes to
 * table fields by name. It hides the chart font controls while the font is blank.
 */
#include "params/stm200.h"

#include "common/app_state.h"
#include "common/language.h"
#include "integrity/delete_routines.h"
#include "params/param_controls.h"
#include "params/param_tables.h"
#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"

namespace params {
namespace {

using namespace kit::literals;
using texts::GETMG;

// The texts the month-cut day accepts.
constexpr const char* kCutDays[] = {"-5", "-4", "-3", "-2", "-1", "0",
                                    "+1", "+2", "+3", "+4", "+5"};

// The raw page folder is closed by the platform's folder separator.
constexpr char kSeparator = '/';

}  // namespace

Stm200& STM200() {
  return kit::screenObject<Stm200>();
}

bool STM200EXE(const std::string& state) {
  return STM200().EXE(state);
}

// Never refuses. On moments 2 and 3 it makes the folder end in a separator while keeping the
// field's width. For example, "C:\pages" in the 60-wide field becomes "C:\pages/" padded back to
// 60 characters, while "data/" or "C:\pages\" is left exactly as typed.
bool Stm200::RAWHTMPATH(int moment) {
  if (moment == 2 || moment == 3) {
    const std::string typed = RawHtmPath.text();
    std::string folder = xbase::allTrim(typed);
    if (folder.empty()) {
      // An empty folder stands for the program's own folder of raw pages, never the root.
      RawHtmPath =
          xbase::Value(xbase::padRight(defaultRawPageFolder(common::app().pExePath), typed.size()));
    } else if (folder.back() != kSeparator && folder.back() != '\\') {
      // Either separator counts as a closing one. Otherwise '/' is added to the trimmed text, so
      // any leading blanks are dropped as well.
      RawHtmPath = xbase::Value(xbase::padRight(folder + kSeparator, typed.size()));
    }
  }
  return true;
}

// After trimming, only the eleven texts of kCutDays pass. So "+2" passes, while "2", "+6" and a
// blank field are refused, with the allowed list as the message.
bool Stm200::MTHCUTDAY(int moment) {
  if (moment != 2 && moment != 3) {
    return true;
  }
  const std::string typed = MthCutDay.text();
  const std::string day = xbase::allTrim(typed);
  // The trimmed text is written back left-aligned before the check, so it stays even when it is
  // refused: " 0" becomes "0 " and then passes.
  MthCutDay = xbase::Value(xbase::padRight(day, typed.size()));
  for (const char* allowed : kCutDays) {
    if (day == allowed) {
      return true;
    }
  }
  kit::DBMSGERR("-5 -4 -3 -2 -1 0 +1 +2 +3 +4 +5");
  return false;
}

// Both warnings appear, one after the other, only when the box now holds "Y"; unticking the box
// shows nothing.
void Stm200::SHOWDETLHP() {
  if (NeedDetlDa.text() == "Y") {
    kit::DBMSGW(common::engChi("This will increase system workload !",
                               "選這個是安全的, 但會增加很多系統工作時間 !"_b5));
    kit::DBMSGW(common::engChi("Please read information on web site for this field !",
                               "請參考互聯網上關於這項的重要說明 !"_b5));
  }
}

// Returns false if the optional confirmation or the STPARAM delete routine refuses. TBETR runs
// only when the window has a browse.
bool Stm200::DEL(bool ask) {
  kit::Window& w = ACT();
  if (ask && !kit::DFYESNO(texts::DFSTDMSG(1000))) {
    return false;
  }
  if (!integrity::DID("STPARAM")) {
    return false;
  }
  if (w.browse() != nullptr) {
    kit::TBETR(w);
  }
  return true;
}

void Stm200::recordToVariables() {
  // A new record keeps the choices its option controls already show.
  if (cState != "a") {
    FormScreen::recordToVariables();
    return;
  }
  // The copy must be taken before the base call, because that call overwrites all four values.
  // Putting them back afterwards is what keeps them.
  const xbase::Value kept[] = {BatRunBack, ChartGrid, Ta2Chart, NeedDetlDa};
  FormScreen::recordToVariables();
  BatRunBack = kept[0];
  ChartGrid = kept[1];
  Ta2Chart = kept[2];
  NeedDetlDa = kept[3];
}

// Only an exact "Y" sets pNeedDetailData; a blank or any other text clears it.
void Stm200::confirmed() {
  common::app().pNeedDetailData = NeedDetlDa.text() == "Y";
}

std::unique_ptr<kit::Window> Stm200::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{0, 0, 23, 79}, kit::WindowType::kForm, table());
  w->W_TITLE = GETMG("System Parameter");
  w->W_PAGELABELS = {GETMG("Page 1")};
  w->W_MENUHIDDEN = false;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 256;
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));

  const std::string alias = table();
  // The font label, its colon and the font expression all use this test, so all three disappear
  // while ChartFont is blank.
  auto fontShown = [this] { return !xbase::allTrim(ChartFont.text()).empty(); };
  // The Tolvo trade path and switch controls use this, so they are built and bound to their fields
  // but never shown.
  auto never = [] { return false; };
  auto hidden = [](kit::Control c, std::function<bool()> shown) {
    c.shown = std::move(shown);
    return c;
  };
  // All eight numeric fields use picture "999" and have no check. The two columns reuse the
  // TotPassDy and MovePcn messages.
  auto number = [&](const char* id, int row, int col, xbase::Value* var, const char* message) {
    return controls::edit(id, alias, row, col, var, "999", message, nullptr, state);
  };
  // The radio buttons and check boxes edit fields of the table: bound to them by name.
  auto bound = [&alias](kit::Control c, const char* field) {
    c.alias = alias;
    c.variable = field;
    return c;
  };
  const std::string pad(20, ' ');
  // Both radio buttons edit BatRunBack on row 1: "N" means Foreground and "Y" means Background.
  auto radio = [&](const char* id, int col, const std::string& label, const char* value) {
    return bound(
        kit::controls::radio(id, 1, col, label + pad, &BatRunBack, xbase::Value(value), state),
        "BatRunBack");
  };
  // A check box stores "Y" when ticked and one blank when not. That is why confirmed() and
  // SHOWDETLHP test for "Y".
  auto check = [&](const char* id, int row, const std::string& label, const char* field,
                   xbase::Value* var) {
    return bound(kit::controls::check(id, row, 5, label + pad, var, xbase::Value("Y"),
                                      xbase::Value(" "), state),
                 field);
  };

  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(controls::text("say0044", 1, 4, GETMG("Batch run control")));
  cs.push_back(controls::text("say0047", 1, 22, ":"));
  cs.push_back(controls::text("say0020", 3, 4, GETMG("Slow movement default value")));
  cs.push_back(controls::text("say0041", 4, 4, "1 :"));
  cs.push_back(controls::text("say0021", 4, 12, GETMG("Total pass day")));
  cs.push_back(controls::text("say0042", 4, 35, "1 :"));
  cs.push_back(controls::text("say0022", 4, 43, GETMG("Percentage or spread")));
  cs.push_back(controls::text("say0023", 5, 4, "2 :"));
  cs.push_back(controls::text("say0026", 5, 35, "2 :"));
  cs.push_back(controls::text("say0024", 6, 4, "3 :"));
  cs.push_back(controls::text("say0027", 6, 35, "3 :"));
  cs.push_back(controls::text("say0025", 7, 4, "4 :"));
  cs.push_back(controls::text("say0028", 7, 35, "4 :"));
  cs.push_back(controls::text("say0078", 9, 4, GETMG("Raw Htm path")));
  cs.push_back(controls::text("say0079", 9, 19, ":"));
  cs.push_back(hidden(controls::text("say0055", 11, 8, ":"), fontShown));
  cs.push_back(hidden(controls::text("say0054", 11, 10, GETMG("Chart Fonts Size")), fontShown));
  cs.push_back(controls::text("say0083", 16, 9, GETMG("Monthly cut line day")));
  cs.push_back(hidden(controls::text("say0085", 18, 5, "Tolvo Trade path :"), never));
  cs.push_back(hidden(controls::text("say0087", 18, 66, "Show :"), never));
  // Modify is active only in state "i" and moves the form to "m" through GET. OK works only in
  // "m", while Cancel works in i, a and m.
  kit::Control modify = controls::button("but0053", 19, 4, 21, 13, GETMG("Modify"), state, "i", "");
  modify.run = [this] { GET("m"); };
  cs.push_back(std::move(modify));
  cs.push_back(controls::button("but0014", 19, 18, 21, 27, GETMG("OK"), state, "m", "wri"));
  cs.push_back(controls::button("but0015", 19, 32, 21, 41, GETMG("Cancel"), state, "iam", "esc"));
  cs.push_back(radio("rdb0045", 24, GETMG("Foreground"), "N"));
  cs.push_back(radio("rdb0046", 51, GETMG("Background"), "Y"));
  cs.push_back(number("TotPassDy1", 4, 8, &TotPassDy1, "TotPassDy"));
  cs.push_back(number("MovePcn1", 4, 39, &MovePcn1, "MovePcn"));
  cs.push_back(number("TotPassDy2", 5, 8, &TotPassDy2, "TotPassDy"));
  cs.push_back(number("MovePcn2", 5, 39, &MovePcn2, "MovePcn"));
  cs.push_back(number("TotPassDy3", 6, 8, &TotPassDy3, "TotPassDy"));
  cs.push_back(number("MovePcn3", 6, 39, &MovePcn3, "MovePcn"));
  cs.push_back(number("TotPassDy4", 7, 8, &TotPassDy4, "TotPassDy"));
  cs.push_back(number("MovePcn4", 7, 39, &MovePcn4, "MovePcn"));
  cs.push_back(controls::edit(
      "RawHtmPath", alias, 9, 21, &RawHtmPath, std::string(50, 'X'), "Raw htm file path",
      [this](int m) { return RAWHTMPATH(m); }, state));
  // ChartFont is an expression, not an edit. Its get and set go straight to the variable, and
  // alias and variable bind it to the field.
  kit::Control font =
      kit::controls::expression("ChartFont", 11, 5, "!!", [this] { return ChartFont; });
  font.alias = alias;
  font.variable = "ChartFont";
  font.set = [this](const xbase::Value& v) { ChartFont = v; };
  font.shown = fontShown;
  font.colours = {"N/G", "G+/G", "W+/G"};
  cs.push_back(std::move(font));
  cs.push_back(check("ckb0081", 12, GETMG("Show grid line in chart"), "ChartGrid", &ChartGrid));
  cs.push_back(check("ckb0082", 13, GETMG("Two TA chart"), "Ta2Chart", &Ta2Chart));
  kit::Control detail =
      check("ckb0089", 14, GETMG("Include detail when download"), "NeedDetlDa", &NeedDetlDa);
  detail.changed = [this] { SHOWDETLHP(); };
  cs.push_back(std::move(detail));
  cs.push_back(hidden(controls::edit("TlTradePth", alias, 18, 24, &TlTradePth, std::string(40, 'X'),
                                     "tolvo trade path", nullptr, state),
                      never));
  cs.push_back(hidden(controls::edit("IsTlTrade", alias, 18, 73, &IsTlTrade, "YN",
                                     "need get tolvo trade record", nullptr, state),
                      never));
  cs.push_back(controls::edit(
      "MthCutDay", alias, 16, 5, &MthCutDay, "!!", "Monthly Cut Day",
      [this](int m) { return MTHCUTDAY(m); }, state));
  return w;
}

}  // namespace params
