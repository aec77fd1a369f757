// Questions answer with their preset when no person chooses: the headless sink of unattended
// runs, and the scripted sink when the script presses Enter or has no answer left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/headless_ui.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/scripted_ui.h"

namespace kit {
namespace {

struct Question {
  const char* name;
  std::function<int()> ask;  // the answer as a button number (yes/no: 1 yes, 2 no)
  int preset;                // the button the caller presets (0: none)
  int withoutPreset;         // what a sink without a person answers
};

std::vector<Question> questions() {
  auto yesNo = [](bool preset) {
    return [preset] { return DFYESNO("Confirm RECORD deletion !", preset) ? 1 : 2; };
  };
  auto alert = [](int preset) {
    return [preset] { return DFALERT("File X in use, retry ?", {"Yes", "NO"}, preset); };
  };
  return {{"YesNoPresetNo", yesNo(false), 2, 2},
          {"YesNoPresetYes", yesNo(true), 1, 1},
          {"AlertWithoutPresetStops", alert(0), 0, 2},
          {"AlertPresetFirst", alert(1), 1, 1}};
}

TEST(QuestionPresetTest, HeadlessSinkTakesThePreset) {
  std::vector<std::string> logged;
  auto previous = setUi(
      std::make_unique<HeadlessUi>([&logged](const std::string& text) { logged.push_back(text); }));
  for (const Question& q : questions()) {
    SCOPED_TRACE(q.name);
    EXPECT_EQ(q.ask(), q.withoutPreset);
  }
  setUi(std::move(previous));
  EXPECT_EQ(logged.size(), questions().size());
}

TEST(QuestionPresetTest, ScriptedEnterAndAnEmptyScriptTakeThePreset) {
  auto owned = std::make_unique<ScriptedUi>();
  ScriptedUi* ui = owned.get();
  auto previous = setUi(std::move(owned));
  for (const Question& q : questions()) {
    SCOPED_TRACE(q.name);
    ui->answerBoxes({ScriptedUi::kEnter});
    EXPECT_EQ(q.ask(), q.preset > 0 ? q.preset : 1);  // Enter without a preset: the first
    EXPECT_EQ(q.ask(), q.withoutPreset);              // nothing scripted
    EXPECT_EQ(ui->boxes.back().preset, q.preset);
  }
  setUi(std::move(previous));
}

}  // namespace
}  // namespace kit
