// The whole road of an unattended download through the built program: pages served over HTTP
// on the loopback, the clock of the run set from outside, data files, backups and the error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "download/data_files.h"
#include "download/loopback_server.h"
#include "download/program_on_root.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace download {
namespace {

namespace fs = std::filesystem;
using xbase::Date;

using testing_support::readBytes;

std::string fixture(const std::string& name) {
  return testing_support::downloadFixture(name);
}

int runProgram(const std::string& root, const std::vector<std::string>& args, std::string* output,
               const std::string& clock = {}) {
  return testing_support::runProgramOnRoot(root, args, output, clock);
}

void setField(const std::string& table, const std::string& field, const std::string& value) {
  testing_support::setFirstRowField(table, field, value);
}

TEST(DownloadRoadTest, SwitchDownloadsParsesAndBacksUpEveryDayItCan) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  std::string output;
  // A first start makes the tables.
  runProgram(root.path().string(), {"/STM603DN5"}, &output);
  ASSERT_TRUE(fs::exists(app + "HKEXURL.DBF")) << output;

  const std::string short_page = "<html><body><pre>too short</pre></body></html>";
  testing_support::LoopbackServer server({
      {"/d240304c.htm", fixture("d240304c.htm")},
      {"/g240304.htm", fixture("g240304.htm")},
      {"/d240305c.htm", fixture("d240305c.htm")},
      {"/g240305.htm", fixture("g240305.htm")},
      {"/d240306c.htm", fixture("d240306c.htm")},  // a holiday not in the calendar
      {"/g240306.htm", fixture("g240306.htm")},
      {"/g240307.htm", fixture("g240304.htm")},  // its main page is missing (404)
      {"/d240301c.htm", short_page},             // a short body
      {"/g240301.htm", fixture("g240304.htm")},
      {"/d240229c.htm", fixture("d240304c.htm")},  // pages of another day
      {"/g240229.htm", fixture("g240304.htm")},
  });
  setField(app + "HKEXURL", "MUrlLeft", server.base() + "d");
  setField(app + "HKEXURL", "MUrlFmt", "YYMMDD");
  setField(app + "HKEXURL", "MUrlRight", "c.htm");
  setField(app + "HKEXURL", "GUrlLeft", server.base() + "g");
  setField(app + "HKEXURL", "GUrlFmt", "YYMMDD");
  setField(app + "HKEXURL", "GUrlRight", ".htm");
  setField(app + "STPARAM", "NeedDetlDa", "Y");
  setField(app + "FTPSRV", "DlTime", "18:00:00");
  {
    // The index table holds the older trading days of the recent calendar.
    auto hsindex = xbase::WorkArea::open(app + "HSINDEX", xbase::ShareMode::kExclusive);
    ASSERT_TRUE(hsindex.ok());
    for (Date d = Date::fromYmd(2024, 2, 9); d <= Date::fromYmd(2024, 2, 28); d = d.addDays(1)) {
      if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
        ASSERT_TRUE((*hsindex)->append().ok());
        ASSERT_TRUE((*hsindex)->replace("TxDate", xbase::Value(d)).ok());
        ASSERT_TRUE((*hsindex)->replace("DlyHsi", xbase::Value(16000.0)).ok());
      }
    }
    ASSERT_TRUE((*hsindex)->commit().ok());
  }

  // Thursday 7 March 2024 in the evening: 29 February and 1, 4, 5, 6 and 7 March are missing.
  const int status = runProgram(root.path().string(), {"/STM303"}, &output, "@2024-03-07 20:00:00");
  EXPECT_EQ(status, 1) << output;

  const std::string dat = root.file("DLYDAT") + "/";
  for (const char* name : {"S240304.DAT", "D240304.DAT", "S240305.DAT", "D240305.DAT"}) {
    EXPECT_TRUE(fs::exists(dat + name)) << name << "\n" << output;
  }
  for (const char* name :
       {"S240229.DAT", "S240301.DAT", "S240306.DAT", "S240307.DAT", "S240304.TXT", "D240304.TXT"}) {
    EXPECT_FALSE(fs::exists(dat + name)) << name;
  }
  auto summary = readSummaryFile(dat + "S240304.DAT");
  ASSERT_TRUE(summary.ok()) << summary.status().message();
  EXPECT_EQ(summary->stocks.size(), 10u);
  auto deals = readDetailFile(dat + "D240305.DAT");
  ASSERT_TRUE(deals.ok()) << deals.status().message();
  EXPECT_EQ(deals->deals.size(), 1u);

  // The pages of the processed days went to the backup folder under our own names; the work
  // texts are gone; the work table is empty.
  for (const char* name : {"M20240304.htm", "G20240304.htm", "M20240305.htm", "G20240305.htm",
                           "M20240306.htm", "M20240229.htm"}) {
    EXPECT_TRUE(fs::exists(app + "syshtmbk/" + name)) << name;
  }
  const std::string raw = app + "RAWHTM/";
  EXPECT_FALSE(fs::exists(raw + "tmp866221.txt"));
  EXPECT_FALSE(fs::exists(raw + "tmp846651.txt"));
  EXPECT_FALSE(fs::exists(raw + "M20240304.htm"));
  EXPECT_FALSE(fs::exists(raw + "M20240301.htm"));  // the short page was never stored
  auto stm900 = xbase::WorkArea::open(app + "STM900", xbase::ShareMode::kShared);
  ASSERT_TRUE(stm900.ok());
  EXPECT_EQ(*(*stm900)->recCount(), 0u);

  const std::string log = readBytes(app + "AllError.log");
  EXPECT_NE(log.find("Cannot download " + server.base() + "d240307c.htm"), std::string::npos)
      << log;
  EXPECT_NE(log.find("d240301c.htm: the page holds only"), std::string::npos) << log;
  EXPECT_NE(log.find("is not of 29/02/2024"), std::string::npos) << log;
  EXPECT_EQ(log.find("240306"), std::string::npos) << log;  // a holiday is no failure
  EXPECT_NE(log.find("/STM303 did not finish its work."), std::string::npos) << log;
}

}  // namespace
}  // namespace download
