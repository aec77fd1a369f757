#include "platform/kit/param_form.h"

#include <gtest/gtest.h>

#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form_fixture.h"
#include "platform/kit/test_driver.h"
#include "scripted_session.h"

namespace kit {
namespace {

using xbase::Date;

class ParamFormTest : public ::testing::Test {
 protected:
  // The caller's PRIVATE parameters, as a process declares them.
  xbase::Value xFmDate{Date::fromText("02/01/2024")};
  xbase::Value xToDate{Date::fromText("05/01/2024")};
  xbase::Value xLimit{5};
  xbase::Value xRet{false};
  PrivateScope privates_{
      {"xFmDate", &xFmDate}, {"xToDate", &xToDate}, {"xLimit", &xLimit}, {"xRet", &xRet}};

  Context context_;
  ContextScope scope_{context_};
  testing_support::ScriptedSession<> session_;
  TestDriver driver_;
  RangeForm form_;
};

TEST_F(ParamFormTest, ConfirmCopiesEveryParameterBack) {
  driver_.script.type("sToDate", "31/01/2024");
  driver_.script.act("wri");
  EXPECT_TRUE(form_.EXE("a"));
  // The edit started from the caller's dates and the form's own default limit (the first
  // snapshot is the window being shown, the second the redisplay before the edit).
  ASSERT_GE(driver_.script.snapshots.size(), 2u);
  EXPECT_EQ(driver_.script.snapshots[1].control("sFmDate"), "02/01/2024");
  EXPECT_EQ(driver_.script.snapshots[1].control("sLimit"), "  20");
  EXPECT_TRUE(xRet.logical());
  EXPECT_EQ(xFmDate, xbase::Value(Date::fromText("02/01/2024")));
  EXPECT_EQ(xToDate, xbase::Value(Date::fromText("31/01/2024")));
  EXPECT_EQ(xLimit, xbase::Value(20));  // from the form's default, not the caller's
  EXPECT_EQ(form_.cState, "i");
}

TEST_F(ParamFormTest, CancelLeavesTheCallerUntouched) {
  driver_.script.type("sToDate", "31/01/2024");
  driver_.script.type("sLimit", "7");
  driver_.script.act("esc");
  EXPECT_TRUE(form_.EXE("a"));
  EXPECT_FALSE(xRet.logical());
  EXPECT_EQ(xToDate, xbase::Value(Date::fromText("05/01/2024")));
  EXPECT_EQ(xLimit, xbase::Value(5));
  EXPECT_EQ(form_.cState, "i");
}

TEST_F(ParamFormTest, RefusedFieldCheckKeepsTheFormOpen) {
  xToDate = Date();
  driver_.script.act("wri");           // refused at the confirm (moment 3)
  driver_.script.type("sToDate", "");  // refused when left (moment 2)
  driver_.script.type("sToDate", "31/01/2024");
  driver_.script.act("wri");
  EXPECT_TRUE(form_.EXE("a"));
  EXPECT_EQ(driver_.script.refusals, (std::vector<std::string>{"confirm", "sToDate:2"}));
  ScriptedUi& ui = *session_.ui();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].kind, BoxKind::kError);
  EXPECT_EQ(ui.boxes[1].text, "Cannot Empty ! ");
  EXPECT_TRUE(xRet.logical());
  EXPECT_EQ(xToDate, xbase::Value(Date::fromText("31/01/2024")));
}

// A date field holds a text that is no real day: the field is refused with the kit's error box
// before its own check runs, and the variable keeps its date; digits alone fill the template.
TEST_F(ParamFormTest, DateThatIsNoRealDayIsRefusedAndTheVariableKept) {
  driver_.script.type("sToDate", "31/02/2024");
  driver_.script.type("sToDate", "290220245");
  driver_.script.type("sToDate", "29022024");
  driver_.script.act("wri");
  EXPECT_TRUE(form_.EXE("a"));
  EXPECT_EQ(driver_.script.refusals, (std::vector<std::string>{"sToDate:2", "sToDate:2"}));
  ScriptedUi& ui = *session_.ui();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].kind, BoxKind::kError);
  EXPECT_EQ(driver_.script.snapshots.at(2).control("sToDate"), "05/01/2024");  // kept
  EXPECT_EQ(xToDate, xbase::Value(Date::fromYmd(2024, 2, 29)));
}

TEST_F(ParamFormTest, ButtonsPostTheirActionsInTheirStates) {
  Window& w = form_.ACT();
  Control* ok = w.control("but0001");
  Control* cancel = w.control("but0002");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  form_.cState = "i";
  EXPECT_FALSE(ok->isActive());
  EXPECT_TRUE(cancel->isActive());
  form_.cState = "a";
  EXPECT_TRUE(ok->isActive());
  ok->run();
  cancel->run();
  EXPECT_EQ(context_.takeAction(), "wri");
  EXPECT_EQ(context_.takeAction(), "esc");
  EXPECT_FALSE(w.menuItem("Z1") == nullptr || w.menuItem("Z2") == nullptr);
  EXPECT_TRUE(w.W_MENUHIDDEN);
}

TEST(PrivateScopeTest, InnerDeclarationsHideOuterOnesUntilTheyEnd) {
  xbase::Value outer{1};
  xbase::Value inner{2};
  EXPECT_EQ(PrivateScope::find("xCount"), nullptr);
  PrivateScope a{{"xCount", &outer}};
  {
    PrivateScope b{{"XCOUNT", &inner}};
    EXPECT_EQ(PrivateScope::find("xcount"), &inner);
  }
  EXPECT_EQ(PrivateScope::find("xCount"), &outer);
}

}  // namespace
}  // namespace kit
