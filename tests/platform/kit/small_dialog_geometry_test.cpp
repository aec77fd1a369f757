/*
 * Checks the geometry of small dialogs: centring a size on a reference, the window, prompt and
 * field rectangles of a one-line input dialog, and a text window sized from its text length.
 */
#include "platform/kit/small_dialog_geometry.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// Half the difference is truncated toward zero: (769-500)/2 = 134.5 gives 134, and (800-801)/2 =
// -0.5 gives 0 rather than -1.
TEST(SmallDialogGeometryTest, CenterPosTakesTheWholePartOfHalfTheDifference) {
  struct Case {
    const char* name;
    Size size;
    Size reference;
    Point expected;
  };
  const Case cases[] = {
      {"Even", {240, 180}, {1024, 768}, {392, 294}},
      {"OddDifferenceRoundsDown", {790, 500}, {1366, 769}, {288, 134}},
      {"LargerThanTheDesktop", {1600, 100}, {1024, 768}, {-288, 334}},
      {"LargerByOneStaysAtZero", {801, 601}, {800, 600}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(centerPos(c.size, c.reference), c.expected);
  }
}

// The window is 240 wide, or the asked width, grown to fit a margin of 12 on each side around the
// prompt, a gap of 6 and the field: 12+100+6+300+12 = 430; a field width of 0 fills what is left,
// 800-24 = 776.
TEST(SmallDialogGeometryTest, InputLineLayout) {
  struct Case {
    const char* name;
    int promptWidth;
    int fieldWidth;
    InputLineLayout expected;
    int windowWidth = 0;
  };
  const Case cases[] = {
      {"PlainEntry", 0, 0, {{240, 180}, {}, {{12, 80}, {216, 20}}}},
      {"ShortPromptKeepsTheWindow",
       60,
       0,
       {{240, 180}, {{12, 80}, {60, 20}}, {{78, 80}, {150, 20}}}},
      {"PromptAndWideFieldWidenIt",
       100,
       300,
       {{430, 180}, {{12, 80}, {100, 20}}, {{118, 80}, {300, 20}}}},
      {"WideFieldWithoutPrompt", 0, 400, {{424, 180}, {}, {{12, 80}, {400, 20}}}},
      {"AskedWidthTheFieldFills", 0, 0, {{800, 180}, {}, {{12, 80}, {776, 20}}}, 800},
      {"AskedWidthBelowTheLeast", 0, 0, {{100, 180}, {}, {{12, 80}, {76, 20}}}, 100},
      {"AskedWidthTooSmallForTheField", 0, 300, {{324, 180}, {}, {{12, 80}, {300, 20}}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputLineLayout layout = inputLineLayout(c.promptWidth, c.fieldWidth, c.windowWidth);
    EXPECT_EQ(layout.window, c.expected.window);
    EXPECT_EQ(layout.prompt, c.expected.prompt);
    EXPECT_EQ(layout.field, c.expected.field);
  }
}

TEST(SmallDialogGeometryTest, TextWindowIsTheTextLengthPlus600Wide) {
  TextWindowLayout layout = textWindowLayout(1000);
  EXPECT_EQ(layout.window, (Size{1600, 100}));
  EXPECT_EQ(layout.field, (Rect{{10, 10}, {1570, 50}}));
  EXPECT_EQ(textWindowLayout(0).window, (Size{600, 100}));
}

}  // namespace
}  // namespace kit
