/*
 * Checks that english(), keyedColumn(), engChi() and kitWordText() read pSysLang at the moment of
 * each call. It also checks that every kit word has a non-empty English text and a different
 * Chinese text. The fixture records pSysLang when it is constructed and puts it back in TearDown,
 * so later tests start with the language they expect.
 */
#include "common/language.h"

#include <gtest/gtest.h>

#include <string>

#include "common/app_state.h"
#include "platform/text/big5.h"

namespace common {
namespace {

using namespace kit::literals;

class LanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { common::app().pSysLang = savedLang_; }

 private:
  // Initialised when the fixture is built, which is before the test body changes pSysLang.
  std::string savedLang_ = common::app().pSysLang;
};

TEST_F(LanguageTest, EveryKindOfTextFollowsPSysLangAtTheCall) {
  struct Case {
    const char* lang;
    bool english;
    KeyedColumn keyed;
  };
  // Only the exact "ENG" and "CHI" pick a keyed column. A lowercase code, a trailing space or an
  // empty code gives kNone, and every code other than "ENG" gets the Chinese text.
  const Case cases[] = {
      {"ENG", true, KeyedColumn::kEnglish}, {"CHI", false, KeyedColumn::kChinese},
      {"eng", false, KeyedColumn::kNone},   {"ENG ", false, KeyedColumn::kNone},
      {"", false, KeyedColumn::kNone},      {"chi", false, KeyedColumn::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.lang + "\"");
    common::app().pSysLang = c.lang;
    EXPECT_EQ(english(), c.english);
    EXPECT_EQ(keyedColumn(), c.keyed);
    EXPECT_EQ(engChi("Close", "關閉"_b5), c.english ? "Close" : "關閉"_b5);
    EXPECT_EQ(kitWordText(kit::KitWord::kClose), c.english ? "Close" : "關閉"_b5);
  }
}

TEST_F(LanguageTest, KitWordsHaveATextInEachLanguage) {
  // Covers each KitWord value from 0 up to kFileOutputRefused by casting the index, and switches
  // the language twice per word.
  for (int i = 0; i <= static_cast<int>(kit::KitWord::kFileOutputRefused); ++i) {
    SCOPED_TRACE(i);
    const auto word = static_cast<kit::KitWord>(i);
    common::app().pSysLang = "ENG";
    const std::string english = kitWordText(word);
    common::app().pSysLang = "CHI";
    const std::string chinese = kitWordText(word);
    EXPECT_FALSE(english.empty());
    EXPECT_NE(chinese, english);
    EXPECT_NE(kit::big5ToUtf8(chinese).find_first_of("\xE4\xE5\xE6\xE7\xE8\xE9"), std::string::npos)
        << "no Chinese character in " << kit::big5ToUtf8(chinese);
    // A hot key marked in one language is marked in the other.
    EXPECT_EQ(english.find('^') == std::string::npos, chinese.find('^') == std::string::npos);
  }
}

}  // namespace
}  // namespace common
