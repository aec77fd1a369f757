/*
 * Defines the row editor that the Top Interval browser opens. recordToVariables loads Percent2 and
 * StCode from the current row into the editor's values, and variablesToRecord writes them back.
 * build lays out the form and derives its primary key parts from those same values, in the shape
 * of the PRN6361 key, through percentKey and codeKey.
 */
#include "scans/top_interval/stm636e.h"

#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/window.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace scans::top_interval {
namespace {

// The key parts of PRN6361: the whole percentage descending, ten places wide, then the code.
std::string percentKey(const xbase::Value& percent) {
  // A value that is not a number is keyed as 0.
  return xbase::descendText(xbase::str(percent.isNumber() ? percent.number() : 0.0, 10, 0));
}

std::string codeKey(const xbase::Value& code) {
  return xbase::str(code.isNumber() ? code.number() : 0.0, 5, 0);
}

}  // namespace

Stm636e& STM636E() {
  return kit::screenObject<Stm636e>();
}

bool STM636EEXE(const std::string& state) {
  // The trailing arguments are passed on as they stand.
  return STM636E().EXE(state, 0, {}, {}, {}, "r", {});
}

void Stm636e::recordToVariables() {
  xbase::WorkArea* a = area();
  // With no work area nothing is loaded. variablesToRecord likewise reports success without
  // writing.
  if (a == nullptr) {
    return;
  }
  // Past the last row the fields read as blanks, which hold 0.
  auto number = [a](const char* name) {
    auto v = a->field(name);
    // A field that cannot be read, or is not a number, loads as 0.
    return xbase::Value(v.ok() && v->isNumber() ? v->number() : 0.0);
  };
  Percent2 = number("Percent2");
  StCode = number("StCode");
}

bool Stm636e::variablesToRecord() {
  xbase::WorkArea* a = area();
  if (a == nullptr) {
    return true;
  }
  for (const auto& [name, value] :
       {std::pair<const char*, const xbase::Value*>{"Percent2", &Percent2}, {"StCode", &StCode}}) {
    // Percent2 is written before StCode. A failure on StCode therefore leaves Percent2 already
    // replaced, and the error message is shown.
    if (xbase::Status s = a->replace(name, *value); !s.ok()) {
      kit::DBMSGERR(s.message());
      return false;
    }
  }
  return true;
}

std::unique_ptr<kit::Window> Stm636e::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{5, 0, 16, 79}, kit::WindowType::kForm, table());
  w->W_TITLE = "Edit PRN636";
  w->W_MENUHIDDEN = true;
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  addRecordMenu(
      *w, {"0212000570", "0212000571", "0212000572", "0212000573", "0212000574", "0212000575"});
  // These key parts recompute the index key from the edited values, so a changed percentage or
  // code gives a new key.
  w->W_PRIMARYKEY = {
      kit::KeyPart{"PERCENT2", [this] { return percentKey(Percent2); }, 'N', 10, "Percent2"},
      kit::KeyPart{"STCODE", [this] { return codeKey(StCode); }, 'N', 5, "StCode"}};
  auto state = stateBlock();
  const std::vector<std::string> buttonColours = {"W+/G", "N/G", "G+/G", "B/G", "W+/R", "G+/R"};
  // OK carries the "wri" action and Quit the "esc" action, and both use the same six colours.
  kit::Control ok = kit::controls::button("but0001", 3, 3, 5, 12, "O^K", state, "am", "wri");
  ok.message = "Save and exit";
  ok.colours = buttonColours;
  w->W_CONTROL.push_back(ok);
  kit::Control quit = kit::controls::button("but0002", 3, 16, 5, 25, "^Quit", state, "am", "esc");
  quit.message = "Exit without save";
  quit.colours = buttonColours;
  w->W_CONTROL.push_back(quit);
  return w;
}

}  // namespace scans::top_interval
