/*
 * Builds the chart help screen as a form window with no title, menu bar, message area or tool bar,
 * holding thirteen text lines and an Exit button. Its menu holds Exit and Save. STM500H keeps one
 * static instance.
 */
#include "chart/window/chart_help.h"

#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "texts/keyed_texts.h"

namespace chart {

ChartHelp& STM500H() {
  static ChartHelp screen;
  return screen;
}

bool STM500HEXE(const std::string& state) {
  // An empty state is taken as "i".
  return STM500H().EXE(state.empty() ? "i" : state);
}

std::unique_ptr<kit::Window> ChartHelp::build() {
  static const char* const kLines[] = {
      "- Click on chart to see individual data",
      "- Click Previous or Next button to move",
      "- Press PgUp or PgDn to move",
      "- Click level button to change monitor level",
      "- Nws1 display news in same windows",
      "- Nws2 display news in separate windows",
      "- Four chart maximium in multi chart",
      "- Use white background for printing",
      "- Blue bottom bar represent shares traded",
      "- Red bottom bar represent no transaction",
      "- Yello bottom bar represent stock suspend",
      "- Pink bottom bar represent stock has news on the day",
      "- Use left right cursor to move date",
  };
  auto w = kit::TBBRWNEW(kit::GridRect{0, 4, 22, 75}, kit::WindowType::kForm);
  w->W_TITLE = "";
  w->W_PAGELABELS = {""};
  w->W_MENUHIDDEN = true;
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->icon = 8001;
  auto state = stateBlock();
  // The menu's Exit only sets lBreak.
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));
  // Ids run from say0003 to say0015, zero-padded to four digits, with one line per row starting at
  // row 1.
  for (int i = 0; i < 13; ++i) {
    std::string id = std::to_string(i + 3);
    id = "say" + std::string(4 - id.size(), '0') + id;
    w->W_CONTROL.push_back(kit::controls::text(id, i + 1, 4, kLines[i]));
  }
  w->W_CONTROL.push_back(
      kit::controls::button("but0002", 16, 4, 20, 16, texts::GETMG("Exit"), state, "iam", "esc"));
  return w;
}

}  // namespace chart
