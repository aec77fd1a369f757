#include <gtest/gtest.h>

#include "platform/kit/context.h"
#include "platform/kit/form_edit.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/window.h"

namespace kit {
namespace {

// Three edit fields; field B offers a look-up on "Ada" that fills it and finishes the field.
class FieldActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = TBBRWNEW(GridRect{2, 2, 10, 40}, WindowType::kForm);
    for (const char* id : {"A", "B", "C"}) {
      Control c;
      c.kind = ControlKind::kEdit;
      c.id = id;
      c.variable = id;
      c.get = [this, id] { return values_[id[0] - 'A']; };
      c.set = [this, id](const xbase::Value& v) { values_[id[0] - 'A'] = v; };
      c.check = [this, id](int moment) {
        if (moment == 2 && Context::current().Act == "Ada") {
          lookedUpIn_ += id;
          if (std::string(id) == "B" && lookUpAccepted_) {
            values_[1] = xbase::Value(std::string("picked"));
            DBACT2KBD("ret");
          }
        }
        return true;
      };
      window_->W_CONTROL.push_back(c);
    }
  }

  std::unique_ptr<Window> window_;
  xbase::Value values_[3] = {std::string(), std::string(), std::string()};
  std::string lookedUpIn_;
  bool lookUpAccepted_ = true;
  Context context_;
  ContextScope scope_{context_};
};

TEST_F(FieldActionTest, AnAcceptedLookUpMovesTheEditToTheNextField) {
  FormEdit edit(
      *window_, [] { return true; }, "m");
  int focus = 1;  // in B
  focus = edit.fieldAction(focus, "Ada");
  EXPECT_EQ(focus, 2);
  EXPECT_EQ(values_[1].text(), "picked");
  // The posted move was the edit's own: nothing is left for the window's next wait.
  EXPECT_FALSE(Context::current().takeAction().has_value());
}

TEST_F(FieldActionTest, ALookUpLeftWithEscapeKeepsTheFocus) {
  lookUpAccepted_ = false;
  FormEdit edit(
      *window_, [] { return true; }, "m");
  EXPECT_EQ(edit.fieldAction(1, "Ada"), 1);
  EXPECT_EQ(lookedUpIn_, "B");
}

TEST_F(FieldActionTest, ScriptedEditFollowsTheLookUpToTheNextField) {
  Script script;
  ScriptScope scope(script);
  script.type("A", "x");  // the focus moves on to B
  script.act("Ada");      // B's look-up is accepted: the focus moves on to C
  script.act("Ada");      // so this one is C's
  script.act("wri");
  FormEdit edit(
      *window_, [] { return true; }, "m");
  int focus = edit.first();
  EXPECT_EQ(runScriptedEdit(script, edit, focus), std::optional<bool>(true));
  EXPECT_EQ(lookedUpIn_, "BC");
}

}  // namespace
}  // namespace kit
