// A day that a download did not bring in whole is fetched again by the next run until it comes in,
// through the built program: pages served over HTTP on the loopback, the run's clock set from
// outside, and every daily table compared with that of a root that downloaded the intact days.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "download/data_files.h"
#include "download/download_root.h"
#include "platform/xbase/date.h"
#include "platform/xbase/os_file.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace download {
namespace {

namespace fs = std::filesystem;
using testing_support::countOf;
using testing_support::readBytes;
using xbase::Date;

const Date kFirst = Date::fromYmd(2024, 2, 1);
const Date kLast = Date::fromYmd(2024, 3, 1);  // the index table holds the days up to here
const Date kMonday = Date::fromYmd(2024, 3, 4);
const Date kTuesday = Date::fromYmd(2024, 3, 5);

std::string fixture(const std::string& name) {
  return testing_support::downloadFixture(name);
}

// The intact pages of Monday 4 and Tuesday 5 March 2024, and Wednesday's holiday report.
std::map<std::string, std::string> intactPages() {
  return {{"/d240304c.htm", fixture("d240304c.htm")}, {"/g240304.htm", fixture("g240304.htm")},
          {"/d240305c.htm", fixture("d240305c.htm")}, {"/g240305.htm", fixture("g240305.htm")},
          {"/d240306c.htm", fixture("d240306c.htm")}, {"/g240306.htm", fixture("g240306.htm")}};
}

int download(const testing_support::TempDir& root, const std::string& clock, std::string* output) {
  return testing_support::runProgramOnRoot(root.path().string(), {"/STM303"}, output, clock);
}

const char* const kDailyTables[] = {"DLYSUMY", "DLYDETL", "SHORTSL", "HSINDEX", "STMAST", "B4NAME"};

// The daily tables of a root that downloaded Monday and Tuesday intact in one run, once per test
// program.
const std::map<std::string, std::vector<std::string>>& intactTables() {
  static const std::map<std::string, std::vector<std::string>> tables = [] {
    std::map<std::string, std::vector<std::string>> rows;
    testing_support::TempDir root;
    testing_support::LoopbackServer server(intactPages());
    testing_support::prepareDownloadRoot(root, server, kFirst, kLast);
    std::string output;
    EXPECT_EQ(download(root, "@2024-03-05 20:00:00", &output), 0) << output;
    for (const char* table : kDailyTables) {
      rows[table] = testing_support::tableRows(root.file("app") + "/" + table);
    }
    return rows;
  }();
  return tables;
}

// Every daily table of `root` holds what the intact download gave. `withMaster` false leaves out
// STMAST and B4NAME: a stock first imported on a later day keeps that day as the start of its name
// when the earlier day comes in after it.
void expectIntactTables(const testing_support::TempDir& root, bool withMaster = true) {
  for (const char* table : kDailyTables) {
    if (!withMaster && (std::string(table) == "STMAST" || std::string(table) == "B4NAME")) {
      continue;
    }
    EXPECT_EQ(testing_support::tableRows(root.file("app") + "/" + table), intactTables().at(table))
        << table;
  }
}

// The day lines of the end of a run: "STM303 " and the date, in the log; the date first on
// standard error.
std::string dayLine(const std::string& text, const std::string& date, const std::string& what) {
  const size_t at = text.find(date + " " + what);
  return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
}

// A wrong page address answers 404 for every day: the days are not yet published and pending;
// once the address is right the next run brings them in whole. A pending day older than the last
// 20 trading days, left by an earlier version's days file, is given up with one log line.
TEST(DownloadAgainTest, DaysOfAWrongAddressComeInOnceItIsRight) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  testing_support::LoopbackServer server(intactPages());
  ASSERT_NO_FATAL_FAILURE(testing_support::prepareDownloadRoot(root, server, kFirst, kLast));
  testing_support::pointAddressesAt(app, server.base() + "wrong/");
  {
    std::ofstream old(app + "DLNODATA.TXT", std::ios::binary);
    old << "20240105 not published: " << server.base() << "d240105c.htm: 404 Not Found\r\n";
  }

  std::string output;
  EXPECT_EQ(download(root, "@2024-03-05 20:00:00", &output), 1) << output;
  EXPECT_TRUE(testing_support::tableDates(app + "DLYSUMY").empty());
  std::string log = readBytes(app + "AllError.log");
  for (const char* date : {"04/03/2024", "05/03/2024"}) {
    const std::string line = dayLine(output, date, "not yet published (");
    EXPECT_NE(line.find("404"), std::string::npos) << output;
    EXPECT_NE(line.find(") - will be fetched again"), std::string::npos) << line;
    EXPECT_EQ(countOf(log, "STM303 " + line), 1u) << log;
  }
  EXPECT_EQ(countOf(log,
                    "STM303 05/01/2024 given up: not brought in within the last 20 trading "
                    "days"),
            1u)
      << log;
  std::string record = readBytes(app + "DLNODATA.TXT");
  EXPECT_NE(record.find("20240304 pending not published: "), std::string::npos) << record;
  EXPECT_NE(record.find("20240305 pending not published: "), std::string::npos) << record;
  EXPECT_EQ(record.find("20240105"), std::string::npos) << record;

  testing_support::pointAddressesAt(app, server.base());
  server.clearRequests();
  EXPECT_EQ(download(root, "@2024-03-05 20:30:00", &output), 0) << output;
  EXPECT_EQ(server.requests(), (std::vector<std::string>{"/d240304c.htm", "/g240304.htm",
                                                         "/d240305c.htm", "/g240305.htm"}));
  expectIntactTables(root);
  auto summary = readSummaryFile(root.file("DLYDAT") + "/S240304.DAT");
  auto detail = readDetailFile(root.file("DLYDAT") + "/D240304.DAT");
  ASSERT_TRUE(summary.ok() && detail.ok());
  const std::string imported = "04/03/2024 imported: " + std::to_string(summary->stocks.size()) +
                               " stocks, " + std::to_string(detail->deals.size()) + " deals";
  EXPECT_NE(output.find(imported), std::string::npos) << output;
  log = readBytes(app + "AllError.log");
  EXPECT_EQ(countOf(log, "STM303 " + imported), 1u) << log;
  EXPECT_EQ(countOf(log, "given up"), 1u) << log;
  record = readBytes(app + "DLNODATA.TXT");
  EXPECT_TRUE(record.empty()) << record;
}

// Monday's page comes cut short while Tuesday's is intact and Wednesday is a holiday: Tuesday goes
// in, Monday fails and is pending. The next run fetches Monday alone, although the index table
// now holds a newer day, and brings it in whole.
TEST(DownloadAgainTest, ACutDayBehindANewerDayIsFetchedAgain) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  testing_support::LoopbackServer server(intactPages());
  const std::string page = fixture("d240304c.htm");
  server.setPage("/d240304c.htm", page.substr(0, page.size() / 2));
  ASSERT_NO_FATAL_FAILURE(testing_support::prepareDownloadRoot(root, server, kFirst, kLast));

  std::string output;
  EXPECT_EQ(download(root, "@2024-03-06 20:00:00", &output), 1) << output;
  const std::set<Date> held = testing_support::tableDates(app + "HSINDEX");
  EXPECT_EQ(held.count(kTuesday), 1u);
  EXPECT_EQ(held.count(kMonday), 0u);
  const std::string failed = dayLine(output, "04/03/2024", "failed: ");
  EXPECT_NE(failed.find("STM900 Error:Raw file error, check "), std::string::npos) << output;
  EXPECT_NE(failed.find(" - will be fetched again"), std::string::npos) << failed;
  EXPECT_NE(dayLine(output, "05/03/2024", "imported: ").find(" stocks, "), std::string::npos)
      << output;
  EXPECT_FALSE(dayLine(output, "06/03/2024", "holiday: ").empty()) << output;
  // The lines come in date order.
  EXPECT_LT(output.find("04/03/2024 failed"), output.find("05/03/2024 imported"));
  EXPECT_LT(output.find("05/03/2024 imported"), output.find("06/03/2024 holiday"));

  server.setPage("/d240304c.htm", page);
  server.clearRequests();
  EXPECT_EQ(download(root, "@2024-03-06 20:30:00", &output), 0) << output;
  EXPECT_EQ(server.requests(), (std::vector<std::string>{"/d240304c.htm", "/g240304.htm"}));
  expectIntactTables(root, /*withMaster=*/false);
  EXPECT_EQ(readBytes(app + "DLNODATA.TXT"), "20240306 holiday the exchange's holiday report\r\n");
}

// A second copy that starts while a download runs on the root is refused and touches nothing; a
// daily table held elsewhere fails Monday's import before anything of it is written, and Tuesday
// is not imported ahead of it. The next run brings both in whole.
TEST(DownloadAgainTest, ASecondCopyAndAHeldTableLeaveNoDayHalfIn) {
  testing_support::TempDir root;
  const std::string app = root.file("app") + "/";
  testing_support::LoopbackServer server(intactPages());
  ASSERT_NO_FATAL_FAILURE(testing_support::prepareDownloadRoot(root, server, kFirst, kLast));

  std::string output;
  {
    // The lock of the download that runs.
    auto running = xbase::OsFile::openOrCreate(app + "DLRUN.LCK");
    ASSERT_TRUE(running.ok());
    ASSERT_TRUE(running->tryLock(0, 1, xbase::LockMode::kExclusive).ok());
    EXPECT_EQ(download(root, "@2024-03-05 20:00:00", &output), 1) << output;
  }
  const std::string refusal =
      "Another copy of the program is downloading the daily reports into this folder. Please "
      "download again when it has finished !";
  EXPECT_NE(output.find(refusal), std::string::npos) << output;
  EXPECT_EQ(countOf(readBytes(app + "AllError.log"), refusal), 1u);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_FALSE(fs::exists(app + "DLNODATA.TXT"));

  {
    auto held = xbase::WorkArea::open(app + "DLYSUMY", xbase::ShareMode::kShared);
    ASSERT_TRUE(held.ok());
    EXPECT_EQ(download(root, "@2024-03-05 20:00:00", &output), 1) << output;
  }
  for (const char* table : kDailyTables) {
    if (std::string(table) != "STMAST") {
      EXPECT_EQ(testing_support::tableDates(app + table).count(kMonday), 0u) << table;
      EXPECT_EQ(testing_support::tableDates(app + table).count(kTuesday), 0u) << table;
    }
  }
  EXPECT_NE(dayLine(output, "04/03/2024", "failed: the import of S240304.DAT, D240304.DAT failed")
                .find(" - will be fetched again"),
            std::string::npos)
      << output;
  EXPECT_FALSE(
      dayLine(output, "05/03/2024", "failed: not imported, since the import of 04/03/2024 failed")
          .empty())
      << output;

  server.clearRequests();
  EXPECT_EQ(download(root, "@2024-03-05 20:30:00", &output), 0) << output;
  EXPECT_EQ(server.requests().size(), 4u);
  expectIntactTables(root);
  EXPECT_TRUE(readBytes(app + "DLNODATA.TXT").empty());
}

}  // namespace
}  // namespace download
