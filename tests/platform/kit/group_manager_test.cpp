/*
 * Checks how a group lays equal-sized parts along one axis. Adding parts fixes its minimum and
 * maximum size, center turns the free space into a gap with an upper limit and places the group,
 * and setPos lays the parts out from one anchor point. Rows anchor on their first part and run
 * rightwards; columns anchor on their last part, with each earlier part placed further down.
 */
#include "platform/kit/group_manager.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

GroupManager makeGroup(Size partSize, bool horizontal, int parts) {
  GroupManager group(partSize);
  group.horizontal = horizontal;
  for (int i = 0; i < parts; ++i) {
    group.addPart();
  }
  return group;
}

TEST(GroupManagerTest, CentringSharesTheFreeSpaceAndStartsAtTheOffsetWhenItDoesNotFit) {
  struct Case {
    const char* name;
    Size partSize;
    bool horizontal;
    double length;
    double offset;
    double gap;
    Point first;   // part 1
    Point second;  // part 2
  };
  // The other coordinate comes from where part 1 stood before: {5, 7} after setPos.
  const Case cases[] = {
      {"RowFits", {72, 24}, true, 376, 12, 24, {116, 7}, {212, 7}},
      {"RowTooLong", {72, 24}, true, 100, 12, 0, {12, 7}, {84, 7}},
      {"ColumnFits", {28, 28}, false, 300, 2, 24, {5, 164}, {5, 112}},
      {"ColumnGapIsFreeSpaceByParts", {28, 28}, false, 60, 2, 1, {5, 32.5}, {5, 3.5}},
  };
  // The gap is the free space after the offset shared by the parts and held at 24: (376 - 12 -
  // 144) / 2 = 110 gives 24, (60 - 2 - 56) / 2 = 1, and a negative rest gives 0. The start is
  // (length - span) / 2 + offset, e.g. (376 - 168) / 2 + 12 = 116 in a row or (300 - 80) / 2 + 2 =
  // 112 for a column's last part, with part 1 at 112 + 28 + 24 = 164.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupManager group = makeGroup(c.partSize, c.horizontal, 2);
    group.setPos({5, 7});
    group.center(c.length, c.offset);
    EXPECT_EQ(group.currentDistance, c.gap);
    EXPECT_EQ(group.part(1).pos, c.first);
    EXPECT_EQ(group.part(2).pos, c.second);
    EXPECT_EQ(group.part(1).size, c.partSize);
  }
}

TEST(GroupManagerTest, MinAndMaxSizeGrowAlongTheAxisWithEachPart) {
  struct Case {
    const char* name;
    Size partSize;
    bool horizontal;
    int parts;
    Size min;
    Size max;
  };
  const Case cases[] = {
      {"OneButton", {72, 24}, true, 1, {72, 24}, {72, 24}},
      {"RowOfTwo", {72, 24}, true, 2, {144, 24}, {168, 24}},
      {"ColumnOfTwo", {28, 28}, false, 2, {28, 56}, {28, 80}},
      {"ColumnOfThree", {28, 28}, false, 3, {28, 84}, {28, 132}},
  };
  // The minimum sets the parts end to end; the maximum adds 24 for each gap, so three 28-high
  // parts give 84 and 84 + 2 * 24 = 132.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupManager group = makeGroup(c.partSize, c.horizontal, c.parts);
    EXPECT_EQ(group.numParts(), c.parts);
    EXPECT_EQ(group.minSize(), c.min);
    EXPECT_EQ(group.maxSize(), c.max);
  }
  // With no parts both measures are empty rather than zero.
  EXPECT_FALSE(GroupManager({72, 24}).minSize().has_value());
  EXPECT_FALSE(GroupManager({72, 24}).maxSize().has_value());
}

TEST(GroupManagerTest, MaxSizeCountsTheLargestGapInForceWhenEachPartWasAdded) {
  GroupManager group({10, 10});
  group.addPart();
  group.maxDistance = 4;
  group.addPart();
  group.maxDistance = 100;
  group.addPart();
  // The first part adds no gap, the second the 4 in force when it came and the third the 100; the
  // default axis here is the width.
  EXPECT_EQ(group.maxSize(), (Size{30 + 4 + 100, 10}));
}

TEST(GroupManagerTest, ASinglePartIsCentredAloneWithoutGap) {
  GroupManager group = makeGroup({72, 24}, true, 1);
  group.currentDistance = 10;
  group.center(200, 12);
  // Centring one part drops the gap to 0.
  EXPECT_EQ(group.currentDistance, 0);
  EXPECT_EQ(group.part(1).pos, (Point{76, 0}));  // (200 - 72) / 2 + 12
  EXPECT_EQ(group.currentSize(), (Size{72, 24}));
  EXPECT_EQ(group.currentPos(), (Point{76, 0}));
}

TEST(GroupManagerTest, AColumnStandsOnItsLastPartAndSetPosKeepsTheLastGap) {
  GroupManager column = makeGroup({28, 28}, false, 3);
  column.setPos({10, 20});  // no centring yet: the parts touch
  // The last part takes the given point and each earlier one sits a part height plus the gap
  // further down: 20, 48, 76.
  EXPECT_EQ(column.part(3).pos, (Point{10, 20}));
  EXPECT_EQ(column.part(2).pos, (Point{10, 48}));
  EXPECT_EQ(column.part(1).pos, (Point{10, 76}));
  EXPECT_EQ(column.currentPos(), (Point{10, 20}));
  EXPECT_EQ(column.currentSize(), (Size{28, 84}));

  column.center(300, 0);  // free space 216 / 3 parts = 72: the gap is held at 24
  ASSERT_EQ(column.currentDistance, 24);
  column.setPos({0, 0});
  // 52 = 0 + 28 + 24 and 104 = 52 + 28 + 24; the height 132 spans three parts and two gaps.
  EXPECT_EQ(column.part(2).pos, (Point{0, 52}));
  EXPECT_EQ(column.part(1).pos, (Point{0, 104}));
  EXPECT_EQ(column.currentSize(), (Size{28, 132}));
}

TEST(GroupManagerTest, ARowStandsOnItsFirstPartAndMeasuresToItsLast) {
  GroupManager row = makeGroup({72, 24}, true, 2);
  row.center(376, 12);
  row.setPos({3, 9});
  EXPECT_EQ(row.part(1).pos, (Point{3, 9}));
  // 99 = 3 + 72 + 24, and the width 168 runs from part 1's start to part 2's end.
  EXPECT_EQ(row.part(2).pos, (Point{99, 9}));
  EXPECT_EQ(row.currentPos(), (Point{3, 9}));
  EXPECT_EQ(row.currentSize(), (Size{168, 24}));
}

TEST(GroupManagerTest, SetSizeResizesEveryPartAndMeasuresAgainKeepingOrderAndPlaces) {
  GroupManager row = makeGroup({72, 24}, true, 2);
  row.center(376, 12);
  row.setSize({30, 30});
  EXPECT_EQ(row.numParts(), 2);
  EXPECT_EQ(row.minSize(), (Size{60, 30}));
  EXPECT_EQ(row.maxSize(), (Size{84, 30}));
  // The places from centring stay as they were; only the sizes and the measures change, the
  // maximum being 60 + 24.
  EXPECT_EQ(row.part(1), (Rect{{116, 0}, {30, 30}}));
  EXPECT_EQ(row.part(2), (Rect{{212, 0}, {30, 30}}));
}

TEST(GroupManagerTest, AnEmptyGroupIsLeftAloneByPlacingAndCentring) {
  GroupManager group({72, 24});
  group.setPos({5, 5});
  group.center(100, 10);
  EXPECT_EQ(group.numParts(), 0);
  // An empty group stays at the origin with zero size whatever setPos and center were given.
  EXPECT_EQ(group.currentPos(), (Point{0, 0}));
  EXPECT_EQ(group.currentSize(), (Size{0, 0}));
}

}  // namespace
}  // namespace kit
