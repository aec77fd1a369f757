// An unattended import that a full disk stops: the error log cannot take the reason either (it
// lies on the same disk), so the reason reaches standard error, and the run ends with status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "import/import_fixture.h"
#include "platform/xbase/test_faults.h"
#include "shell_fixture.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

constexpr int kStocks = 40;

class FullDiskTest : public ShellFixture {
 protected:
  void writeDay(xbase::Date day) {
    download::SummaryData d;
    for (int code = 1; code <= kStocks; ++code) {
      d.stocks.push_back(import::stockOf(code, day, "STOCK " + std::to_string(code)));
    }
    d.market = download::MarketRecord{day, 16500, 16400, 80000, 9000, 1200};
    const std::string folder = root() + "/DLYDAT/";
    fs::create_directories(folder);
    ASSERT_TRUE(download::writeSummaryFile(folder, day, d).ok());
  }
};

TEST_F(FullDiskTest, AnImportStoppedByAFullDiskNamesTheReasonOnStandardError) {
  writeDay(xbase::Date::fromYmd(2024, 3, 4));
  ASSERT_EQ(start({"/STM300", "1"}), 0);
  writeDay(xbase::Date::fromYmd(2024, 3, 5));
  // The log's disk is full from here on.
  fs::remove(file("AllError.log"));
  fs::create_symlink("/dev/full", file("AllError.log"));

  int status = 0;
  std::string err;
  {
    xbase::ScopedFault full("DLYSUMY", xbase::FaultOp::kWrite);
    ::testing::internal::CaptureStderr();
    status = start({"/STM300", "1"});
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(full.fired());
  }
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("DLYSUMY.DBF: write: No space left on device"), std::string::npos) << err;
  EXPECT_NE(err.find("AllError.log: No space left on device"), std::string::npos) << err;
  EXPECT_NE(err.find("/STM300 did not finish its work."), std::string::npos) << err;
}

}  // namespace
}  // namespace shell
