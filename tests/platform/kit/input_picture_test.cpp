/*
 * Table-driven checks of the input-picture helpers. parseInputPicture splits a picture into its
 * "@" function letters and its template. applyInputPicture uses that parse to capitalise and cut
 * typed text. clearsOfferedText decides which keys wipe a value shown on entry, and
 * numberFitsPicture and typedDate judge typed numbers and dates against a template. Each case runs
 * under SCOPED_TRACE, so a failing row names itself.
 */
#include "platform/kit/input_picture.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/text/big5.h"

namespace kit {
namespace {

using namespace kit::literals;

// Function letters follow "@" up to a blank, and the rest is the template. "@!K" has no blank, so
// its mask stays empty, and "@k" shows that the lower-case letter counts as K.
TEST(InputPictureTest, ParsesFunctionsAndTemplate) {
  struct Case {
    const char* name;
    std::string picture;
    bool clears;
    bool allCapitals;
    std::string mask;
  };
  // ClearAndTemplate shows that the blank after the functions is dropped, so the mask is the forty
  // "!" alone, the same as TemplateOnly.
  const Case cases[] = {
      {"Empty", "", false, false, ""},
      {"TemplateOnly", std::string(40, '!'), false, false, std::string(40, '!')},
      {"ClearAndTemplate", "@K " + std::string(40, '!'), true, false, std::string(40, '!')},
      {"FunctionsOnly", "@!K", true, true, ""},
      {"LowerCaseFunction", "@k XXX", true, false, "XXX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputPicture p = parseInputPicture(c.picture);
    EXPECT_EQ(p.clearsOnFirstKey, c.clears);
    EXPECT_EQ(p.allCapitals, c.allCapitals);
    EXPECT_EQ(p.mask, c.mask);
  }
}

// Each "!" position upper-cases the byte typed there, and the template's length caps the result. A
// "!" function with no template capitalises the whole text and sets no width.
TEST(InputPictureTest, AppliesCapitalsAndTheTemplateWidth) {
  // "大" is A4 6A in Big5: its second byte is the letter "j".
  struct Case {
    const char* name;
    std::string picture;
    std::string typed;
    std::string expected;
  };
  // DoubleByteNeverSplit: "a大" is three bytes but the template has two, so the pair that would
  // straddle the end is dropped whole, leaving "A". With "!!!" the pair fills positions 2 and 3
  // and only "b" is cut.
  const Case cases[] = {
      {"Capitals", std::string(40, '!'), "abc 1z", "ABC 1Z"},
      {"CutToTheTemplate", "!!!", "abcd", "ABC"},
      {"CapitalsOnlyAtBangPositions", "X!X", "abc", "aBc"},
      {"WholeTextFunction", "@!", "abc def", "ABC DEF"},
      {"NoPictureLeavesTheText", "", "abc", "abc"},
      {"TrailByteUntouched", "!!!!", "x大y"_b5, "X大Y"_b5},
      {"DoubleByteNeverSplit", "!!", "a大"_b5, "A"},
      {"DoubleByteFitsExactly", "!!!", "a大b"_b5, "A大"_b5},
      {"ClearFunctionKeepsTheTemplate", "@K !!", "abc", "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(applyInputPicture(parseInputPicture(c.picture), c.typed), c.expected);
  }
}

// Printing keys, Big5 lead bytes, backspace and delete clear the offered value. Cursor moves,
// Enter, Esc, Tab, Ins and the function key given as a negative code leave it.
TEST(InputPictureTest, OnlyEditingKeysClearTheOfferedText) {
  struct Case {
    const char* name;
    int key;
    bool clears;
  };
  const Case cases[] = {
      {"Letter", 'x', true},  {"Blank", ' ', true}, {"Big5Byte", 0xA4, true},
      {"Backspace", 8, true}, {"Del", 7, true},     {"Left", 19, false},
      {"Right", 4, false},    {"Home", 1, false},   {"End", 6, false},
      {"Up", 5, false},       {"Down", 24, false},  {"PageUp", 18, false},
      {"PageDown", 3, false}, {"Enter", 13, false}, {"Esc", 27, false},
      {"Tab", 9, false},      {"Ins", 22, false},   {"F2", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clearsOfferedText(c.key), c.clears);
  }
}

// Typed digits must fit the template's digit places on each side of its point. A leading minus
// uses one place, so "-12" fits "999" but "-123" does not; a second minus, a trailing one or a
// letter fails.
TEST(InputPictureTest, NumbersFitTheDigitPositionsOfTheTemplate) {
  struct Case {
    const char* picture;
    const char* typed;
    bool fits;
  };
  // Traced for "99.99": two integer and two decimal places, so "12.345" has one decimal too many
  // and "123" one integer too many. "12." with nothing after the point still fits.
  const Case cases[] = {
      {"999", "123", true},
      {"999", "1234", false},
      {"999", "  5", true},
      {"999", "1.5", false},
      {"999", "-12", true},
      {"999", "-123", false},
      {"999", "--1", false},
      {"999", "1-", false},
      {"999", "1a", false},
      {"999", "", true},
      {"999", "-", true},
      {"99.99", "12.34", true},
      {"99.99", "12.345", false},
      {"99.99", "123", false},
      {"99.99", "1.2.", false},
      {"99.99", "12.", true},
      {"9,999.99", "1,234.5", true},
      {"9,999.99", "12345", false},
      {"@Z 999", "999", true},
      {"@Z 999", "1000", false},
      {"@Z", "123456789012", true},
      {"###", "123", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " / " + c.typed);
    EXPECT_EQ(numberFitsPicture(c.picture, c.typed), c.fits);
  }
}

// A date typed into its template: digits alone fill the template, slashes may be typed, the
// year takes exactly its positions; only blanks and slashes are the empty date, and anything
// that is no real day is nothing.
TEST(InputPictureTest, TypedDatesHeldToTheirTemplate) {
  using xbase::Date;
  struct Case {
    const char* picture;
    const char* typed;
    std::optional<Date> date;
  };
  // Day comes before month: "01/03/2024" is 1 March. Nine digits overflow the eight places and
  // seven leave the year short. A half-typed year "20  " is nothing rather than the empty date.
  // With "99/99/99", "150319" reads as 2019.
  const Case cases[] = {
      {"99/99/9999", "01032024", Date::fromYmd(2024, 3, 1)},
      {"99/99/9999", "01/03/2024", Date::fromYmd(2024, 3, 1)},
      {"", "01/03/2024", Date::fromYmd(2024, 3, 1)},
      {"99/99/9999", " 1/ 3/2024", Date::fromYmd(2024, 3, 1)},
      {"99/99/9999", "  /  /    ", Date()},
      {"99/99/9999", "", Date()},
      {"99/99/9999", "010120256", std::nullopt},
      {"99/99/9999", "0101202", std::nullopt},
      {"99/99/9999", "31/02/2025", std::nullopt},
      {"99/99/9999", "31022025", std::nullopt},
      {"99/99/9999", "01/03/20  ", std::nullopt},
      {"99/99/9999", "01/13/2024", std::nullopt},
      {"99/99/9999", "ab/03/2024", std::nullopt},
      {"99/99/99", "150319", Date::fromYmd(2019, 3, 15)},
      {"99/99/99", "15/03/2019", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " / " + c.typed);
    EXPECT_EQ(typedDate(c.picture, c.typed), c.date);
  }
}

}  // namespace
}  // namespace kit
