// The mover scans' switches run by the built program where there is no display: the exit
// status, the tables written and the error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scans/movers/movers_fixture.h"
#include "test_support.h"

namespace scans::movers {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The program's folder is the fixture's folder: ROOT/app links to it.
class MoverSwitchesTest : public MoversFixture {
 protected:
  int run(std::vector<std::string> args, std::string* output = nullptr) {
    std::filesystem::create_directory_symlink(folder(), root_.file("app"), ec_);
    std::vector<std::string> argv = {"--root", root_.path().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string ignored;
    return testing_support::runWithoutDisplay(TOLVO_PROGRAM, argv,
                                              output != nullptr ? output : &ignored);
  }
  std::string errorLog() {
    std::ifstream in(dir_.file("AllError.log"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Trading days newest first from 31/01/2024, one a calendar day; stock 1 rises each day
  // within band 3 and stock 2 falls within band 1.
  void days(int count) {
    addStock(1, "RISER");
    addStock(2, "FALLER");
    for (int i = count - 1; i >= 0; --i) {
      xbase::Date d = day("31/01/2024").addDays(-i);
      addTradingDays({d});
      addDailies({{1, d, 2, 3, 100, 300}, {2, d, 0.09, 0.08, 100, 8}});
    }
  }

  testing_support::TempDir root_;
  std::error_code ec_;
};

TEST_F(MoverSwitchesTest, TopRaiseOfTheLatestDay) {
  days(2);
  std::string output;
  EXPECT_EQ(run({"/STM602A"}, &output), 0) << output;
  EXPECT_EQ(result("PRN602A", {"StCode", "Seq", "Percent", "TxDate", "Descript"}),
            (Rows{{"1", "1", "50.00", "20240131", "Top Raise 99"}}));
}

// One stock whose raise is too large for the result's field: the other 98 of the top 99 are
// written, the one left out named in the error log, and the run ends as done.
TEST_F(MoverSwitchesTest, TopRaiseKeepsItsRowsPastOneThatDoesNotFit) {
  const xbase::Date d = day("31/01/2024");
  addTradingDays({d});
  for (int code = 1; code <= 99; ++code) {  // stock n rises n %
    addStock(code, "STOCK " + std::to_string(code));
    addDaily({static_cast<double>(code), d, 10, 10 + code / 10.0, 100, 1000});
  }
  addStock(8434, "EXTREME");
  addDaily({8434, d, 0.001, 39.35, 100, 3935});
  std::string output;
  EXPECT_EQ(run({"/STM602A"}, &output), 0) << output;
  Rows expected;
  for (int code = 99; code >= 2; --code) {
    expected.push_back(
        {std::to_string(code), std::to_string(100 - code), std::to_string(code) + ".00"});
  }
  EXPECT_EQ(result("PRN602A", {"StCode", "Seq", "Percent"}), expected);
  const std::string log = errorLog();
  EXPECT_NE(log.find("PRN602A: stock 8434 left out: its PERCENT 3934900.00 does not fit N(8,2)"),
            std::string::npos)
      << log;
  EXPECT_NE(output.find("PRN602A: 1 row left out, a value too large for its field"),
            std::string::npos)
      << output;
  EXPECT_EQ(log.find("did not finish"), std::string::npos) << log;
}

TEST_F(MoverSwitchesTest, BandRunsUpdateTheNewestDaysOldestFirst) {
  days(6);
  std::string output;
  EXPECT_EQ(run({"/STM603UP3", "5"}, &output), 0) << output;
  EXPECT_EQ(hsindexField(day("26/01/2024"), "Up03Tot"), 0);
  for (int i = 0; i < 5; ++i) {
    xbase::Date d = day("31/01/2024").addDays(-i);
    SCOPED_TRACE(d.toText());
    EXPECT_EQ(hsindexField(d, "Up03Tot"), 1);
    EXPECT_EQ(hsindexField(d, "Up03Pcn"), 100);
  }
  // The newest day ran last.
  EXPECT_EQ(result("PRN602A", {"TxDate"}), (Rows{{"20240131"}}));
  EXPECT_EQ(run({"/STM603DN1", "1"}, &output), 0) << output;
  EXPECT_EQ(hsindexField(day("31/01/2024"), "Dn01Tot"), 1);
  EXPECT_DOUBLE_EQ(hsindexField(day("31/01/2024"), "UpAllPcn"), 50);
}

TEST_F(MoverSwitchesTest, FailuresEndWithStatusOneAndTheReasonLogged) {
  days(20);
  std::string output;
  EXPECT_EQ(run({"/STM603DN1", "30"}, &output), 1) << output;
  EXPECT_NE(errorLog().find("Stm603 Only has 20 in HSI table, cannot continue !"),
            std::string::npos)
      << errorLog();
  EXPECT_EQ(hsindexField(day("31/01/2024"), "Dn01Tot"), 0);

  // The result table held by another copy: the run cannot have it.
  auto other = xbase::WorkArea::open(dir_.file("PRN602A"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(run({"/STM602A"}, &output), 1) << output;
  EXPECT_NE(errorLog().find("PRN602A"), std::string::npos) << errorLog();
  other->reset();
  EXPECT_TRUE(result("PRN602A", {"StCode"}).empty());
}

}  // namespace
}  // namespace scans::movers
