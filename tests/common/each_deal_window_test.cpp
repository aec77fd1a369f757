/*
 * Tests the each-deal window: the title built for a day in each language, the text each column
 * gives a cell value, and the request XSTM503 hands to the UI for a chart's list. A DealUi sink
 * records every DealRequest, so the last test can check the request's headings, title, font offset
 * and formatted rows. Each test sets app().pSysLang before calling, because the title and headings
 * follow it.
 */
#include "common/each_deal_window.h"

#include <gtest/gtest.h>

#include "common/app_state.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "scripted_session.h"

namespace common {
namespace {

using namespace kit::literals;

// The scripted sink keeps only the rows of an each-deal window; this one keeps the request.
class DealUi : public kit::ScriptedUi {
 public:
  // Keeps a copy of each request in call order; the test expects exactly one per XSTM503 call.
  void dealWindow(const DealRequest& request) override { requests.push_back(request); }
  std::vector<DealRequest> requests;
};

// A day's list as the chart builds it: two deals, the separator, the sums by price, the average.
std::vector<DealAryRow> sampleList(const std::string& sum, const std::string& avg) {
  // The separator row carries 0 in its number fields, and the last three rows put the sum or
  // average label where a date stands, so the window must pass that column through as text.
  return {
      {"    5", "15/05/2024", 1, "          2,000", 12.5, "$         25,000", "    AM", "    A"},
      {"    5", "15/05/2024", 2, "          1,000", 12.48, "$         12,480", "    PM", "     "},
      {"====", "==========", 0, "==============", 0, "===============", "======", "====="},
      {"    5", sum, 0, "         1,000", 12.48, "$         12,480", " ", " "},
      {"    5", sum, 0, "         2,000", 12.5, "$         25,000", " ", " "},
      {"    5", avg, 0, "         3,000", 12.493, "$         37,480", " ", " "},
  };
}

TEST(EachDealWindowTest, TitleShowsTheGivenDayWithItsWeekday) {
  testing_support::ScriptedSession<> session;
  xbase::Date wednesday = xbase::Date::fromYmd(2024, 5, 15);
  app().pSysLang = "ENG";
  // The weekday is worked out from the given day and shown in parentheses before the date.
  EXPECT_EQ(eachDealTitle(wednesday), "Each Deal    Today: (Wed) 15/05/2024");
  app().pSysLang = "CHI";
  EXPECT_EQ(eachDealTitle(wednesday), "看交易    今天: (三) 15/05/2024"_b5);
}

TEST(EachDealWindowTest, CellTexts) {
  struct Case {
    const char* name;
    int column;
    xbase::Value value;
    std::string expected;
  };
  // Columns count from 1. Column 3 is the sequence, right-aligned to width 10, and column 5 is the
  // price with three decimals, so 12.4926 rounds to 12.493 and 0 still shows 0.000. Text columns
  // come back unchanged.
  const Case cases[] = {
      {"TextAsItComes", 1, "    5", "    5"},
      {"BlankText", 7, " ", " "},
      {"Sequence", 3, 12, "        12"},
      {"SequenceZero", 3, 0, "         0"},
      {"Price", 5, 12.48, "    12.480"},
      {"AveragePriceRounded", 5, 12.4926, "    12.493"},
      {"SeparatorPrice", 5, 0, "     0.000"},
      {"Date", 2, xbase::Date::fromYmd(2024, 5, 15), "15/05/2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eachDealCellText(c.column, c.value), c.expected);
  }
}

TEST(EachDealWindowTest, OpensTheWindowOverTheRowsWithHeadingsTitleAndFont) {
  struct Case {
    const char* language;
    std::string sum;
    std::string avg;
    std::vector<std::string> headings;
    std::string titleStart;
  };
  const Case cases[] = {
      {"ENG",
       "Sum",
       "Avg",
       {"Code", "Date", "Seq", "Share", "Price", "Turnover", "AmPm", "Type"},
       "Each Deal    Today: "},
      {"CHI",
       "總共"_b5,
       "平均"_b5,
       {"號碼"_b5, "日期"_b5, "序"_b5, "股數"_b5, "股價"_b5, "金額"_b5, "上下午"_b5, "種類"_b5},
       "看交易    今天:"_b5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // A fresh session for each language, so requests from the first case do not count in the
    // second.
    testing_support::ScriptedSession<DealUi> session;
    app().pSysLang = c.language;
    // The font offset -4 must reach request.fontOffset unchanged.
    XSTM503(sampleList(c.sum, c.avg), -4);
    ASSERT_EQ(session.ui()->requests.size(), 1u);
    const kit::Ui::DealRequest& request = session.ui()->requests[0];
    EXPECT_EQ(request.headings, c.headings);
    EXPECT_EQ(request.fontOffset, -4);
    // Today, not the day of the deals.
    std::string today = xbase::Date::today().toText();
    // Only the start and end are compared, because the weekday between them depends on the day the
    // test runs.
    EXPECT_EQ(request.title.substr(0, c.titleStart.size()), c.titleStart);
    EXPECT_EQ(request.title.substr(request.title.size() - today.size()), today);
    ASSERT_EQ(request.rows.size(), 6u);
    EXPECT_EQ(request.rows[0],
              (std::vector<std::string>{"    5", "15/05/2024", "         1", "          2,000",
                                        "    12.500", "$         25,000", "    AM", "    A"}));
    // The separator's sequence 0 is formatted as a number, while its share text passes through as
    // given.
    EXPECT_EQ(request.rows[2][2], "         0");
    EXPECT_EQ(request.rows[2][3], "==============");
    // The average row keeps its label in the date column, and its price keeps three decimals.
    EXPECT_EQ(request.rows[5][1], c.avg);
    EXPECT_EQ(request.rows[5][4], "    12.493");
  }
}

}  // namespace
}  // namespace common
