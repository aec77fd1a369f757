#include <gtest/gtest.h>

#include <string>

#include "download/generation_runs.h"
#include "platform/text/big5.h"

namespace download {
namespace {

using namespace kit::literals;

TEST(DeveloperRunsTest, TheTextHelpersOfTheDeveloperModule) {
  struct Case {
    const char* what;
    std::string text;
    std::string replaced;  // REPLACECHINESEFONTS
    std::string cut;       // CUTEXTRASPACE
  } cases[] = {
      {"empty", "", "", ""},
      {"blanks only", "   ", "   ", ""},
      {"runs of blanks and the ends", "  a   b c  ", "  a   b c  ", "a b c"},
      {"both words, the first of each replaced", "業績年度業績年度"_b5, "報告期度業績年度"_b5,
       "業績年度業績年度"_b5},
      {"one word alone", "全年業績 公告"_b5, "全年報告 公告"_b5, "全年業績 公告"_b5},
      {"a word found only where a character starts",
       // The trail byte of the first character and the lead byte of the next spell no word.
       "\xA4\xB7\x7E\xC1\x5A", "\xA4\xB7\x7E\xC1\x5A", "\xA4\xB7\x7E\xC1\x5A"},
      {"Chinese text between blanks", " 年度  報表 "_b5, " 期度  報表 "_b5, "年度 報表"_b5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(REPLACECHINESEFONTS(c.text), c.replaced) << c.what;
    EXPECT_EQ(CUTEXTRASPACE(c.text), c.cut) << c.what;
  }
  XSTM901();  // does nothing, and returns
}

}  // namespace
}  // namespace download
