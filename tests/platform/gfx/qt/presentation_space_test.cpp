/*
 * Checks the drawing surface used by charts. Points are y-up from the lower-left corner and are
 * mapped onto image rows counted from the top. Lines, batched lines, dots and boxes include their
 * end pixels and are clipped at the edges. Text boxes enclose the drawn text. Clear keeps the
 * current colour, copy and draw move bitmaps, and out-of-range palette numbers give black. `inked`
 * scans row by row from y = 0 upward and left to right within each row, so every expected point
 * list must use that order.
 */
#include "platform/gfx/presentation_space.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gfx/palette.h"
#include "platform/text/big5.h"

namespace gfx {
namespace {

using namespace kit::literals;

// The chart's surface on a 1024 x 768 desktop: 1024 x 714 pixels, panels from xInnerX1 = 40 to
// xInnerX2 = 880 and from xInnerY1 = 90 up to xInnerY4 = 500.
constexpr Size kChart{1024, 714};
constexpr int kInnerX1 = 40;
constexpr int kInnerY1 = 90;
constexpr int kInnerY4 = 500;

// A surface built without a colour starts in this white, so `inked` treats it as blank.
const QRgb kWhiteRgb = paletteColor(kWhite).rgb();

// Every pixel of `ps` that is not white, as y-up points.
std::vector<Point> inked(const PresentationSpace& ps) {
  std::vector<Point> points;
  // Rows are the outer loop, so the result is ordered by y first, then by x.
  for (int y = 0; y < ps.size().height; ++y) {
    for (int x = 0; x < ps.size().width; ++x) {
      if (ps.pixel({x, y}) != kWhiteRgb) {
        points.push_back({x, y});
      }
    }
  }
  return points;
}

TEST(PresentationSpaceTest, YUpPointsLandOnTheImageRowsCountedFromTheBottom) {
  struct Case {
    Point point;
    QPoint imagePixel;  // column, row from the top of the image
  };
  // The image row is 713 - y on the 714-high surface, e.g. y = 90 gives row 623 and y = 500 gives
  // row 213.
  const Case cases[] = {
      {{0, 0}, {0, 713}},                 // lower-left corner
      {{1023, 713}, {1023, 0}},           // upper-right corner
      {{kInnerX1, kInnerY1}, {40, 623}},  // lower-left corner of the panels
      {{kInnerX1, kInnerY4}, {40, 213}},  // top edge of the price panel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point);
    PresentationSpace ps(kChart);
    ps.setColor(3);
    ps.line(c.point, c.point);
    EXPECT_EQ(ps.image().pixel(c.imagePixel), paletteColor(3).rgb());
    EXPECT_EQ(ps.pixel(c.point), paletteColor(3).rgb());
    // A line whose two ends are the same point inks exactly that one pixel.
    EXPECT_EQ(inked(ps).size(), 1u);
  }
}

TEST(PresentationSpaceTest, LinesCoverBothEndsAndNothingBeyond) {
  struct Case {
    const char* name;
    Point from;
    Point to;
    std::vector<Point> expected;
  };
  // Both ends are included, so the column holds 500 - 90 + 1 = 411 pixels.
  std::vector<Point> column;
  for (int y = kInnerY1; y <= kInnerY4; ++y) {
    column.push_back({300, y});
  }
  const Case cases[] = {
      {"CursorLineThroughThePanels", {300, kInnerY1}, {300, kInnerY4}, column},
      {"DownwardsTheSame", {300, kInnerY4}, {300, kInnerY1}, column},
      {"Horizontal", {5, 7}, {8, 7}, {{5, 7}, {6, 7}, {7, 7}, {8, 7}}},
      {"Diagonal", {10, 10}, {13, 13}, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresentationSpace ps(kChart);
    ps.setColor(5);
    ps.line(c.from, c.to);
    EXPECT_EQ(inked(ps), c.expected);
    // Drawn together with other strokes, each covers the same pixels.
    PresentationSpace batch(kChart);
    batch.setColor(5);
    // The second stroke is a single pixel far from all the cases, so it adds exactly one point.
    batch.lines({{c.from, c.to}, {{600, 650}, {600, 650}}});
    std::vector<Point> expected = c.expected;
    expected.push_back({600, 650});
    // Sorted by y and then x to match the order in which `inked` reports pixels.
    std::sort(expected.begin(), expected.end(),
              [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    EXPECT_EQ(inked(batch), expected);
  }
}

TEST(PresentationSpaceTest, BatchedStrokesAndDotsAreClippedLikeSingleOnes) {
  // Off the right edge, off the bottom and wholly outside: what lies on the surface is drawn.
  const std::pair<Point, Point> strokes[] = {
      {{1020, 5}, {1030, 5}}, {{7, -3}, {7, 1}}, {{-5, 10}, {-5, 20}}, {{2000, 3}, {2000, 3}}};
  PresentationSpace single(kChart);
  single.setColor(4);
  for (const auto& [from, to] : strokes) {
    single.line(from, to);
  }
  PresentationSpace batch(kChart);
  batch.setColor(4);
  batch.lines({std::begin(strokes), std::end(strokes)});
  EXPECT_EQ(inked(batch), inked(single));
  EXPECT_EQ(inked(batch).size(), 4u + 2u);

  PresentationSpace dots(kChart);
  dots.setColor(4);
  // Only the two corners lie on the 1024 x 714 surface; the other three dots are each one pixel
  // outside it.
  dots.dots({{0, 0}, {1023, 713}, {-1, 3}, {1024, 3}, {5, 714}});
  EXPECT_EQ(inked(dots), (std::vector<Point>{{0, 0}, {1023, 713}}));
  EXPECT_EQ(dots.pixel({0, 0}), paletteColor(4).rgb());
}

TEST(PresentationSpaceTest, BoxesCoverExactlyTheirPixels) {
  PresentationSpace outline({30, 30});
  outline.setColor(2);
  // Spans x 10..14 and y 20..23 inclusive: 5 x 4 = 20 pixels, of which 2·5 + 2·2 = 14 form the
  // border.
  outline.box({10, 20, 14, 23}, BoxFill::kOutline);
  std::vector<Point> inner;
  for (Point p : inked(outline)) {
    EXPECT_TRUE(p.x == 10 || p.x == 14 || p.y == 20 || p.y == 23) << p;
    EXPECT_TRUE(p.x >= 10 && p.x <= 14 && p.y >= 20 && p.y <= 23) << p;
  }
  EXPECT_EQ(inked(outline).size(), 14u);  // the border of 5 x 4 pixels

  PresentationSpace filled({30, 30});
  filled.setColor(2);
  // Reversed corners cover the same 20 pixels, and nothing past x = 14 or y = 23.
  filled.box({14, 23, 10, 20}, BoxFill::kFilled);  // corners the other way round
  EXPECT_EQ(inked(filled).size(), 20u);
  EXPECT_EQ(filled.pixel({10, 20}), paletteColor(2).rgb());
  EXPECT_EQ(filled.pixel({14, 23}), paletteColor(2).rgb());
  EXPECT_EQ(filled.pixel({15, 23}), kWhiteRgb);
  EXPECT_EQ(filled.pixel({14, 24}), kWhiteRgb);
}

TEST(PresentationSpaceTest, TextStandsOnItsBaseLineInsideItsTextBox) {
  struct Case {
    const char* name;
    std::string text;
    bool lowestOnBaseLine;  // no descender: the lowest ink is the base line's row
  };
  const Case cases[] = {
      {"Capital", "HH", true},
      {"Descender", "gy", false},
      {"Chinese", "總共"_b5, false},
  };
  // That is y = 50, leaving room below for the descent.
  const Point start{kInnerX1, kInnerY1 - 40};  // where the chart writes the stock's name
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresentationSpace ps(kChart);
    ps.setFont({"Courier New", 12});
    ps.setColor(1);
    ps.text(start, c.text);
    Rect box = ps.textBox(start, c.text);
    std::vector<Point> ink = inked(ps);
    ASSERT_FALSE(ink.empty());
    int lowest = ink.front().y;
    for (Point p : ink) {
      EXPECT_TRUE(p.x >= box.x1 && p.x <= box.x2 && p.y >= box.y1 && p.y <= box.y2) << p;
      lowest = std::min(lowest, p.y);
    }
    EXPECT_EQ(box.x1, start.x);
    // The box reaches below the start point to hold the descent and above it to hold the ascent.
    EXPECT_LT(box.y1, start.y);  // the descent lies below the start point
    EXPECT_GT(box.y2, start.y);
    if (c.lowestOnBaseLine) {
      EXPECT_EQ(lowest, start.y);
    } else {
      EXPECT_LT(lowest, start.y);
    }
  }
}

TEST(PresentationSpaceTest, TextBoxGrowsWithTheFontAndTheText) {
  PresentationSpace ps({100, 100});
  ps.setFont({"Courier New", 8});
  Rect small = ps.textBox({0, 50}, "Vol");
  Rect longer = ps.textBox({0, 50}, "Volume");
  ps.setFont({"Courier New", 18});
  Rect large = ps.textBox({0, 50}, "Vol");
  EXPECT_GT(longer.width(), small.width());
  EXPECT_GT(large.width(), small.width());
  EXPECT_GT(large.height(), small.height());
}

TEST(PresentationSpaceTest, ClearFillsTheWholeSurfaceAndKeepsTheColour) {
  // The second argument is the colour the new surface starts with.
  PresentationSpace ps({8, 6}, 9);
  EXPECT_EQ(ps.pixel({0, 0}), paletteColor(9).rgb());
  ps.setColor(4);
  // Clear paints with its own colour and does not change the drawing colour, which stays 4.
  ps.clear(14);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      ASSERT_EQ(ps.pixel({x, y}), paletteColor(14).rgb());
    }
  }
  EXPECT_EQ(ps.color(), 4);
}

TEST(PresentationSpaceTest, CopyOfARectangleIsThatManyPixelsFromItsLowerLeftCorner) {
  PresentationSpace ps({40, 30});
  ps.setColor(3);
  ps.line({5, 4}, {5, 4});  // the copy's lower-left pixel
  ps.setColor(2);
  ps.line({14, 10}, {14, 10});  // its upper-right pixel
  // The copy starts at (5, 4) and is 10 x 7, so it covers x 5..14 and y 4..10; its pixel (9, 6) is
  // the surface's (14, 10).
  Bitmap copy = ps.copy({5, 4}, {10, 7});
  EXPECT_EQ(copy.size(), (Size{10, 7}));
  EXPECT_EQ(copy.pixel({0, 0}), paletteColor(3).rgb());
  EXPECT_EQ(copy.pixel({9, 6}), paletteColor(2).rgb());
  // A zero width yields a null bitmap.
  EXPECT_TRUE(ps.copy({5, 4}, {0, 7}).isNull());
}

TEST(PresentationSpaceTest, PartsOfTheSurfaceOffItStayClipped) {
  PresentationSpace ps({10, 10});
  ps.setColor(3);
  // The line keeps x 0..9 (10 pixels) and the box keeps x and y 8..9 (4 pixels).
  ps.line({-5, 2}, {20, 2});
  ps.box({8, 8, 30, 30}, BoxFill::kFilled);
  EXPECT_EQ(inked(ps).size(), 10u + 4u);
  // Only the copy's lower-left 2 x 2 lies on the surface; the rest of the copy reads as black.
  Bitmap copy = ps.copy({8, 8}, {4, 4});
  EXPECT_EQ(copy.size(), (Size{4, 4}));
  EXPECT_EQ(copy.pixel({1, 1}), paletteColor(3).rgb());
  EXPECT_EQ(copy.pixel({3, 3}), qRgb(0, 0, 0));  // off the surface
  // The copy's pixel (1, 1) lands on (0, 0) and its black pixel (3, 3) lands on (2, 2).
  ps.draw({-1, -1}, copy);                       // partly off the surface: the rest is clipped
  EXPECT_EQ(ps.pixel({0, 0}), paletteColor(3).rgb());
  EXPECT_EQ(ps.pixel({2, 2}), qRgb(0, 0, 0));
}

TEST(PaletteTest, NumbersOutsideThePaletteAreBlack) {
  // 15 is the last entry, so 16 and -1 both fall outside the palette.
  EXPECT_EQ(paletteColor(15), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(paletteColor(16), QColor(Qt::black));
  EXPECT_EQ(paletteColor(-1), QColor(Qt::black));
}

}  // namespace
}  // namespace gfx
