// The mover scans' reports, previewed: their pages line by line.
#include <gtest/gtest.h>

#include "common/app_state.h"
#include "platform/kit/report.h"
#include "platform/text/big5.h"
#include "scans/movers/mover_screens.h"
#include "scans/movers/movers_fixture.h"
#include "scans/movers/result_copies.h"
#include "scans/movers/stm602.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using Lines = std::vector<std::string>;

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
  const std::string today = xbase::Date::today().toText();
};

TEST_F(MoverReportsTest, TopSomethingReportOfTheSharesWay) {
  const xbase::Date friday = day("05/01/2024");
  addTradingDays({friday});
  addStock(700, "TENCENT", "SEC", "騰訊控股"_b5);
  addStock(5, "HSBC HOLDINGS", "SEC", "匯豐控股"_b5);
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
