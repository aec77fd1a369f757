#include "common/small_dialogs.h"

#include <gtest/gtest.h>

#include "common/app_state.h"
#include "platform/kit/context.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"

namespace common {
namespace {

using namespace kit::literals;

class SmallDialogsTest : public ::testing::Test {
 protected:
  kit::Context context_;
  kit::ContextScope scope_{context_};
  testing_support::ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
};

TEST_F(SmallDialogsTest, GetongetPassesTheValueThroughWithoutAltDown) {
  for (const char* act : {"", "esc", "ret", "ada", "Ada ", "Adb"}) {
    SCOPED_TRACE(act);
    context_.Act = act;
    EXPECT_EQ(GETONGET("  abc  "), "  abc  ");
  }
  EXPECT_TRUE(ui_->inputs.empty());
  EXPECT_FALSE(context_.takeAction());
}

TEST_F(SmallDialogsTest, GetongetOffersTheTrimmedValueInA36CharacterEntry) {
  context_.Act = "Ada";
  struct Case {
    const char* language;
    std::string title;
  };
  for (const Case& c : {Case{"ENG", "Please Input"}, Case{"CHI", "請輸入"_b5}}) {
    SCOPED_TRACE(c.language);
    app().pSysLang = c.language;
    ui_->inputs.clear();
    GETONGET("  abc  ");
    ASSERT_EQ(ui_->inputs.size(), 1u);
    EXPECT_EQ(ui_->inputs[0].title, c.title);
    EXPECT_EQ(ui_->inputs[0].value, "abc");
    EXPECT_EQ(ui_->inputs[0].maxLength, 36);
    EXPECT_EQ(ui_->inputs[0].prompt, "");
    EXPECT_EQ(ui_->inputs[0].picture, "");
  }
}

TEST_F(SmallDialogsTest, GetongetEnterGivesTheTypedTextAndPostsRet) {
  context_.Act = "Ada";
  ui_->answerInputs({"長江 "_b5});
  EXPECT_EQ(GETONGET("  abc  "), "長江 "_b5);
  EXPECT_EQ(context_.takeAction(), "ret");
  EXPECT_FALSE(context_.takeAction());
}

TEST_F(SmallDialogsTest, GetongetEscGivesTheValueBackWithItsBlanks) {
  context_.Act = "Ada";
  ui_->answerInputs({std::nullopt});
  EXPECT_EQ(GETONGET("  abc  "), "  abc  ");
  EXPECT_FALSE(context_.takeAction());
}

// The close button is not scriptable in the scripted sink: a sink that answers it.
class ClosingUi : public kit::ScriptedUi {
 public:
  InputAnswer inputLineAnswer(const InputRequest& request) override {
    inputs.push_back(request);
    return {InputAnswer::Ending::kClose, request.value};
  }
};

TEST(SmallDialogsCloseTest, GetongetCloseButtonGivesTheTrimmedValue) {
  kit::Context context;
  kit::ContextScope scope(context);
  testing_support::ScriptedSession<ClosingUi> session;
  context.Act = "Ada";
  EXPECT_EQ(GETONGET("  abc  "), "abc");
  EXPECT_FALSE(context.takeAction());
}

TEST_F(SmallDialogsTest, Graprompt2ShowsTheTextUnderItsTitle) {
  struct Case {
    const char* language;
    std::string title;
  };
  const std::string text(1000, 'x');
  for (const Case& c : {Case{"ENG", "Prompt "}, Case{"CHI", "提示 "_b5}}) {
    SCOPED_TRACE(c.language);
    app().pSysLang = c.language;
    ui_->texts.clear();
    GRAPROMPT2(text);
    ASSERT_EQ(ui_->texts.size(), 1u);
    EXPECT_EQ(ui_->texts[0].first, c.title);
    EXPECT_EQ(ui_->texts[0].second, text);
  }
}

}  // namespace
}  // namespace common
