// Board Meeting over meeting dates built here: the window's inclusive bounds, an empty date, a
// From after the To, the name of the run's language, the form's refusals, a cancel and the
// browser's chart in meeting order.
#include <gtest/gtest.h>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/listings/listings_fixture.h"
#include "scans/listings/stm642.h"
#include "scans/listings/stm642f.h"

namespace scans::listings {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

class BoardMeetingTest : public ListingsFixture {
 protected:
  void SetUp() override {
    ListingsFixture::SetUp();
    seedTexts();
    // Stocks go in out of code order, so the results show that record order is kept. One meeting
    // is a day before the window, one a day after, and one has an empty date.
    meeting(30, "LAST DAY", "末日"_b5, to);
    meeting(10, "DAY BEFORE", "前日"_b5, from.addDays(-1));
    meeting(40, "FIRST DAY", "首日"_b5, from);
    meeting(20, "NO MEETING", "無會"_b5, xbase::Date());
    meeting(50, "DAY AFTER", "後日"_b5, to.addDays(1));
  }
  void TearDown() override {
    kit::screenObject<Stm642f>().oWin.reset();
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    ListingsFixture::TearDown();
  }
  // IntAnnDesc is "INTERIM " followed by the English name, so each row's description shows which
  // stock it came from.
  void meeting(double code, const std::string& eng, const std::string& chi, xbase::Date day) {
    append("STMAST", {{"StCode", code},
                      {"StEngName", eng},
                      {"StChiName", chi},
                      {"IntAnnDate", day},
                      {"IntAnnDesc", "INTERIM " + eng}});
  }
  // Types both dates as text, accepts the form and leaves the browser, so XSTM642 runs start to
  // end.
  bool runWith(xbase::Date fm, xbase::Date toDay) {
    driver_.script.type("sFmDate", fm.toText());
    driver_.script.type("sToDate", toDay.toText());
    driver_.script.act("wri");
    driver_.script.act("esc");  // the browser
    return XSTM642();
  }

  const xbase::Date from = day("02/04/2024");
  const xbase::Date to = day("30/04/2024");
  kit::TestDriver driver_;
};

TEST_F(BoardMeetingTest, MeetingsInsideTheWindowInTheRunsLanguage) {
  ASSERT_TRUE(runWith(from, to));
  // Record order; the day before and after and the empty date stay out.
  EXPECT_EQ(result("PRN642", {"StCode", "IntAnnDate", "StName", "IntAnnDesc"}),
            (Rows{{"30", "20240430", "LAST DAY", "INTERIM LAST DAY"},
                  {"40", "20240402", "FIRST DAY", "INTERIM FIRST DAY"}}));
  EXPECT_EQ(driver_.script.shownScreens,
            (std::vector<std::string>{"Meeting Date Entry", "Board Meeting Date Browser"}));
  common::app().pSysLang = "CHI";
  // The second run rewrites PRN642, and StName now comes from StChiName.
  ASSERT_TRUE(runWith(from, to));
  EXPECT_EQ(result("PRN642", {"StName"}), (Rows{{"末日"_b5}, {"首日"_b5}}));
}

TEST_F(BoardMeetingTest, FromAfterToFindsNothingButOpensTheBrowser) {
  ASSERT_TRUE(runWith(from, to));
  // The first run leaves two rows, so the empty result shows that the second run replaced them.
  ASSERT_TRUE(runWith(to, from));
  EXPECT_TRUE(result("PRN642", {"StCode"}).empty());
  EXPECT_EQ(driver_.script.shownScreens.back(), "Board Meeting Date Browser");
}

TEST_F(BoardMeetingTest, EmptyDatesAreRefusedAndCancelKeepsTheLastResult) {
  ASSERT_TRUE(runWith(from, to));
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    // With the To date blank, esc leaves the form after the refusal. Each refusal is recorded as
    // the field name and a number.
    driver_.script.type("sToDate", "");
    driver_.script.act("esc");
    EXPECT_FALSE(XSTM642());
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot Blank !", "不能留空 !"_b5}));
  EXPECT_EQ(driver_.script.refusals, (std::vector<std::string>{"sToDate:2", "sToDate:2"}));
  // The cancelled runs did not touch the two rows of the first run.
  EXPECT_EQ(result("PRN642", {"StCode"}).size(), 2u);
}

TEST_F(BoardMeetingTest, ChartGetsTheStocksEarliestMeetingFirst) {
  ASSERT_TRUE(runWith(from, to));
  std::vector<std::string> codes;
  std::vector<std::vector<std::string>> lists;
  // The hook replaces the chart window and records the code it gets and the code list present at
  // that moment.
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    lists.push_back(common::app().p500CodeAry);
  };
  driver_.script.act("new");
  driver_.script.act("esc");
  EXPECT_TRUE(STM642BEXE());
  // Codes come padded to five characters. The list runs in meeting order, first day (40) before
  // last day (30), although PRN642 holds them as 30, 40.
  EXPECT_EQ(codes, std::vector<std::string>{"   40"});
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"   40", "   30"}}));
}

}  // namespace
}  // namespace scans::listings
