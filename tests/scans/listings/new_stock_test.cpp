// New Stock over names built here: the new stock date's edge, an empty start, the type, the
// latest of several former names, the stocks without one, the language of the former name; the
// form's refusal, the browser's chart and the built program run without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "scans/listings/listings_fixture.h"
#include "scans/listings/stm615.h"
#include "scans/listings/stm615f.h"
#include "test_support.h"

namespace scans::listings {
namespace {

using namespace kit::literals;
using Rows = std::vector<std::vector<std::string>>;

// Builds six stocks around `edge`. Under the default type only 40 (on the day), 20 (five days
// after) and 60 (one day after) qualify: 10 starts a day early, 30 has an empty start and 50 is a
// GEM stock.
class NewStockTest : public ListingsFixture {
 protected:
  void SetUp() override {
    ListingsFixture::SetUp();
    seedTexts();
    addTradingDays({day("05/01/2024")});
    addNamed(40, "ON THE DAY", "當日"_b5, edge);
    addNamed(10, "DAY BEFORE", "前日"_b5, edge.addDays(-1));
    addNamed(30, "NO START", "無日"_b5, xbase::Date());
    addNamed(20, "RENAMED", "改名"_b5, edge.addDays(5));
    addNamed(50, "GROWTH", "創業"_b5, edge.addDays(5), "GEM");
    addNamed(60, "CHI BLANK", "中空"_b5, edge.addDays(1));
    // Stock 20's former names are appended out of date order (400, 100, then 200 days back), so
    // the expected LATEST shows the pick goes by NameStart, not by the first or last record.
    addFormerName(20, edge.addDays(-400), "OLDEST", "最舊"_b5);
    addFormerName(20, edge.addDays(-100), "LATEST", "最新"_b5);
    addFormerName(20, edge.addDays(-200), "MIDDLE", "中間"_b5);
    // 60's only former name has an empty Chinese text: the Chinese run falls back to the English
    // one, and the stock still counts as renamed when former names are left out.
    addFormerName(60, edge.addDays(-50), "ENGLISH ONLY", "");
  }
  void TearDown() override {
    kit::screenObject<Stm615f>().oWin.reset();
    // The chart hooks in these tests capture locals by reference, so a hook left installed would
    // point at destroyed variables.
    common::chartWindowHook() = nullptr;
    // Tests switch to CHI; the next test must start in English.
    common::app().pSysLang = "ENG";
    ListingsFixture::TearDown();
  }
  // An attended run with the new stock date `edge` and the typed values, the browser left.
  bool runWith(std::vector<std::pair<std::string, std::string>> typed) {
    // Typed before the caller's pairs, so a pair for sNewDate would replace this date.
    driver_.script.type("sNewDate", edge.toText());
    for (const auto& [control, text] : typed) {
      driver_.script.type(control, text);
    }
    // The actions are queued before the run and used by the screens it opens: "wri" confirms the
    // entry form and "esc" leaves the browser that follows it.
    driver_.script.act("wri");
    driver_.script.act("esc");  // the browser
    return XSTM615(false);
  }
  Rows listed() { return result("PRN614", {"StCode", "StEngName", "NameStart", "StEngName2"}); }

  const xbase::Date edge = day("01/03/2024");
  kit::TestDriver driver_;
};

TEST_F(NewStockTest, NamesInUseSinceTheDateWithTheirLatestFormerName) {
  ASSERT_TRUE(runWith({}));
  // In the stock master's record order; 10 started a day early, 30 has no start, 50 is no
  // "SEC".
  EXPECT_EQ(listed(), (Rows{{"40", "ON THE DAY", "20240301", ""},
                            {"20", "RENAMED", "20240306", "LATEST"},
                            {"60", "CHI BLANK", "20240302", "ENGLISH ONLY"}}));
  // The attended run opens the form first and then the browser.
  EXPECT_EQ(driver_.script.shownScreens,
            (std::vector<std::string>{"New Stock Entry", "New Stock Browser"}));
  // A blank type takes every type.
  ASSERT_TRUE(runWith({{"sTypeCode", ""}}));
  EXPECT_EQ(result("PRN614", {"StCode"}), (Rows{{"40"}, {"20"}, {"50"}, {"60"}}));
}

TEST_F(NewStockTest, WithoutFormerNamesLeavesOutEveryRenamedStockInEitherLanguage) {
  // Both languages give the same single stock, so leaving out renamed stocks does not depend on
  // which name text is filled.
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    // Typing a space into ckb0007 unticks Include.
    ASSERT_TRUE(runWith({{"ckb0007", " "}}));
    // 60's former name has no Chinese text, yet the stock has a former name.
    EXPECT_EQ(result("PRN614", {"StCode", "StEngName2"}), (Rows{{"40", ""}}));
  }
}

TEST_F(NewStockTest, ChineseRunShowsTheChineseFormerNameOrElseTheEnglish) {
  common::app().pSysLang = "CHI";
  ASSERT_TRUE(runWith({}));
  EXPECT_EQ(result("PRN614", {"StCode", "StEngName2"}),
            (Rows{{"40", ""}, {"20", "最新"_b5}, {"60", "ENGLISH ONLY"}}));
}

TEST_F(NewStockTest, FormRefusesAnEmptyDateAndCancelKeepsTheLastResult) {
  // This run leaves three rows in PRN614, which both cancelled openings must keep.
  ASSERT_TRUE(runWith({}));
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    // An emptied date is refused once in each language, each with its own box text and refusal
    // entry, and then the form is left with Esc.
    driver_.script.type("sNewDate", "");
    driver_.script.act("esc");
    EXPECT_FALSE(XSTM615(false));
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Date cannot empty !", "日期不能留空 !"_b5}));
  EXPECT_EQ(driver_.script.refusals, (std::vector<std::string>{"sNewDate:2", "sNewDate:2"}));
  EXPECT_EQ(listed().size(), 3u);
}

TEST_F(NewStockTest, UnattendedRunTakesNinetyDaysBackAndShowsNothing) {
  const xbase::Date today = xbase::Date::today();
  // The window is inclusive: 70, exactly 90 days back, is listed and 80, at 91 days, is not.
  addNamed(70, "RECENT", "近"_b5, today.addDays(-90));
  addNamed(80, "TOO OLD", "舊"_b5, today.addDays(-91));
  EXPECT_TRUE(XSTM615(true));
  EXPECT_EQ(result("PRN614", {"StCode"}), (Rows{{"70"}}));
  EXPECT_TRUE(driver_.script.shownScreens.empty());
}

// PRN614 holds 40, 20, 60 in record order, but the chart gets them in code order. Each code is
// right-aligned in five characters, the first entry (20) is the one charted, and its position is
// 1.
TEST_F(NewStockTest, ChartGetsTheListedStocksInCodeOrder) {
  ASSERT_TRUE(runWith({}));
  std::vector<std::string> codes;
  std::vector<std::vector<std::string>> lists;
  std::vector<int> positions;
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    lists.push_back(common::app().p500CodeAry);
    positions.push_back(common::app().p500CodePos);
  };
  driver_.script.act("new");
  driver_.script.act("esc");
  EXPECT_TRUE(STM614EXE());
  EXPECT_EQ(codes, std::vector<std::string>{"   20"});
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"   20", "   40", "   60"}}));
  EXPECT_EQ(positions, std::vector<int>{1});
}

// Runs the built program as a separate process, with no display, passing the /STM615 switch and a
// temporary root.
class NewStockSwitchTest : public ListingsFixture {
 protected:
  int run(std::string* output) {
    // The error_code overload does not throw, so the second call in a test succeeds even though
    // the link already exists.
    std::filesystem::create_directory_symlink(folder(), root_.file("app"), ec_);
    return testing_support::runWithoutDisplay(TOLVO_PROGRAM,
                                              {"--root", root_.path().string(), "/STM615"}, output);
  }
  // A missing log reads as an empty string.
  std::string errorLog() {
    std::ifstream in(dir_.file("AllError.log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  testing_support::TempDir root_;
  std::error_code ec_;
};

TEST_F(NewStockSwitchTest, FillsTheListOrEndsWithStatusOneAndOneLogLine) {
  // Listed yesterday, so it is inside the unattended ninety-day window.
  addNamed(5, "NEW LISTING", "新上市"_b5, xbase::Date::today().addDays(-1));
  std::string output;
  EXPECT_EQ(run(&output), 0) << output;
  EXPECT_EQ(result("PRN614", {"StCode", "StEngName"}), (Rows{{"5", "NEW LISTING"}}));

  // Holding PRN614 open from the test makes the program's second run fail, so it exits with status
  // 1.
  auto other = xbase::WorkArea::open(dir_.file("PRN614"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(run(&output), 1) << output;
  const std::string log = errorLog();
  // One line tells the table, one that the job did not finish.
  EXPECT_NE(log.find("PRN614"), std::string::npos) << log;
  // Equal first and last positions mean the table is named exactly once.
  EXPECT_EQ(log.find("PRN614"), log.rfind("PRN614")) << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
  // Releases the table; the failed run has left the first run's single row in place.
  other->reset();
  EXPECT_EQ(result("PRN614", {"StCode"}).size(), 1u);
}

}  // namespace
}  // namespace scans::listings
