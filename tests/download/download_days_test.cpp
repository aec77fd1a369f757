#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "download/download_run.h"
#include "download/run_support.h"
#include "test_support.h"

namespace download {
namespace {

using xbase::Date;

RunClock at(Date today, std::string time) {
  return {[today] { return today; }, [time] { return time; }};
}

// The walk goes back from today to the latest day of the index table, at most 20 days, over
// the trading days that are not settled.
TEST(DownloadDaysTest, MissingTradingDaysOfTheRecentCalendar) {
  const Date thu = Date::fromYmd(2024, 3, 7);
  const Date wed = Date::fromYmd(2024, 3, 6);
  const Date tue = Date::fromYmd(2024, 3, 5);
  const Date fri = Date::fromYmd(2024, 3, 1);
  const Date mon = Date::fromYmd(2024, 3, 4);
  struct Case {
    const char* what;
    RunClock clock;
    std::string downloadTime;
    Date latest;
    std::set<Date> rest;
    std::set<Date> settled;
    std::vector<Date> want;
  } cases[] = {
      {"today held", at(thu, "20:00:00"), "18:00:00", thu, {}, {}, {}},
      {"today before the download time is not listed",
       at(thu, "17:59:59"),
       "18:00:00",
       tue,
       {},
       {},
       {wed}},
      {"today from the download time on", at(thu, "18:00:00"), "18:00:00", tue, {}, {}, {wed, thu}},
      {"an empty download time lists today at once", at(thu, "00:00:01"), "", wed, {}, {}, {thu}},
      {"the walk stops at the latest held day over the weekend",
       at(thu, "20:00:00"),
       "18:00:00",
       Date::fromYmd(2024, 2, 29),
       {},
       {},
       {fri, mon, tue, wed, thu}},
      {"a non-trade day is never listed",
       at(thu, "20:00:00"),
       "18:00:00",
       Date::fromYmd(2024, 2, 29),
       {mon},
       {},
       {fri, tue, wed, thu}},
      {"a settled day is not fetched again",
       at(thu, "20:00:00"),
       "18:00:00",
       fri,
       {},
       {wed, mon},
       {tue, thu}},
      {"a Saturday run lists Friday and stops at 20 trading days",
       at(Date::fromYmd(2024, 3, 9), "09:00:00"),
       "18:00:00",
       Date(),
       {},
       {},
       {}},
  };
  for (Case& c : cases) {
    std::vector<Date> got =
        missingTradingDays(c.clock, c.downloadTime, c.latest, c.rest, c.settled);
    if (std::string(c.what).rfind("a Saturday", 0) == 0) {
      ASSERT_EQ(got.size(), 20u) << c.what;
      EXPECT_EQ(got.back(), Date::fromYmd(2024, 3, 8)) << c.what;
      EXPECT_EQ(got.front(), Date::fromYmd(2024, 2, 12)) << c.what;
      continue;
    }
    EXPECT_EQ(got, c.want) << c.what;
  }
  // With an empty index table, settled days are passed over and the 20 are found further back.
  std::set<Date> settled;
  for (Date d = Date::fromYmd(2024, 2, 1); d <= thu; d = d.addDays(1)) {
    settled.insert(d);
  }
  const std::vector<Date> older =
      missingTradingDays(at(thu, "20:00:00"), "18:00:00", Date(), {}, settled);
  ASSERT_EQ(older.size(), 20u);
  EXPECT_EQ(older.back(), Date::fromYmd(2024, 1, 31));
}

TEST(DownloadDaysTest, SettledDaysAreKeptInTheirFile) {
  testing_support::TempDir dir;
  SettledDays days(settledDaysFile(dir.path().string()));
  days.load();
  EXPECT_TRUE(days.days().empty());
  std::string error;
  ASSERT_TRUE(days.add(Date::fromYmd(2024, 3, 6), "holiday report", error)) << error;
  ASSERT_TRUE(days.add(Date::fromYmd(2024, 3, 7), "refused: two\r\nlines", error)) << error;
  ASSERT_TRUE(days.add(Date::fromYmd(2024, 3, 6), "again", error)) << error;
  std::ifstream in(dir.file("DLNODATA.TXT"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "20240306 holiday report\r\n20240307 refused: two  lines\r\n");
  SettledDays again(settledDaysFile(dir.path().string()));
  again.load();
  EXPECT_EQ(again.days(), (std::set<Date>{Date::fromYmd(2024, 3, 6), Date::fromYmd(2024, 3, 7)}));
  // A file that cannot be written is told.
  SettledDays blocked(dir.file("none") + "/DLNODATA.TXT");
  EXPECT_FALSE(blocked.add(Date::fromYmd(2024, 3, 6), "holiday report", error));
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
}

TEST(DownloadDaysTest, PageAddressesAndTheBackupMove) {
  const Date d = Date::fromYmd(2018, 9, 28);
  EXPECT_EQ(pageAddress("http://x/chi/stat/smstat/dayquot/d", "YYMMDD", "c.htm", d),
            "http://x/chi/stat/smstat/dayquot/d180928c.htm");
  EXPECT_EQ(pageAddress("g", "YYYYMMDD", ".htm", d), "g20180928.htm");
  EXPECT_EQ(pageAddress("g", "yymmdd", ".htm", d), "g000000.htm");

  testing_support::TempDir dir;
  const std::string page = dir.file("M20180928.htm");
  std::ofstream(page) << "page";
  std::string error;
  ASSERT_TRUE(moveToBackup(page, dir.file("syshtmbk") + "/", error)) << error;
  EXPECT_FALSE(std::filesystem::exists(page));
  EXPECT_TRUE(std::filesystem::exists(dir.file("syshtmbk/M20180928.htm")));
  // A backup folder that cannot be made: the page stays.
  std::ofstream(page) << "page";
  std::ofstream(dir.file("blocked")) << "a file, not a folder";
  EXPECT_FALSE(moveToBackup(page, dir.file("blocked") + "/", error));
  EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_NE(error.find("Cannot create"), std::string::npos) << error;
}

TEST(DownloadDaysTest, TheRawPageFolderMustBeSetAndThere) {
  testing_support::TempDir dir;
  common::app().pErrorLogFile = dir.file("AllError.log");
  struct Case {
    const char* what;
    std::string setting;
    bool create;
    bool accepted;
    std::string folder;
  } cases[] = {
      {"empty", "   ", true, false, ""},
      {"missing, not to be made", dir.file("none"), false, false, ""},
      {"missing, made", dir.file("made"), true, true, dir.file("made") + "/"},
      {"there, with blanks and a backslash", "  " + dir.path().string() + "\\  ", false, true,
       dir.path().string() + "/"},
  };
  for (const Case& c : cases) {
    RunReporter reporter(/*automatic=*/true);
    std::string folder;
    EXPECT_EQ(rawPageFolder(c.setting, c.create, reporter, folder), c.accepted) << c.what;
    EXPECT_EQ(reporter.ok(), c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_EQ(folder, c.folder) << c.what;
      EXPECT_TRUE(std::filesystem::is_directory(folder)) << c.what;
    }
  }
  std::ifstream in(dir.file("AllError.log"));
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("Raw HTM file path empty"), std::string::npos) << log;
  EXPECT_NE(log.find("Raw HTM folder not found " + dir.file("none")), std::string::npos) << log;
  common::app().pErrorLogFile.clear();
}

}  // namespace
}  // namespace download
