// The Trade Type browser and switch: the chart hand-over in browse order, and the built program
// run without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/test_driver.h"
#include "scans/trade_type/stm620.h"
#include "scans/trade_type/trade_type_fixture.h"
#include "test_support.h"

namespace scans::trade_type {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class TradeTypeScreensTest : public TradeTypeFixture {
 protected:
  void SetUp() override {
    TradeTypeFixture::SetUp();
    // There is a single trading day. The stocks are added in the order 30, 10, 20, so the code
    // order checked later is not the order of insertion. Each stock gets a "Y" deal and an "M"
    // deal, of 2,000,000 and 3,000,000 shares at 1.
    addTradingDays({friday});
    for (double code : {30, 10, 20}) {
      addStock(code, "STOCK " + std::to_string(static_cast<int>(code)));
      addDeal({code, friday, 1, 2000000, 1, "Y"});
      addDeal({code, friday, 2, 3000000, 1, "M"});
    }
  }
  void TearDown() override {
    // The hook a test installs captures that test's locals by reference, so it is cleared before
    // they are gone.
    common::chartWindowHook() = nullptr;
    TradeTypeFixture::TearDown();
  }
  int run(std::vector<std::string> args, std::string* output) {
    // Links the test folder as "app" under a fresh root and passes that root to the program. On a
    // second call the link already exists; the error goes into ec_ instead of being thrown.
    std::filesystem::create_directory_symlink(folder(), root_.file("app"), ec_);
    std::vector<std::string> argv = {"--root", root_.path().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Returns the program's exit status, and its output is written to output.
    return testing_support::runWithoutDisplay(TOLVO_PROGRAM, argv, output);
  }
  std::string errorLog() {
    // Reads AllError.log whole. A missing log yields an empty string.
    std::ifstream in(dir_.file("AllError.log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  const xbase::Date friday = day("05/01/2024");
  testing_support::TempDir root_;
  std::error_code ec_;
};

TEST_F(TradeTypeScreensTest, ChartGetsTheListedStocksInCodeOrder) {
  // An unattended run first fills PRN621, so the browser has stocks to list.
  ASSERT_TRUE(XSTM620(true));
  std::vector<std::string> codes;
  std::vector<std::vector<std::string>> lists;
  std::vector<int> positions;
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    lists.push_back(common::app().p500CodeAry);
    positions.push_back(common::app().p500CodePos);
  };
  kit::TestDriver driver;
  // The "new" action hands one stock to the chart, then esc leaves the browser.
  driver.script.act("new");
  driver.script.act("esc");
  EXPECT_TRUE(STM621EXE());
  EXPECT_EQ(codes, std::vector<std::string>{"   10"});
  // The chart receives every listed code, padded to five characters and in code order rather than
  // insertion order, with position 1 for the first.
  EXPECT_EQ(lists, (std::vector<std::vector<std::string>>{{"   10", "   20", "   30"}}));
  EXPECT_EQ(positions, std::vector<int>{1});
}

TEST_F(TradeTypeScreensTest, SwitchFillsTheResultsOrEndsWithStatusOne) {
  std::string output;
  EXPECT_EQ(run({"/STM620"}, &output), 0) << output;
  // Here the code reads back unpadded, ordered by code and then seq.
  EXPECT_EQ(result("PRN620", {"StCode", "Seq2", "TxType"}), (Rows{{"10", "1", "Y"},
                                                                  {"10", "2", "M"},
                                                                  {"20", "1", "Y"},
                                                                  {"20", "2", "M"},
                                                                  {"30", "1", "Y"},
                                                                  {"30", "2", "M"}}));
  EXPECT_EQ(result("PRN621", {"StCode"}), (Rows{{"10"}, {"20"}, {"30"}}));

  // The result table held by another copy: the run cannot have it and keeps the last result.
  auto other = xbase::WorkArea::open(dir_.file("PRN621"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(run({"/STM620"}, &output), 1) << output;
  EXPECT_NE(errorLog().find("PRN621"), std::string::npos) << errorLog();
  other->reset();
  EXPECT_EQ(result("PRN620", {"StCode"}).size(), 6u);
}

}  // namespace
}  // namespace scans::trade_type
