/*
 * Tests the date helpers: the trade date read from a file name, month names and numbers, the
 * weekday digit and label in English and in Big5 Chinese, the check of time text, the weekend
 * warnings, and two day counts. The tests that show text or boxes use DateHelpersTest, whose
 * scripted session collects every box in ui_->boxes instead of drawing it. The other tests need no
 * Ui and call the helpers directly. Every weekday case uses 4 to 10 March 2024, a Monday-to-Sunday
 * week.
 */
#include "common/date_helpers.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/app_state.h"
#include "common/language.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"

namespace common {
namespace {

using xbase::Date;

// 4 to 10 March 2024 run from Monday to Sunday.
Date march2024(int day) {
  // For example, march2024(9) is Saturday 9 March 2024.
  return Date::fromYmd(2024, 3, day);
}

// Sets pSysLang for one test and restores it afterwards; installs the scripted sink.
class DateHelpersTest : public ::testing::Test {
 protected:
  testing_support::ScriptedSession<> session_;
  // Declared after session_, so the session already exists when its Ui pointer is taken.
  kit::ScriptedUi* ui_ = session_.ui();
};

TEST(GetTradeDateTest, ReadsYearMonthDayAfterTheBoardLetter) {
  struct Case {
    const char* name;
    Date expected;
  };
  // The letter is followed by yymmdd, and lower case is accepted. 2020 is a leap year, so 29
  // February is valid. An impossible day or month, non-digits, a short name or an empty name all
  // give the empty Date.
  const Case cases[] = {
      {"M190315.TXT", Date::fromYmd(2019, 3, 15)},
      {"G991231.TXT", Date::fromYmd(2099, 12, 31)},  // always 20yy, never 19yy
      {"m000101.txt", Date::fromYmd(2000, 1, 1)},
      {"M200229.TXT", Date::fromYmd(2020, 2, 29)},
      {"M190230.TXT", Date()},  // 30 February
      {"M191301.TXT", Date()},  // month 13
      {"Mab0315.TXT", Date()},
      {"M1903", Date()},  // no day
      {"", Date()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GETTRADEDATE(c.name), c.expected);
  }
}

TEST(GetMonthTest, NameToNumberComparesTheWholeTextInCapitals) {
  struct Case {
    const char* text;
    int expected;
  };
  // The whole text must be a three-letter month name, in any case. A blank before or after it, the
  // full name, two letters or an empty text give 0.
  const Case cases[] = {
      {"Dec", 12}, {"DEC", 12},    {"jan", 1}, {"Jan", 1}, {"sEp", 9}, {"DEC ", 0},
      {" JAN", 0}, {"JANUARY", 0}, {"JA", 0},  {"", 0},    {"XXX", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GETMONTH2NUM(c.text), c.expected);
  }
}

TEST(GetMonthTest, NumberToNameGivesXxxOutsideTheWholeMonths) {
  const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(GETMONTH2CHAR(m), kNames[m - 1]) << m;
    EXPECT_EQ(GETMONTH2NUM(GETMONTH2CHAR(m)), m);
  }
  // Only the whole numbers 1 to 12 have names. Fractions, 0, 13 and negative numbers give "xxx".
  for (double bad : {0.0, 13.0, 1.5, -1.0, 12.5}) {
    EXPECT_EQ(GETMONTH2CHAR(bad), "xxx") << bad;
  }
}

TEST_F(DateHelpersTest, WeekdayDigitAndLabelInBothLanguages) {
  struct Case {
    int day;  // of March 2024
    const char* digit;
    const char* english;
    const char* chineseUtf8;
  };
  // The Chinese label is a blank, "(", one two-byte Big5 character and ")", which makes 5 bytes.
  const Case cases[] = {
      {4, "1", "(Mon)", " (一)"},  {5, "2", "(Tue)", " (二)"}, {6, "3", "(Wed)", " (三)"},
      {7, "4", "(Thu)", " (四)"},  {8, "5", "(Fri)", " (五)"}, {9, "6", "(Sat)", " (六)"},
      {10, "7", "(Sun)", " (日)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(DOWSTR(march2024(c.day)), c.digit);
    app().pSysLang = "ENG";
    EXPECT_EQ(GETWEEK(march2024(c.day)), c.english);
    std::string chinese = kit::utf8ToBig5(c.chineseUtf8);
    EXPECT_EQ(chinese.size(), 5u);  // as wide as the English label
    // Only "ENG" in capitals gives English. The lower-case "eng" and the empty language both give
    // Chinese.
    for (const char* lang : {"CHI", "eng", ""}) {
      app().pSysLang = lang;
      EXPECT_EQ(GETWEEK(march2024(c.day)), chinese) << lang;
    }
  }
}

TEST_F(DateHelpersTest, EmptyDateGivesOneBlankForDigitAndLabel) {
  // An empty date gives a single blank for both the digit and the label.
  EXPECT_EQ(DOWSTR(Date()), " ");
  for (const char* lang : {"ENG", "CHI"}) {
    app().pSysLang = lang;
    EXPECT_EQ(GETWEEK(Date()), " ") << lang;
  }
}

TEST(TimeOkTest, AppliesEveryRuleToTheFirstFiveCharacters) {
  struct Case {
    const char* text;
    bool expected;
  };
  // Empty and all-blank text pass. An hour of 24, minutes of 60, letters, a hyphen instead of the
  // colon and a one-digit hour without its leading blank all fail.
  const Case cases[] = {
      {"", true},       {"     ", true},  {"23:59", true}, {"09:30", true},  {"00:00", true},
      {"12:3", true},   {"12:345", true}, {"12:5:", true}, {"23:60", false}, {"24:00", false},
      {"ab:cd", false}, {" 9:30", false}, {"9:30", false}, {"12-30", false}, {"12:30 ", false},
      {"1230", false},  {"99:99", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(TIMEOK(c.text), c.expected);
  }
}

TEST_F(DateHelpersTest, WeekendWarningsShowOneBoxOnSaturdayAndSunday) {
  struct Case {
    const char* name;
    Date date;
    const char* english;  // "" when no box is shown
    const char* chineseUtf8;
  };
  const Case cases[] = {
      {"Sunday", march2024(10), "It is Sunday !", "這是星期天 !"},
      {"Saturday", march2024(9), "It is Saturday !", "這是星期六 !"},
      {"Friday", march2024(8), "", ""},
      {"Monday", march2024(4), "", ""},
      {"Empty", Date(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case is a weekend exactly when it carries an English text.
    bool weekend = *c.english != '\0';
    for (const char* lang : {"ENG", "CHI"}) {
      app().pSysLang = lang;
      // english() decides from the pSysLang just set, so each language is checked against its own
      // text.
      std::string expected =
          common::english() ? std::string(c.english) : kit::utf8ToBig5(c.chineseUtf8);

      // The boxes are cleared before each helper, so each box is counted for the helper that
      // showed it. WARNSATSUN only warns, while ISSATSUN also returns whether the date falls on a
      // weekend.
      ui_->boxes.clear();
      WARNSATSUN(c.date);
      ASSERT_EQ(ui_->boxes.size(), weekend ? 1u : 0u) << lang;
      if (weekend) {
        EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kWarning);
        EXPECT_EQ(ui_->boxes[0].text, expected);
      }

      ui_->boxes.clear();
      EXPECT_EQ(ISSATSUN(c.date), weekend) << lang;
      ASSERT_EQ(ui_->boxes.size(), weekend ? 1u : 0u) << lang;
      if (weekend) {
        EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kWarning);
        EXPECT_EQ(ui_->boxes[0].text, expected);
      }
    }
  }
}

TEST(WeekDateDiffTest, CountsMondayToFridayWithBothEnds) {
  struct Case {
    const char* name;
    Date first;
    Date second;
    int expected;
  };
  // Both ends are counted. Monday 4 to Monday 11 gives 5 + 1 = 6, and Friday 8 to Monday 11 gives
  // 2. 2024 has 366 days, 52 full weeks plus Monday 1 January and Tuesday 31 December, so 260 + 2
  // = 262. A reversed range or an empty end gives 0.
  const Case cases[] = {
      {"SaturdayToSunday", march2024(9), march2024(10), 0},
      {"MondayToFriday", march2024(4), march2024(8), 5},
      {"FridayToMondayBefore", march2024(8), march2024(4), 0},
      {"SameWeekday", march2024(6), march2024(6), 1},
      {"SameSaturday", march2024(9), march2024(9), 0},
      {"MondayToNextMonday", march2024(4), march2024(11), 6},
      {"FridayToNextMonday", march2024(8), march2024(11), 2},
      {"LeapYear2024", Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31), 262},
      {"EmptyFirst", Date(), march2024(8), 0},
      {"EmptySecond", march2024(4), Date(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WEEKDATEDIFF(c.first, c.second), c.expected);
  }
}

TEST(TwoDateDiffTest, SecondMinusFirstInDays) {
  struct Case {
    const char* name;
    Date first;
    Date second;
    int expected;
  };
  // The result can be negative. 28 February to 1 March 2024 crosses 29 February, giving 2. Either
  // date being empty gives 0.
  const Case cases[] = {
      {"Earlier", march2024(10), Date::fromYmd(2024, 3, 1), -9},
      {"Later", Date::fromYmd(2024, 3, 1), march2024(10), 9},
      {"SameDay", march2024(10), march2024(10), 0},
      {"OverLeapDay", Date::fromYmd(2024, 2, 28), Date::fromYmd(2024, 3, 1), 2},
      {"OverYearEnd", Date::fromYmd(2023, 12, 31), Date::fromYmd(2024, 1, 1), 1},
      {"EmptyFirst", Date(), march2024(10), 0},
      {"EmptySecond", march2024(10), Date(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TWODATEDIFF(c.first, c.second), c.expected);
  }
}

}  // namespace
}  // namespace common
