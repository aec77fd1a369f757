/*
 * Checks transform, which turns a number, text, date, logical or tagged Value into the string a
 * picture asks for, against tables of exact expected output. The number tables cover thousands
 * separators, rounding half away from zero, where the sign goes, asterisks when a value does not
 * fit, and the @Z, @$, @B, @E, @C and @X functions. The text tables cover the template width,
 * upper-casing, @R insertion and @S cutting. Big5 double-byte characters must come out whole or as
 * a blank, never altered. Most tables go through a small helper that names the value and picture
 * when a row fails.
 */
#include "platform/xbase/picture.h"

#include <gtest/gtest.h>

#include <string>

namespace xbase {
namespace {

// One row: the value, the picture, and the full expected output including its leading blanks.
struct NumberCase {
  double n;
  const char* picture;
  const char* expected;
};

// Takes a pointer and a count so one helper serves tables of any length, and traces the value and
// picture so a failing row can be found.
void checkNumbers(const NumberCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const NumberCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.n << " with \"" << c.picture << "\"");
    EXPECT_EQ(transform(c.n, c.picture), c.expected);
  }
}

// With only digits and commas the output is exactly the template's width, and unused digit and
// separator positions turn into blanks. For example, 1234567 in the 15-position template gives 6
// blanks and then "1,234,567". Here '#' acts like '9'.
TEST(PictureTest, NumbersRightAlignedWithThousandsSeparators) {
  const NumberCase kCases[] = {
      {1234567, "999,999,999,999", "      1,234,567"},
      {0, "999,999,999,999", "              0"},
      {999, "999,999,999,999", "            999"},
      {1000, "999,999,999,999", "          1,000"},
      {999999999999, "999,999,999,999", "999,999,999,999"},
      {12345678901, "99,999,999,999", "12,345,678,901"},
      {123, "99,999,999,999", "           123"},
      {1234, "9,999", "1,234"},
      {999, "9,999", "  999"},
      {1234.567, "9,999.99", "1,234.57"},
      {1234, "#,###", "1,234"},
      {42, "99999", "   42"},
      {0, "9999", "   0"},
      {0, "99999999", "       0"},
  };
  checkNumbers(kCases, std::size(kCases));
}

// Values round to the decimals the template shows, so 2.675 gives 2.68 and 99.996 carries into
// "100.00". A '%' is copied as it stands, and ".99" has no position for a leading zero.
TEST(PictureTest, NumbersRoundedToTheDecimalsShown) {
  const NumberCase kCases[] = {
      {2.675, "999.99", "  2.68"},   {0, "999.999", "  0.000"},           {0.5, "999.99", "  0.50"},
      {0.5, "9,999.99", "    0.50"}, {12.3456, "9999.9999", "  12.3456"}, {0.5, ".99", ".50"},
      {99.996, "999.99", "100.00"},  {1234.5, "99999", " 1235"},          {45, "999%", " 45%"},
  };
  checkNumbers(kCases, std::size(kCases));
}

// The sign takes the position just left of the first digit, even a separator position left blank.
// A value that rounds to zero shows no sign.
TEST(PictureTest, NegativeNumbersShowTheSignBeforeTheFirstDigit) {
  const NumberCase kCases[] = {
      {-12.5, "999.99", "-12.50"},
      {-0.5, "999.99", " -0.50"},
      {-1234, "99,999", "-1,234"},
      {-123, "9,999", " -123"},  // the blank separator position takes the sign
      {-1234567, "999,999,999,999", "     -1,234,567"},
      {-0.004, "9,999.99", "    0.00"},  // shows as zero: no sign
      {-0.4, "999", "  0"},
  };
  checkNumbers(kCases, std::size(kCases));
}

// On overflow every digit position becomes '*' while commas and the point stay. A minus sign needs
// a position too. The fit is judged after rounding, so 9999.995 becomes 10000.00 and does not fit.
TEST(PictureTest, NumbersThatDoNotFitShowAsterisksInTheDigitPositions) {
  const NumberCase kCases[] = {
      {1000000, "999,999", "***,***"},
      {1e15, "999,999,999,999", "***,***,***,***"},
      {12345, "9,999", "*,***"},
      {-1234, "9,999", "*,***"},  // no position left for the sign
      {-123, "999", "***"},
      {-123.4, "999.99", "***.**"},
      {9999.995, "9,999.99", "*,***.**"},  // fits only before rounding
      {1.5, ".99", ".**"},
      {-0.5, ".99", ".**"},
      {1e300, "999", "***"},
  };
  checkNumbers(kCases, std::size(kCases));
}

// Only a value equal to zero, -0.0 included, is blanked over the template width. A value that only
// rounds to zero, like 0.0004, still shows its digits. The lower-case z works the same way.
TEST(PictureTest, ZeroFunctionBlanksAZeroInTheTemplateWidth) {
  const NumberCase kCases[] = {
      {0, "@Z 999,999", "       "},
      {1234, "@Z 999,999", "  1,234"},
      {0, "@Z 999,999,999,999", "               "},
      {0, "@Z 9999.99", "       "},
      {0.0004, "@Z 999.999", "  0.000"},  // not zero, only shown as zero
      {0.4, "@Z 999", "  0"},
      {-0.4, "@Z 999", "  0"},  // no sign on a zero shown
      {0.01, "@Z 99999.99", "    0.01"},
      {0.49, "@Z 99999.99", "    0.49"},
      {0.0005, "@Z 999.999", "  0.001"},
      {-0.0, "@Z 999", "   "},
      {-5, "@Z 999", " -5"},
      {0, "@z 99", "  "},
  };
  checkNumbers(kCases, std::size(kCases));
}

// The "$" goes just left of the first digit, with the minus left of it. When no position is free
// the "$" is dropped rather than overflowing. Asterisks appear only when the digits themselves do
// not fit.
TEST(PictureTest, DollarFunctionPutsADollarSignJustLeftOfTheNumber) {
  const NumberCase kCases[] = {
      {1234567, "@$ 999,999,999,999", "     $1,234,567"},
      {123456789, "@$ 99,999,999,999", "  $123,456,789"},
      {0, "@$ 99,999,999,999", "            $0"},
      {1.5, "@$ 999.999", " $1.500"},
      {-1.5, "@$ 999.999", "-$1.500"},
      {-1234, "@$ 999,999,999,999", "        -$1,234"},
      {999999999999, "@$ 999,999,999,999", "999,999,999,999"},  // no room: no "$"
      {-12.5, "@$ 999.999", "-12.500"},
      {1e15, "@$ 999,999,999,999", "***,***,***,***"},
  };
  checkNumbers(kCases, std::size(kCases));
}

// @B left-aligns, @E swaps the comma and the point, @C adds " CR" to positive values but not to
// zero, and @X shows negatives with " DB" instead of the minus. In "-1234 @X 9,999" the freed sign
// position lets "1,234 DB" fit.
TEST(PictureTest, OtherNumberFunctions) {
  const NumberCase kCases[] = {
      {12, "@B 999", "12 "},
      {1.5, "@B 9,999.99", "1.50    "},
      {1234.5, "@E 9,999.99", "1.234,50"},
      {12, "@C 999", " 12 CR"},
      {0, "@C 999", "  0"},
      {-12, "@C 999", "-12"},
      {-12, "@X 999", " 12 DB"},
      {12, "@X 999", " 12"},
      {-1234, "@X 9,999", "1,234 DB"},  // the sign gives way to DB
      {0, "@ZB 999", "   "},
  };
  checkNumbers(kCases, std::size(kCases));
}

// With no template, a whole number takes 10 positions and 1/3 takes 13 with two decimals.
// Functions such as @$ and @Z still apply over that width.
TEST(PictureTest, NumbersWithoutATemplate) {
  const NumberCase kCases[] = {
      {42, "", "        42"},
      {-42, "@$", "      -$42"},
      {1.0 / 3, "", "         0.33"},
      {0, "@Z", "          "},
  };
  checkNumbers(kCases, std::size(kCases));
}

struct TextCase {
  const char* text;
  const char* picture;
  const char* expected;
};

// Wrapping the text in string_view selects the text overload of transform.
void checkTexts(const TextCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const TextCase& c = cases[i];
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" with \"" << c.picture << "\"");
    EXPECT_EQ(transform(std::string_view(c.text), c.picture), c.expected);
  }
}

// The template width pads or cuts the text, and '9' passes any byte. A literal template character
// replaces the byte at its position, so "abcd" with "XX-XX" loses 'c'. With @R the literal is
// inserted instead. A width given by @S wins over the template width.
TEST(PictureTest, TextsTakeTheTemplateWidth) {
  const TextCase kCases[] = {
      {"ab", "XXXX", "ab  "},
      {"abcd", "XX", "ab"},
      {"ab", "xxxx", "ab  "},
      {"", "XXX", "   "},
      {"Ab1", "999", "Ab1"},
      {"abc", "", "abc"},
      {"09:30", "xx:xx", "09:30"},
      {"abcd", "XX-XX", "ab-d "},     // a template character stands in place of a byte
      {"abcd", "@R XX-XX", "ab-cd"},  // ... or is inserted with R
      {"abcdefgh", "@S5", "abcde"},
      {"ab", "@S5", "ab"},
      {"abcdefgh", "@S3 XXXXXX", "abc"},
  };
  checkTexts(kCases, std::size(kCases));
}

// '!' upper-cases the byte at its position and @! upper-cases the whole text. When both a function
// and a template are given, both apply and the template sets the width.
TEST(PictureTest, UpperCaseFunctionsAndTemplates) {
  const TextCase kCases[] = {
      {"abc", "!", "A"},      {"", "!", " "},
      {"ab", "!!!", "AB "},   {"ab", "!X", "Ab"},
      {"abc", "@!", "ABC"},   {"aBc 1x-z", "@!", "ABC 1X-Z"},
      {"abc", "@! XX", "AB"}, {"09:3a", "@K !!!!!", "09:3A"},
  };
  checkTexts(kCases, std::size(kCases));
}

// Big5 characters: two whose trail byte is the ASCII code of "a", and two ordinary ones.
const std::string kTrailA1 = "\xa4\x61";
const std::string kTrailA2 = "\xb0\x61";
const std::string kZhong = "\xa4\xa4";
const std::string kWen = "\xa4\xe5";

// A double-byte character that does not fit the positions left becomes a blank, and its trail byte
// is never upper-cased even when it equals 'a'. In "X-XX" the literal '-' falls on the character's
// second byte, so the character is blanked. With @R the character moves on to the next positions
// instead. A lone byte from 0x80 up is left unchanged.
TEST(PictureTest, Big5CharactersAreNeverChangedOrSplit) {
  struct Case {
    std::string text;
    const char* picture;
    std::string expected;
  };
  const Case kCases[] = {
      {kTrailA1 + "b", "!!!!", kTrailA1 + "B "},
      {kTrailA1 + kTrailA2 + "x", "@!", kTrailA1 + kTrailA2 + "X"},
      {"x" + kTrailA1, "@! XXX", "X" + kTrailA1},
      {kTrailA1, "!", " "},
      {"a" + kZhong + kWen, "XXX", "a" + kZhong},
      {"a" + kZhong + kWen, "XX", "a "},
      {kZhong + kWen, "X-XX", " -" + kWen},
      {kZhong + kWen, "@R X-XX", " -" + kZhong},
      {"ab" + kZhong, "@S3", "ab "},
      {"ab" + kZhong, "@S4", "ab" + kZhong},
      // 0x80 begins no Big5 character, so the letter after it is a letter.
      {std::string("\x80") + "a", "@!", std::string("\x80") + "A"},
      {"\xe9", "!", "\xe9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "picture \"" << c.picture << "\"");
    EXPECT_EQ(transform(c.text, c.picture), c.expected);
  }
}

// Dates always come out as day/month/four-digit year, whatever digits or letters the picture uses,
// even "99/99/99". A text template only pads the result. An empty Date keeps its separators and
// blanks the digits.
TEST(PictureTest, DatesShowInTheSystemDateForm) {
  struct Case {
    Date d;
    const char* picture;
    const char* expected;
  };
  const Case kCases[] = {
      {Date::fromYmd(2024, 2, 29), "99/99/9999", "29/02/2024"},
      {Date::fromYmd(2019, 3, 5), "DD/MM/YYYY", "05/03/2019"},
      {Date::fromYmd(2019, 3, 5), "", "05/03/2019"},
      {Date::fromYmd(2019, 3, 5), "@D", "05/03/2019"},
      {Date::fromYmd(2019, 3, 5), "@E", "05/03/2019"},
      {Date::fromYmd(2019, 3, 5), "XXXXXXXXXXXX", "05/03/2019  "},
      {Date::fromYmd(2019, 3, 5), "99/99/99", "05/03/2019"},
      {Date(), "99/99/9999", "  /  /    "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.expected << " with \"" << c.picture << "\"");
    EXPECT_EQ(transform(c.d, c.picture), c.expected);
  }
}

// A tagged Value formats by the type it holds. A logical shows "T"/"F" with no template or with
// 'L', shows 'Y'/'N' with 'Y', and "YN" pads the result to width 2.
TEST(PictureTest, ValuesDispatchOnTheirType) {
  EXPECT_EQ(transform(Value("abc"), "@!"), "ABC");
  EXPECT_EQ(transform(Value(1234.0), "9,999"), "1,234");
  EXPECT_EQ(transform(Value(Date::fromYmd(2024, 2, 29)), "99/99/9999"), "29/02/2024");
  EXPECT_EQ(transform(Value(true), "Y"), "Y");
  EXPECT_EQ(transform(Value(false), "YN"), "N ");
  EXPECT_EQ(transform(Value(true), ""), "T");
  EXPECT_EQ(transform(Value(false), "L"), "F");
}

// A string literal reaches the text form and is not converted to bool, and an int reaches the
// number form.
TEST(PictureTest, OverloadsPickTheArgumentsType) {
  EXPECT_EQ(transform(0, "999"), "  0");
  EXPECT_EQ(transform(7, "@B 99"), "7 ");
  EXPECT_EQ(transform(true, "Y"), "Y");
  EXPECT_EQ(transform("abc", "!"), "A");
  EXPECT_EQ(transform(std::string("abc"), "!!"), "AB");
}

}  // namespace
}  // namespace xbase
