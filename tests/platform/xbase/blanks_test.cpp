#include "platform/xbase/blanks.h"

#include <gtest/gtest.h>

#include <string>

namespace xbase {
namespace {

// Only spaces are blanks, on either side, whatever runs of them a field's padding leaves.
TEST(BlanksTest, TrimmingTakesSpacesOffBothEndsOnly) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const Case kCases[] = {
      {"", ""},
      {" ", ""},
      {std::string(8, ' '), ""},
      {std::string(17, ' '), ""},
      {"a", "a"},
      {"  a  ", "a"},
      {"1,000-10.25" + std::string(29, ' '), "1,000-10.25"},
      {std::string(9, ' ') + "a b" + std::string(7, ' '), "a b"},
      {"a" + std::string(7, ' ') + "b" + std::string(8, ' '), "a" + std::string(7, ' ') + "b"},
      {"\tx\t", "\tx\t"},
      {" \xA4\x40 ", "\xA4\x40"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE("[" + c.text + "]");
    EXPECT_EQ(trimmedView(c.text), c.trimmed);
    EXPECT_EQ(allTrim(c.text), c.trimmed);
  }
}

}  // namespace
}  // namespace xbase
