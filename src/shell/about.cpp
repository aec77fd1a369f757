/*
 * Builds the About and Disclaimer windows. Both use standardSettings and the display helper, which
 * makes a read-only expression control from a getter; each window is one static instance reached
 * through ABOUT or DISCLAIMER. About shows the header text, FTPSRV's DomName and the version, and
 * its button opens the Disclaimer. DISCLAMEXE fills the nine lines by language only when the
 * window is not open, and build shows each line through a getter that reads xStr.
 */
#include "shell/about.h"

#include "common/display_helpers.h"
#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace shell {
namespace {

using namespace kit::literals;

// The control stores no value: get is called to produce what is shown, so the display follows the
// current data.
kit::Control display(std::string id, int row, int col, std::function<xbase::Value()> value,
                     std::string picture, std::vector<std::string> colours) {
  kit::Control c;
  c.kind = kit::ControlKind::kExpression;
  c.id = std::move(id);
  c.row = row;
  c.col = col;
  c.get = std::move(value);
  c.picture = std::move(picture);
  c.colours = std::move(colours);
  return c;
}

void standardSettings(kit::Window& w) {
  // One unnamed page, a hidden menu, no message area and no tool bar; the filter accepts every row
  // and the break never fires.
  w.W_PAGELABELS = {""};
  w.W_MENUHIDDEN = true;
  w.W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  w.W_FILTER = [] { return true; };
  w.W_BREAK = [] { return false; };
  w.ShowMessageArea = false;
  w.ShowToolBar = false;
  w.icon = 8001;
  w.W_MOUSEMETHOD = 258;
}

}  // namespace

About& ABOUT() {
  static About screen;
  return screen;
}

bool ABOUTEXE(const std::string& state) {
  // An empty state opens the window in "i".
  return ABOUT().EXE(state.empty() ? "i" : state);
}

std::unique_ptr<kit::Window> About::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{1, 9, 21, 70}, kit::WindowType::kForm, table());
  w->W_TITLE = "";
  standardSettings(*w);
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));

  kit::Control disclaimer =
      kit::controls::button("but0019", 10, 1, 12, 13, texts::GETMG("Disclaimer"), state, "i", "");
  // The button runs the Disclaimer in state "i", on top of this window.
  disclaimer.run = [] { DISCLAMEXE("i"); };
  w->W_CONTROL.push_back(std::move(disclaimer));

  w->W_CONTROL.push_back(display("exp0022", 1, 2, [] { return xbase::Value(common::SAYSYSHEAD()); },
                                 std::string(22, 'x'), {"GR+/G"}));
  kit::Control domain = display("DomName", 2, 2,
                                [] {
                                  xbase::WorkArea* ftpsrv =
                                      xbase::Workspace::active().find("FTPSRV");
                                  // When FTPSRV is not open in the active workspace, or its field
                                  // cannot be read, the line shows empty text instead of failing.
                                  if (ftpsrv == nullptr) {
                                    return xbase::Value(std::string());
                                  }
                                  auto value = ftpsrv->field("DomName");
                                  return value.ok() ? *value : xbase::Value(std::string());
                                },
                                std::string(40, 'X'), {"N/G", "G+/G", "W+/G"});
  // alias and variable name the field this control shows, alongside its getter.
  domain.alias = "FTPSRV";
  domain.variable = "DomName";
  w->W_CONTROL.push_back(std::move(domain));
  w->W_CONTROL.push_back(display("exp0042", 3, 2, [] { return xbase::Value(common::SAYVERSION()); },
                                 std::string(39, 'x'), {"GR+/G"}));
  return w;
}

Disclaimer& DISCLAIMER() {
  static Disclaimer screen;
  return screen;
}

bool DISCLAMEXE(const std::string& state) {
  Disclaimer& screen = DISCLAIMER();
  // The lines are set only when no opening is active, so a call made while the window is open
  // keeps the language of the first opening.
  if (screen.openCount == 0) {
    if (common::english()) {
      // The English lines after the first are padded to 61 characters; the display picture is 62
      // wide.
      screen.xStr = {
          "Tolvo Stock endeavour to ensure the accuracy",
          xbase::padRight("and reliability of the information provided but do not", 61),
          xbase::padRight("guarantee its accuracy or reliability and accept no liability", 61),
          xbase::padRight("(Whether in tort or contract or otherwise) for any loss or", 61),
          xbase::padRight("damage arising from any inaccuracies or omission.", 61),
          " ",
          " ",
          " ",
          " "};
    } else {
      screen.xStr = {"本軟件的一切有關資料均屬參考性質."_b5,
                     "我們會揭盡所能, 盡力確保提供之資料準確及可靠,"_b5,
                     "但不保證該等資料百分百準確，亦不對任何資料不"_b5,
                     "確或遺漏所引致的損失或損害承擔任何責任."_b5,
                     "(不論是民事侵權行為責任或合約責任或其他)"_b5,
                     " ",
                     "森林狩獵, 驚險刺激. 在步入森林前, 請確保自己有充足的準備."_b5,
                     " ",
                     " "};
    }
  }
  return screen.EXE(state.empty() ? "i" : state);
}

std::unique_ptr<kit::Window> Disclaimer::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{3, 5, 19, 75}, kit::WindowType::kForm);
  w->W_TITLE = texts::GETMG("Disclaimer");
  standardSettings(*w);
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));

  w->W_CONTROL.push_back(
      kit::controls::button("but0001", 10, 3, 14, 15, texts::GETMG("OK"), state, "i", "esc"));

  // One control per line; the ids run exp0002 to exp0010, the padding zero being dropped at i = 8
  // so every id keeps four digits.
  for (int i = 0; i < 9; ++i) {
    w->W_CONTROL.push_back(
        display("exp00" + std::string(i + 2 < 10 ? "0" : "") + std::to_string(i + 2), 1 + i, 3,
                [this, i] { return xbase::Value(xStr[static_cast<size_t>(i)]); },
                std::string(62, 'x'), {"GR+/G"}));
  }
  return w;
}

}  // namespace shell
