#include "platform/kit/alternate_row_shading.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kit {
namespace {

// The data rows (0-based) painted among `visible` screen rows when data row `top` is at the top
// of a list of `rows` rows.
std::set<int> paintedDataRows(const AlternateRowShading& shading, int top, int visible, int rows) {
  std::set<int> painted;
  for (int position = 1; position <= visible; ++position) {
    int row = top + position - 1;
    if (shading.painted(position, row < rows)) {
      painted.insert(row);
    }
  }
  return painted;
}

TEST(AlternateRowShadingTest, AtFirstTheSecondFourthAndSixthRowsArePainted) {
  AlternateRowShading shading;
  EXPECT_EQ(paintedDataRows(shading, 0, 7, 100), (std::set<int>{1, 3, 5}));
}

TEST(AlternateRowShadingTest, RowsBelowAShortListStayUnpainted) {
  AlternateRowShading shading;
  EXPECT_EQ(paintedDataRows(shading, 0, 10, 3), (std::set<int>{1}));
  EXPECT_FALSE(shading.painted(4, false));
}

TEST(AlternateRowShadingTest, ThePatternFollowsTheDataWhileTheListScrolls) {
  // Each step scrolls by `rows`; the painted data rows stay the odd ones from row 0 throughout.
  AlternateRowShading shading;
  int top = 0;
  for (int rows : {1, 2, 1, 3, -1, -2, 5, -3, 4}) {
    SCOPED_TRACE(rows);
    bool before = shading.evenRow();
    shading.scrolled(rows);
    top += rows;
    EXPECT_EQ(shading.evenRow(), rows % 2 == 0 ? before : !before);
    for (int row : paintedDataRows(shading, top, 9, 100)) {
      EXPECT_EQ(row % 2, 1) << "data row " << row;
    }
  }
}

TEST(AlternateRowShadingTest, ResetPaintsTheEvenPositionsWhateverTheyHold) {
  AlternateRowShading shading;
  shading.scrolled(1);
  EXPECT_EQ(paintedDataRows(shading, 1, 4, 100), (std::set<int>{1, 3}));
  shading.reset();
  EXPECT_TRUE(shading.evenRow());
  EXPECT_EQ(paintedDataRows(shading, 1, 4, 100), (std::set<int>{2, 4}));
}

}  // namespace
}  // namespace kit
