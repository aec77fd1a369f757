// The mover scans' reports, previewed: their pages line by line.
#include <gtest/gtest.h>

#include "common/app_state.h"
#include "platform/kit/report.h"
#include "platform/text/big5.h"
#include "scans/movers/mover_screens.h"
#include "scans/movers/movers_fixture.h"
#include "scans/movers/result_copies.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm610.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using Lines = std::vector<std::string>;

// The report tests answer the print menu with Preview and read the lines of the page that was
// drawn.
class MoverReportsTest : public MoversFixture {
 protected:
  void SetUp() override {
    MoversFixture::SetUp();
    seedTexts();
  }
  // The lines of the one page previewed by `run`.
  Lines preview(const std::function<bool()>& run) {
    ui_->answerPrintMenus({kit::PrintDevice::kPreview});
    size_t before = ui_->previews.size();
    EXPECT_TRUE(run());
    EXPECT_EQ(ui_->previews.size(), before + 1);
    if (ui_->previews.size() != before + 1) {
      return {};
    }
    Lines lines = ui_->previews.back().pages.at(0).texts();
    while (!lines.empty() && lines.back().empty()) {
      lines.pop_back();
    }
    return lines;
  }
  // This is taken once when the fixture is built and fills the "Date :" line of the reports that
  // print one.
  const std::string today = xbase::Date::today().toText();
};

TEST_F(MoverReportsTest, TopSomethingReportOfTheSharesWay) {
  const xbase::Date friday = day("05/01/2024");
  addTradingDays({friday});
  addStock(700, "TENCENT", "SEC", "騰訊控股"_b5);
  addStock(5, "HSBC HOLDINGS", "SEC", "匯豐控股"_b5);
  // Each entry gives code, day, previous close, close, shares and turnover, as the report columns
  // PreClo 300.000, DlyClo 310.200 and the comma-grouped totals show. Each stock also prints its
  // Big5 name on a second line.
  addDailies({{700, friday, 300, 310.2, 12345678, 3829629630}, {5, friday, 60, 60, 1000, 60000}});
  ASSERT_TRUE(XSTM602C(true));
  Lines expected = {
      std::string(65, ' ') + "Page :    1",
      "",
      " Description : Top Transaction 99            ",
      " Trade Date  : 05/01/2024",
      "",
      "Pos Code  Name                  %     DlyClo  PreClo     Share trade       Turnover$",
      std::string(85, '-'),
      // A zero percentage prints blank, with its "%" right after it.
      "   1  700 TENCENT                    %310.200 300.000      12,345,678   3,829,629,630",
      "          " + "騰訊控股"_b5 + "            ",
      "   2    5 HSBC HOLDINGS              % 60.000  60.000           1,000          60,000",
      "          " + "匯豐控股"_b5 + "            ",
      "",
      "         Total :     2",
      "",
      "End Of Report",
  };
  EXPECT_EQ(preview([] { return XSTM605(3); }), expected);
}

// With no rows, each report still prints its heading, blank dates shown as "  /  /    ", a total
// of 0 and its closing lines.
TEST_F(MoverReportsTest, EmptyTablesPrintTheirFrames) {
  EXPECT_EQ(preview(STM602REXE),
            (Lines{std::string(65, ' ') + "Page :    1", "",
                   " Description : " + std::string(30, ' '), " Trade Date  :   /  /    ", "",
                   "Pos Code  Name                  %     DlyClo  PreClo     Share trade       "
                   "Turnover$",
                   std::string(85, '-'), "", "         Total :     0", "", "End Of Report"}));
  EXPECT_EQ(
      preview(STM604REXE),
      (Lines{std::string(63, ' ') + "Date : " + today, std::string(63, ' ') + "Page :    1", "",
             " End Trade Date       :   /  /    ", " Total Pass Trade Day :    0",
             std::string(48, ' ') + "Action",
             " Code  Name" + std::string(38, ' ') + "Day    Percentage", " " + std::string(71, '-'),
             "", std::string(40, ' ') + "Total :     0", " End Of Report"}));
  EXPECT_EQ(
      preview(STM610REXE),
      (Lines{std::string(63, ' ') + "Date : " + today, std::string(63, ' ') + "Page :    1",
             " Recent Trade Date :   /  /    ", " Previous          :   /  /    ",
             " No. of Back Day   :   0", std::string(55, ' ') + "This Trans    DlyClo",
             " Seq   Code Name                Increase*  Decrease      Previous    PreClo",
             " " + std::string(76, '-'), "", " * If Back Day is 1, it is the increase in that day",
             "   Otherwise, it is no. of top present within these Back Day"}));
}

// Over one back day the increase is a ratio and prints to two decimals (0.01 to 0.49 too, which
// a whole-number picture showed as 0 or blank); over several it is a whole count of days.
TEST_F(MoverReportsTest, TopSuspectPrintsTheRatioToTwoDecimals) {
  // Stock 11's shares rose from 1000 to 3500, a ratio of (3500 - 1000) / 1000 = 2.50. Stock 12's
  // rose from 1000 to 1300, giving 0.30.
  const xbase::Date thu = day("04/01/2024");
  const xbase::Date fri = day("05/01/2024");
  addTradingDays({fri});
  addStock(5, "REFERENCE", "IDX");
  addStock(11, "JUMP");
  addStock(12, "NUDGE");
  addDailies({{5, thu, 1, 1, 1},
              {5, fri, 1, 1, 1},
              {11, thu, 2, 2, 1000},
              {11, fri, 2, 2.5, 3500},
              {12, thu, 1, 1, 1000},
              {12, fri, 1, 1, 1300}});
  ASSERT_TRUE(XSTM610(true));
  Lines lines = preview(STM610REXE);
  ASSERT_GE(lines.size(), 14u);
  // Below the eight header lines, three lines a stock; the increase in columns 33 to 39.
  EXPECT_EQ(lines[8].substr(0, 40), "    1    11 JUMP                    2.50");
  // This is the second stock's first line: 8 header lines plus 3 lines for the first stock.
  EXPECT_EQ(lines[11].substr(0, 40), "    2    12 NUDGE                   0.30");
  // Columns 51 to 65 hold this day's shares, 1,300, grouped with commas.
  EXPECT_EQ(lines[11].substr(51, 15), "          1,300");

  {
    // The table is emptied under an exclusive open, and the scope releases it before the row is
    // appended.
    auto prn = xbase::WorkArea::open(dir_.file("PRN610"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(prn.ok());
    ASSERT_TRUE((*prn)->zap().ok());
  }
  // With three back days the increase prints as a whole count, "2", with no decimals. The name is
  // blank because the row was written by hand.
  append("PRN610", {{"StCode", 11}, {"Seq", 1}, {"BackDay", 3}, {"Percent2", 2}});
  lines = preview(STM610REXE);
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[8].substr(0, 40), "    1    11                            2");
}

// When development mode is off, choosing file output shows the box and the print menu is asked
// again. The second answer, nullopt, ends it. The run still returns true, and no file is written.
TEST_F(MoverReportsTest, FileOutputIsRefusedOutsideDevelopMode) {
  common::app().pIsDevelop = false;
  ui_->answerPrintMenus({kit::PrintDevice::kFile, std::nullopt});
  EXPECT_TRUE(STM604REXE());
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Print to file disable, select again !"});
  EXPECT_EQ(ui_->printMenus.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("STM604R.TXT")));
}

}  // namespace
}  // namespace scans::movers
