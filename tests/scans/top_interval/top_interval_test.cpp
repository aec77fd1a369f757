// Top Interval: the high and the low of the period's non-zero closes (the oldest of equal
// days), the rise and the whole fall, the order of the result, the copies of unattended runs,
// the switches and the form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "integrity/delete_routines.h"
#include "platform/kit/context.h"
#include "platform/kit/test_driver.h"
#include "scans/refused_steps.h"
#include "scans/scan_fixture.h"
#include "scans/top_interval/interval_screens.h"
#include "scans/top_interval/interval_tables.h"
#include "scans/top_interval/stm636.h"
#include "scans/top_interval/stm636e.h"
#include "scans/top_interval/stm636f.h"
#include "test_support.h"

namespace scans::top_interval {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class TopIntervalTest : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({top_interval::registerTables}, {"PRN636"});
    seedShippedTexts(testing_support::programTexts());
    addTradingDays({day("15/03/2019")});
  }
  void TearDown() override {
    kit::screenObject<Stm636f>().oWin.reset();
    STM636E().oWin.reset();
    common::chartWindowHook() = nullptr;
    ScanFixture::TearDown();
  }
  void close(double code, const char* ddmmyyyy, double dlyClo) {
    append("DLYSUMY",
           {{"StCode2", common::STENCODE(code)}, {"TxDate", day(ddmmyyyy)}, {"DlyClo", dlyClo}});
  }
  // The rows in the browse order.
  Rows ordered() {
    auto a = open("PRN636", "PRN6361");
    Rows out;
    EXPECT_TRUE(a->goTop().ok());
    for (xbase::Status st; st.ok() && !a->eof(); st = a->skip()) {
      std::vector<std::string> row;
      for (const char* f : {"StCode", "Percent2", "LoDate", "HiDate", "LoPrice", "HiPrice"}) {
        row.push_back(xbase::allTrim(a->fieldBytes(a->fieldIndex(f))));
      }
      out.push_back(row);
    }
    return out;
  }
  std::string fileBytes(const std::string& name) {
    std::ifstream in(dir_.file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void market() {
    addStock(1, "RISE 50");
    close(1, "01/06/2018", 1.000);
    close(1, "01/09/2018", 1.500);
    addStock(2, "FALL 12.5");
    close(2, "01/06/2018", 2.000);
    close(2, "01/09/2018", 1.750);
    addStock(3, "ONE CLOSE");
    close(3, "01/06/2018", 1.000);
    close(3, "01/07/2018", 0);
    addStock(4, "ALL EQUAL");
    close(4, "01/06/2018", 1.000);
    close(4, "01/09/2018", 1.000);
    addStock(5, "ABOVE 999");
    close(5, "01/06/2018", 999.500);
    close(5, "01/09/2018", 999.900);
    addStock(6, "EQUAL HIGHS");
    close(6, "01/05/2018", 1.000);
    close(6, "01/06/2018", 3.000);
    close(6, "01/08/2018", 3.000);
    addStock(7, "HUGE RISE");
    close(7, "01/06/2018", 0.001);
    close(7, "01/09/2018", 20.000);
    addStock(8, "BEFORE THE PERIOD");
    close(8, "19/03/2018", 0.100);
    close(8, "01/09/2018", 1.000);
  }
};

TEST_F(TopIntervalTest, RiseAndFallWithTheirCopies) {
  market();
  EXPECT_TRUE(autoSTM636A());
  EXPECT_EQ(ordered(), (Rows{{"7", "1999900.0000", "20180601", "20180901", "0.001", "20.000"},
                             {"6", "200.0000", "20180501", "20180601", "1.000", "3.000"},
                             {"1", "50.0000", "20180601", "20180901", "1.000", "1.500"},
                             {"5", "0.0400", "20180601", "20180901", "999.500", "999.900"}}));
  EXPECT_EQ(result("PRN636", {"Descript2"})[0][0], "Raise Interval 20/03/2018 - 15/03/2019");
  EXPECT_EQ(fileBytes("PRN636A.DBF"), fileBytes("PRN636.DBF"));

  EXPECT_TRUE(autoSTM636B());
  EXPECT_EQ(ordered(), (Rows{{"2", "12.0000", "20180901", "20180601", "1.750", "2.000"}}));
  EXPECT_EQ(result("PRN636", {"Descript2"})[0][0], "Decline Interval 20/03/2018 - 15/03/2019");
  EXPECT_EQ(fileBytes("PRN636B.DBF"), fileBytes("PRN636.DBF"));
  EXPECT_NE(fileBytes("PRN636A.DBF"), fileBytes("PRN636B.DBF"));
}

TEST_F(TopIntervalTest, FormPeriodAndChart) {
  market();
  std::vector<std::string> codes;
  common::chartWindowHook() = [&](const std::string& code) { codes.push_back(code); };
  kit::TestDriver driver;
  driver.script.type("rdb0002", "X");  // Decline Interval
  driver.script.type("sFmDate", "01/01/2018");
  driver.script.act("wri");
  driver.script.act("new");
  driver.script.act("esc");
  EXPECT_TRUE(XSTM636("RAISE", false));
  // From 19/03/2018 stock 8 has a low before its high: no fall; stock 2 falls.
  EXPECT_EQ(ordered(), (Rows{{"2", "12.0000", "20180901", "20180601", "1.750", "2.000"}}));
  EXPECT_EQ(codes, std::vector<std::string>{"    2"});
  EXPECT_EQ(driver.script.shownScreens.back(), "Top Interval Browse");
}

// The row editor keeps Percent2 and StCode in buffers of its own: a blank insert stores 0 and 0,
// and a second one is refused as a duplicate key while the edit stays open until Quit.
TEST_F(TopIntervalTest, EditorSecondBlankInsertIsDuplicate) {
  const std::vector<std::string> fields = {"StCode", "StName", "Percent2", "LoPrice"};
  kit::TestDriver driver;
  driver.script.act("wri");
  EXPECT_TRUE(STM636EEXE("a"));
  const Rows oneBlank = {{"0", "", "0.0000", ""}};
  EXPECT_EQ(result("PRN636", fields), oneBlank);
  EXPECT_TRUE(boxTexts().empty());

  driver.script.act("wri");  // the same key again: refused, the edit goes on
  driver.script.act("esc");  // Quit
  EXPECT_TRUE(STM636EEXE("a"));
  EXPECT_EQ(result("PRN636", fields), oneBlank);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(kit::Context::current().Act, "esc");
}

// Modify saved unchanged writes the same key back, a percentage above 999,999 kept whole; Save in
// view state does nothing; Delete answered No keeps the row, Yes deletes it.
TEST_F(TopIntervalTest, EditorModifyViewAndDelete) {
  append("PRN636", {{"StCode", 7.0},
                    {"StName", std::string("HUGE RISE")},
                    {"Percent2", 1999900.0},
                    {"LoPrice", 0.001}});
  const std::vector<std::string> fields = {"StCode", "StName", "Percent2", "LoPrice"};
  const Rows huge = {{"7", "HUGE RISE", "1999900.0000", "0.001"}};
  kit::TestDriver driver;
  driver.script.act("wri");
  EXPECT_TRUE(STM636EEXE("m"));
  EXPECT_EQ(result("PRN636", fields), huge);
  EXPECT_DOUBLE_EQ(STM636E().Percent2.number(), 1999900.0);

  driver.script.act("wri");  // no edit in view state
  driver.script.act("del");
  driver.script.act("del");
  driver.script.act("esc");
  ui_->answerBoxes({2, 1});  // No, then Yes
  integrity::registerDeleteRoutines();
  EXPECT_TRUE(STM636EEXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>(2, "Confirm RECORD deletion !")));
  auto a = open("PRN636");
  ASSERT_TRUE(a->goTo(1).ok());
  EXPECT_TRUE(a->deleted());  // the one row, marked deleted
  EXPECT_EQ(driver.script.shownScreens.front(), "Edit PRN636");
}

// The scan has no batch setting to read: STPARAM held elsewhere asks nothing.
TEST_F(TopIntervalTest, RunsWithoutTheBatchSetting) {
  market();
  auto held = holdStparam();
  EXPECT_TRUE(XSTM636("RAISE", true));
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_FALSE(ordered().empty());
}

TEST_F(TopIntervalTest, SwitchesWithoutDisplay) {
  market();
  testing_support::TempDir root;
  std::error_code ec;
  std::filesystem::create_directory_symlink(folder(), root.file("app"), ec);
  std::string output;
  EXPECT_EQ(testing_support::runWithoutDisplay(
                TOLVO_PROGRAM, {"--root", root.path().string(), "/STM636B"}, &output),
            0)
      << output;
  EXPECT_EQ(ordered().size(), 1u);
  EXPECT_EQ(fileBytes("PRN636B.DBF"), fileBytes("PRN636.DBF"));
}

// A refused step stops the run: it is told, and PRN636 holds only whole rows.
class TopIntervalRefusedTest : public testing_support::RefusedStepsFixture<TopIntervalTest> {};

TEST_F(TopIntervalRefusedTest, ARefusedStepStopsTheRun) {
  addStock(1, "RISE 50");
  close(1, "01/06/2018", 1.000);
  close(1, "01/09/2018", 1.500);
  addStock(2, "RISE 100");
  close(2, "01/06/2018", 2.000);
  close(2, "01/09/2018", 4.000);
  using xbase::FaultOp;
  expectEachStops(autoSTM636A, "PRN636", {"StCode", "StName", "Descript2", "Percent2"},
                  {{"second row", "PRN636", FaultOp::kAppend, 2, "Cannot write to PRN636", 1},
                   {"commit", "PRN636", FaultOp::kCommit, 1, "Cannot write to PRN636", 2},
                   {"a stock's days", "DLYSUMY", FaultOp::kSkip, 3, "Cannot read DLYSUMY", 1}});
  EXPECT_TRUE(autoSTM636A());
  EXPECT_EQ(result("PRN636", {"StCode"}).size(), 2u);
}

}  // namespace
}  // namespace scans::top_interval
