/*
 * Checks the kit hooks that give fixed answers. Each switched-off action shows exactly one warning
 * box, and its text depends on pSysLang. The information hook shows nothing, and SETDEVELOP
 * reports off. The scripted session's UI records boxes and messages instead of showing them.
 */
#include "common/kit_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/app_state.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"

namespace common {
namespace {

using namespace kit::literals;

class KitHooksTest : public ::testing::Test {
 protected:
  testing_support::ScriptedSession<> session_;
  // ui_ is read from session_, so session_ must stay declared first, because members are
  // initialised in declaration order.
  kit::ScriptedUi* ui_ = session_.ui();
};

TEST_F(KitHooksTest, SwitchedOffActionsShowOneWarningInTheCurrentLanguage) {
  struct Hook {
    const char* name;
    void (*call)();
  };
  const Hook hooks[] = {{"DFHLP", DFHLP},
                        {"DFUSRHELP", DFUSRHELP},
                        {"TBPRNWIN", TBPRNWIN},
                        {"TBPRNLAB", TBPRNLAB},
                        {"TBFILESTAT", TBFILESTAT}};
  struct Lang {
    const char* code;
    std::string text;
  };
  // Only the exact code "ENG" gives the English text; lowercase "eng" gets the same Chinese text
  // as "CHI".
  const Lang langs[] = {
      {"ENG", "Function disable !"}, {"CHI", "沒有這個功能 !"_b5}, {"eng", "沒有這個功能 !"_b5}};
  for (const Hook& hook : hooks) {
    for (const Lang& lang : langs) {
      SCOPED_TRACE(std::string(hook.name) + " " + lang.code);
      app().pSysLang = lang.code;
      // Cleared before every call, so the size check counts only the box this hook showed.
      ui_->boxes.clear();
      hook.call();
      ASSERT_EQ(ui_->boxes.size(), 1u);
      EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kWarning);
      EXPECT_EQ(ui_->boxes[0].text, lang.text);
    }
  }
  // Across all fifteen calls (five hooks times three codes), nothing went to the message list.
  EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(KitHooksTest, InformationHookShowsNothing) {
  DFUSRINFO("Building index STMAST1");
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_TRUE(ui_->messages.empty());
}

TEST_F(KitHooksTest, DevelopModeIsOff) {
  // A second call gives the same answer, so the query does not toggle anything.
  EXPECT_FALSE(SETDEVELOP());
  EXPECT_FALSE(SETDEVELOP());
}

}  // namespace
}  // namespace common
