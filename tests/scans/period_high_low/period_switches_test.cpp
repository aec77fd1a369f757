// The Period Highest or Lowest switches run by the built program where there is no display.
#include <gtest/gtest.h>

#include <filesystem>

#include "scans/period_high_low/period_fixture.h"
#include "test_support.h"

namespace scans::period_high_low {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class PeriodSwitchesTest : public PeriodFixture {
 protected:
  // The program's folder is the fixture's folder: ROOT/app links to it.
  int run(const std::string& name, std::string* output) {
    std::filesystem::create_directory_symlink(folder(), root_.file("app"), ec_);
    return testing_support::runWithoutDisplay(TOLVO_PROGRAM,
                                              {"--root", root_.path().string(), name}, output);
  }

  testing_support::TempDir root_;
  std::error_code ec_;
};

TEST_F(PeriodSwitchesTest, HighestRunCopiesItsTableAndAHeldTableFails) {
  addTradingDays({day("15/03/2019")});
  addStock(1, "NEW HIGH");
  close(1, "01/02/2019", 1.00);
  close(1, "15/03/2019", 1.23);
  std::string output;
  EXPECT_EQ(run("/STM630A", &output), 0) << output;
  EXPECT_EQ(result("PRN630", {"StCode", "TreeType"}), (Rows{{"1", "H"}}));
  const std::string copy = fileBytes("PRN630A.DBF");
  EXPECT_EQ(copy, fileBytes("PRN630.DBF"));
  EXPECT_FALSE(copy.empty());

  // Another copy of the program holds PRN630: the run fails and the old copy stays.
  close(1, "18/03/2019", 0.50);
  addTradingDays({day("18/03/2019")});
  auto other = xbase::WorkArea::open(dir_.file("PRN630"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(run("/STM630A", &output), 1) << output;
  other->reset();
  EXPECT_EQ(fileBytes("PRN630A.DBF"), copy);
  EXPECT_FALSE(std::filesystem::exists(dir_.file("PRN630B.DBF")));

  EXPECT_EQ(run("/STM630B", &output), 0) << output;
  EXPECT_EQ(result("PRN630", {"StCode", "TreeType"}), (Rows{{"1", "L"}}));
  EXPECT_EQ(fileBytes("PRN630B.DBF"), fileBytes("PRN630.DBF"));
}

}  // namespace
}  // namespace scans::period_high_low
