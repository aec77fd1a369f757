/*
 * containsText finds a needle only at whole-character positions of double-byte text, folds the
 * case of Latin letters, full-width ones too, compares blanks exactly, and finds an empty needle
 * even in an empty text.
 */
#include "platform/text/text_match.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/big5.h"

namespace kit {
namespace {

using namespace kit::literals;

TEST(TextMatchTest, WholeCharactersAndLatinLettersWithoutCase) {
  struct Case {
    const char* name;
    std::string haystack;
    std::string needle;
    bool found;
  };
  // BlanksInsideMustMatch fails because the needle has two blanks where the haystack has one.
  const Case cases[] = {
      {"SmallLettersInCapitals", "HSBC HOLDINGS", "holdings", true},
      {"CapitalsInMixedCase", "Interim Profit up", "PROFIT", true},
      {"ChineseAsTyped", "騰訊控股"_b5, "控股"_b5, true},
      {"ChineseAmongLatin", "CKH 長和"_b5, "h 長"_b5, true},
      // A7 DA A4 48: the middle bytes DA A4 are another character, the last byte is "H".
      {"NotAcrossTwoCharacters", "我人"_b5, "琱"_b5, false},
      {"NotATrailByte", "我人"_b5, "h", false},
      {"FullWidthLettersFoldToo", "ＡＢＣ"_b5, "ｂ"_b5, true},
      {"BlanksInsideMustMatch", "Cheung Kong", "g  k", false},
      {"EmptyNeedleIsEverywhere", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(containsText(c.haystack, c.needle), c.found);
  }
}

}  // namespace
}  // namespace kit
