/*
 * Builds the monitor level form: one parameter sMonLevel and a window of ten radio buttons bound
 * to it, level 9 at the top, beside a vertical line and the High and Low captions.
 */
#include "chart/window/chart_level_form.h"

#include "platform/kit/form_controls.h"
#include "texts/keyed_texts.h"

namespace chart {

using texts::GETMG;

ChartLevelForm& STM500G() {
  return kit::screenObject<ChartLevelForm>();
}

bool STM500GEXE(const std::string& state) {
  return STM500G().EXE(state.empty() ? "i" : state);
}

std::vector<kit::ParamForm::Param> ChartLevelForm::params() {
  return {{"MonLevel", &sMonLevel, xbase::Value(0.0)}};
}

std::unique_ptr<kit::Window> ChartLevelForm::build() {
  auto w = paramWindow(kit::GridRect{2, 22, 21, 53}, GETMG("Monitor Level"));
  auto state = stateBlock();
  std::vector<kit::Control>& cs = w->W_CONTROL;
  // A box whose right equals its column is a vertical line, here from row 2 to row 9, between High
  // on row 1 and Low on row 10.
  kit::Control line;
  line.kind = kit::ControlKind::kBox;
  line.id = "box0016";
  line.row = 2;
  line.col = 17;
  line.bottom = 9;
  line.right = 17;
  cs.push_back(std::move(line));
  cs.push_back(text("say0013", 1, 16, GETMG("High")));
  cs.push_back(text("say0014", 10, 16, GETMG("Low")));
  // Level n goes on row 10 - n: level 9 on row 1 as say0017, level 0 on row 10 as say0026.
  for (int level = 9; level >= 0; --level) {
    int row = 10 - level;
    cs.push_back(text("say00" + std::to_string(17 + 9 - level), row, 8, std::to_string(level)));
  }
  cs.push_back(okButton(GETMG("Ok"), 13, 3, 17, 11));
  cs.push_back(cancelButton(GETMG("Cancel"), 13, 16, 17, 24));
  // Each radio stores its level as a number into sMonLevel: level 9 is rdb0003 on row 1, level 0
  // is rdb0012 on row 10.
  for (int level = 9; level >= 0; --level) {
    int n = 3 + 9 - level;
    std::string id = n < 10 ? "rdb000" + std::to_string(n) : "rdb00" + std::to_string(n);
    cs.push_back(kit::controls::radio(id, 10 - level, 10, "", &sMonLevel,
                                      xbase::Value(static_cast<double>(level)), state));
  }
  return w;
}

}  // namespace chart
