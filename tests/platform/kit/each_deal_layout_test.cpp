/*
 * Checks three layout helpers: the dialog font built from a point offset, the browse rectangle
 * taken from a dialog size, and the count of whole rows that fit a height.
 */
#include "platform/kit/each_deal_layout.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(EachDealLayoutTest, FontIsNinePointCourierNewPlusTheOffset) {
  struct Case {
    int offset;
    int points;
    const char* name;
  };
  // Points are nine plus the offset, so -4 gives 5 and 4 gives 13, and name() joins points and
  // face with a dot.
  for (const Case& c :
       {Case{-4, 5, "5.Courier New"}, Case{0, 9, "9.Courier New"}, Case{4, 13, "13.Courier New"}}) {
    SCOPED_TRACE(c.offset);
    CompoundFont font = stdDialogFont(c.offset);
    EXPECT_EQ(font.points, c.points);
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.name(), c.name);
  }
}

TEST(EachDealLayoutTest, BrowseLeavesAStripAlongTheTop) {
  EXPECT_EQ(dealBrowseRect(kStdDialogSize), (Rect{{0, 0}, {790, 476}}));
  // A dialog too short for the strip gets a browse of zero height, never a negative one.
  EXPECT_EQ(dealBrowseRect({300, 10}).size, (Size{300, 0}));
}

TEST(EachDealLayoutTest, PageSizeIsTheWholeRowsThatFit) {
  // The second argument is taken off the height and the rest divided by the row height, rounding
  // down: 452 / 20 gives 22, 439 / 20 gives 21.
  EXPECT_EQ(visibleRowCount(476, 24, 20), 22);
  EXPECT_EQ(visibleRowCount(475, 24, 20), 22);
  EXPECT_EQ(visibleRowCount(464, 24, 20), 22);
  EXPECT_EQ(visibleRowCount(463, 24, 20), 21);
  // A maximised dialog grows the page.
  EXPECT_EQ(visibleRowCount(1000 - 24, 24, 20), 47);
  // A height below the second argument and a zero row height both give 0.
  EXPECT_EQ(visibleRowCount(10, 24, 20), 0);
  EXPECT_EQ(visibleRowCount(476, 24, 0), 0);
}

}  // namespace
}  // namespace kit
