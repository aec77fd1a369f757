/*
 * Tests for Date, a calendar day from 1 January of year 1 to 31 December 9999, or the empty Date()
 * that every invalid input and every out-of-range result turns into. The cases check building a
 * date from year, month and day and from julian numbers, weekdays, adding and subtracting days,
 * the eight-digit dtos form and the dd/mm/yyyy text form. The empty date reads 0 for its fields,
 * julian number and weekday, sorts before every real date and equals only itself. The last cases
 * read each form back to the same date.
 */
#include "platform/xbase/date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace xbase {
namespace {

struct YmdCase {
  int year;
  int month;
  int day;
  bool valid;
};

TEST(DateTest, FromYmdAcceptsOnlyRealDays) {
  // The Gregorian leap rule is checked at each branch: 2024 is divisible by 4, 1900 and 2100 are
  // divisible by 100 but not 400, and 2000 is divisible by 400. Years 0 and 10000 test both edges
  // of the range.
  const YmdCase kCases[] = {
      {2024, 2, 29, true},  {2023, 2, 29, false},  {1900, 2, 29, false}, {2000, 2, 29, true},
      {2100, 2, 29, false}, {2023, 2, 28, true},   {2024, 4, 30, true},  {2024, 4, 31, false},
      {2024, 12, 31, true}, {2024, 12, 32, false}, {2024, 13, 1, false}, {2024, 0, 1, false},
      {2024, 1, 0, false},  {2024, -1, 1, false},  {0, 1, 1, false},     {1, 1, 1, true},
      {9999, 12, 31, true}, {10000, 1, 1, false},
  };
  for (const YmdCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    Date d = Date::fromYmd(c.year, c.month, c.day);
    EXPECT_EQ(!d.isEmpty(), c.valid);
    if (c.valid) {
      EXPECT_EQ(d.year(), c.year);
      EXPECT_EQ(d.month(), c.month);
      EXPECT_EQ(d.day(), c.day);
      const Date::Parts p = d.parts();
      // Packing the parts into one number compares all three at once, e.g. 2024-2-29 gives
      // 20240229.
      EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, c.year * 10000 + c.month * 100 + c.day);
    } else {
      // An invalid input must give exactly the default empty date, not some other sentinel.
      EXPECT_EQ(d, Date());
      EXPECT_EQ(d.parts().year + d.parts().month + d.parts().day, 0);
    }
  }
}

TEST(DateTest, JulianDayNumbersAndWeekdaysOfKnownDates) {
  struct Case {
    int year, month, day;
    int32_t julian;
    int dayOfWeek;  // 1 = Sunday
  };
  // For example, 2000-01-01 has julian number 2451545 and is a Saturday, so it counts as 7.
  const Case kCases[] = {
      {2000, 1, 1, 2451545, 7},  {1970, 1, 1, 2440588, 5},   {2024, 2, 29, 2460370, 5},
      {2019, 3, 15, 2458558, 6}, {2026, 12, 15, 2461390, 3}, {1900, 3, 1, 2415080, 5},
      {1, 1, 1, 1721426, 2},     {9999, 12, 31, 5373484, 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    Date d = Date::fromYmd(c.year, c.month, c.day);
    EXPECT_EQ(d.julian(), c.julian);
    EXPECT_EQ(d.dayOfWeek(), c.dayOfWeek);
    // fromJulian must invert julian() for every case, including both range ends.
    EXPECT_EQ(Date::fromJulian(c.julian), d);
  }
  // The empty date's weekday of 0 lies outside 1..7, so it can never be mistaken for a real day.
  EXPECT_EQ(Date().julian(), 0);
  EXPECT_EQ(Date().dayOfWeek(), 0);
}

// Walks day by day from 1 January 1600 to 31 December 2400 and checks each step against a
// calendar kept by hand: every field, the weekday cycle and the julian count move together.
TEST(DateTest, DayByDayWalkMatchesTheCalendar) {
  // The leap rule is written out here independently of Date, so the walk checks Date against a
  // separate calendar.
  auto monthLength = [](int year, int month) {
    if (month == 2) {
      bool leap = year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
      return leap ? 29 : 28;
    }
    return (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
  };
  // Every day a date holds, from 1 January of year 1 to 31 December 9999.
  int year = 1, month = 1, day = 1;
  Date d = Date::fromYmd(year, month, day);
  ASSERT_FALSE(d.isEmpty());
  for (;;) {
    ASSERT_EQ(d.year(), year);
    ASSERT_EQ(d.month(), month);
    ASSERT_EQ(d.day(), day);
    // The loop stops before calling addDays on the last day, because one day past 9999-12-31 gives
    // the empty date.
    if (year == 9999 && month == 12 && day == 31) {
      break;
    }
    Date next = d.addDays(1);
    ASSERT_EQ(next - d, 1);
    // The weekday wraps from 7 to 1: Saturday 7 becomes 7 % 7 + 1 = 1, Sunday.
    ASSERT_EQ(next.dayOfWeek(), d.dayOfWeek() % 7 + 1);
    if (++day > monthLength(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
    d = next;
  }
}

TEST(DateTest, DayArithmeticAcrossMonthAndYearEnds) {
  struct Case {
    Date from;
    int days;
    Date to;
  };
  // Example: 1899-12-31 + 1 is 1 January, + 32 is 1 February, and since 1900 has 28 February days,
  // + 60 is 1 March.
  const Case kCases[] = {
      {Date::fromYmd(2023, 12, 31), 1, Date::fromYmd(2024, 1, 1)},
      {Date::fromYmd(2024, 1, 1), -1, Date::fromYmd(2023, 12, 31)},
      {Date::fromYmd(2024, 3, 1), -1, Date::fromYmd(2024, 2, 29)},
      {Date::fromYmd(2023, 3, 1), -1, Date::fromYmd(2023, 2, 28)},
      {Date::fromYmd(2024, 1, 1), 366, Date::fromYmd(2025, 1, 1)},
      {Date::fromYmd(2023, 1, 1), 365, Date::fromYmd(2024, 1, 1)},
      {Date::fromYmd(1899, 12, 31), 60, Date::fromYmd(1900, 3, 1)},
      {Date::fromYmd(2024, 3, 10), -9, Date::fromYmd(2024, 3, 1)},
      {Date::fromYmd(2024, 3, 10), 0, Date::fromYmd(2024, 3, 10)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.from.toText() << " + " << c.days);
    EXPECT_EQ(c.from.addDays(c.days), c.to);
    // Subtraction must invert addDays for positive, negative and zero steps alike.
    EXPECT_EQ(c.to - c.from, c.days);
  }
}

TEST(DateTest, EmptyDateStaysEmptyAndDifferencesWithItAreZero) {
  Date day = Date::fromYmd(2024, 3, 1);
  EXPECT_TRUE(Date().addDays(1).isEmpty());
  EXPECT_TRUE(Date().addDays(-1).isEmpty());
  // A difference with an empty operand on either side is 0, not an error.
  EXPECT_EQ(day - Date(), 0);
  EXPECT_EQ(Date() - day, 0);
  EXPECT_EQ(Date().year(), 0);
  EXPECT_EQ(Date().month(), 0);
  EXPECT_EQ(Date().day(), 0);
}

TEST(DateTest, ArithmeticPastTheRangeGivesTheEmptyDate) {
  EXPECT_TRUE(Date::fromYmd(9999, 12, 31).addDays(1).isEmpty());
  EXPECT_TRUE(Date::fromYmd(1, 1, 1).addDays(-1).isEmpty());
  // 2147483647 is the largest 32-bit int; any sum beyond 9999-12-31 must give the empty date.
  EXPECT_TRUE(Date::fromYmd(2024, 1, 1).addDays(2147483647).isEmpty());
  EXPECT_TRUE(Date::fromJulian(0).isEmpty());
  EXPECT_TRUE(Date::fromJulian(-5).isEmpty());
  // 1721425 is one less than the julian number of 1-01-01 (1721426), so it falls just below the
  // range.
  EXPECT_TRUE(Date::fromJulian(1721425).isEmpty());
}

TEST(DateTest, EmptyDateSortsFirstAndEqualsOnlyItself) {
  Date earliest = Date::fromYmd(1, 1, 1);
  EXPECT_LT(Date(), earliest);
  EXPECT_EQ(Date(), Date());
  EXPECT_NE(Date(), earliest);
  // The blank text form that an empty date prints reads back as the empty date.
  EXPECT_EQ(Date(), Date::fromText("  /  /    "));

  std::vector<Date> dates = {Date::fromYmd(2024, 1, 2), Date(), Date::fromYmd(1999, 12, 31),
                             Date::fromYmd(2024, 1, 1), Date()};
  // std::sort relies on operator<, which places both empty dates before the earliest real ones.
  std::sort(dates.begin(), dates.end());
  const std::vector<Date> kSorted = {Date(), Date(), Date::fromYmd(1999, 12, 31),
                                     Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 1, 2)};
  EXPECT_EQ(dates, kSorted);
}

TEST(DateTest, DtosForm) {
  EXPECT_EQ(Date::fromYmd(2024, 2, 29).dtos(), "20240229");
  EXPECT_EQ(Date::fromYmd(987, 6, 5).dtos(), "09870605");
  // The empty date prints as eight spaces, the same width as a real dtos.
  EXPECT_EQ(Date().dtos(), "        ");

  struct Case {
    const char* text;
    Date expected;
  };
  // Only exactly eight ASCII digits that name a real day parse. A wrong length, separators,
  // spaces, other bytes or year 0000 all give the empty date.
  const Case kCases[] = {
      {"20240229", Date::fromYmd(2024, 2, 29)},
      {"19000101", Date::fromYmd(1900, 1, 1)},
      {"20230229", Date()},
      {"20241301", Date()},
      {"        ", Date()},
      {"", Date()},
      {"2024022", Date()},
      {"202402290", Date()},
      {"2024-2-1", Date()},
      {" 2024022", Date()},
      {"2024/229", Date()},
      {"20240:29", Date()},
      {"2024\xA4\x61\x32\x39", Date()},
      {"00000101", Date()},
      {"99991231", Date::fromYmd(9999, 12, 31)},
      {"00010101", Date::fromYmd(1, 1, 1)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Date::fromDtos(c.text), c.expected);
    // isDtos must accept exactly the strings that fromDtos turns into a real date.
    EXPECT_EQ(Date::isDtos(c.text), !c.expected.isEmpty());
  }
}

TEST(DateTest, TextForm) {
  // Day, month and year appear in that order, zero-padded, with the year always four digits.
  EXPECT_EQ(Date::fromYmd(2019, 3, 5).toText(), "05/03/2019");
  EXPECT_EQ(Date::fromYmd(87, 11, 30).toText(), "30/11/0087");
  EXPECT_EQ(Date().toText(), "  /  /    ");

  struct Case {
    const char* text;
    Date expected;
  };
  // A two-digit year maps 00-19 to 2000-2019 and 20-99 to 1920-1999. One-digit day and month
  // fields are accepted and surrounding spaces are ignored, but three- or five-digit years are
  // rejected.
  const Case kCases[] = {
      {"29/02/2024", Date::fromYmd(2024, 2, 29)},
      {"29/02/1900", Date()},
      {"29/02/2000", Date::fromYmd(2000, 2, 29)},
      {"31/12/1999", Date::fromYmd(1999, 12, 31)},
      {"15/03/19", Date::fromYmd(2019, 3, 15)},  // two-digit years: 1920 to 2019
      {"15/03/20", Date::fromYmd(1920, 3, 15)},
      {"31/12/99", Date::fromYmd(1999, 12, 31)},
      {"01/01/00", Date::fromYmd(2000, 1, 1)},
      {"1/3/2019", Date::fromYmd(2019, 3, 1)},
      {" 15/03/2019 ", Date::fromYmd(2019, 3, 15)},
      {"31/02/2024", Date()},
      {"15/13/2024", Date()},
      {"00/01/2024", Date()},
      {"  /  /    ", Date()},
      {"", Date()},
      {"15/03/219", Date()},
      {"15/03/02019", Date()},
      {"ab/03/2019", Date()},
      {"15-03-2019", Date()},
      {"15/03", Date()},
      {"15/03/2019/1", Date()},
      {"2019/03/15", Date()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Date::fromText(c.text), c.expected);
  }
}

TEST(DateTest, TextAndDtosFormsReadBackTheSameDate) {
  // The span crosses the 1999/2000 year end and 29 February 2000.
  for (Date d = Date::fromYmd(1999, 12, 1); d < Date::fromYmd(2001, 3, 31); d = d.addDays(1)) {
    ASSERT_EQ(Date::fromText(d.toText()), d) << d.toText();
    ASSERT_EQ(Date::fromDtos(d.dtos()), d) << d.dtos();
    ASSERT_TRUE(Date::isDtos(d.dtos())) << d.dtos();
  }
}

TEST(DateTest, TodayIsARealDate) {
  Date today = Date::today();
  EXPECT_FALSE(today.isEmpty());
  // Only a lower bound is checked, which shows the clock gives a plausible date.
  EXPECT_GE(today, Date::fromYmd(2024, 1, 1));
}

}  // namespace
}  // namespace xbase
