#include <gtest/gtest.h>

#include "platform/gfx/picture_print.h"

namespace gfx {
namespace {

// The page (picture width + left offset) x (picture height + bottom offset) fills the printable
// area, each axis by its own factor; the picture takes the page's lower-left corner.
TEST(PictureAreaTest, PageIsStretchedOntoThePrintableAreaWithThePictureAtItsLowerLeft) {
  struct Case {
    const char* name;
    Size picture;
    PaperInfo paper;
    QRectF expected;  // device pixels from the printable area's upper-left corner, y down
  };
  const Case cases[] = {
      // 1000 / (900 + 100) = 1 across, 800 / (350 + 50) = 2 up: the blank bands are 100 wide at
      // the right and 100 high at the top.
      {"WiderThanHigh", {900, 350}, {100, 50, {1000, 800}}, {0, 100, 900, 700}},
      // 1000 / (400 + 100) = 2 across, 800 / (750 + 50) = 1 up.
      {"HigherThanWide", {400, 750}, {100, 50, {1000, 800}}, {0, 50, 800, 750}},
      {"NoOffsetsFillTheArea", {300, 200}, {0, 0, {1200, 500}}, {0, 0, 1200, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pictureArea(c.picture, c.picture, c.paper), c.expected);
  }
}

TEST(PictureAreaTest, BitmapKeepsItsOwnSizeOnThePageTheCallerGives) {
  // A page given as 400 x 150 for a bitmap of 200 x 300: the bitmap is half the page wide and
  // twice as high, from the page's lower-left corner.
  PaperInfo paper{0, 0, {800, 600}};
  EXPECT_EQ(pictureArea({200, 300}, {400, 150}, paper), QRectF(0, -600, 400, 1200));
}

TEST(PictureAreaTest, PageWithoutExtentPlacesNothing) {
  EXPECT_TRUE(pictureArea({10, 10}, {0, 0}, PaperInfo{0, 0, {800, 600}}).isEmpty());
}

}  // namespace
}  // namespace gfx
