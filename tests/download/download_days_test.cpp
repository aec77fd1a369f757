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

TEST(DownloadDaysTest, MissingTradingDaysOfTheRecentCalendar) {
  const Date thu = Date::fromYmd(2024, 3, 7);
  const Date wed = Date::fromYmd(2024, 3, 6);
  const Date fri = Date::fromYmd(2024, 3, 1);
  const Date mon = Date::fromYmd(2024, 3, 4);
  // The trading days from 1 February to Thursday 7 March, more than the 20 a run looks at.
  std::set<Date> all;
  for (Date d = Date::fromYmd(2024, 2, 1); d <= thu; d = d.addDays(1)) {
    if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
      all.insert(d);
    }
  }
  ASSERT_EQ(all.size(), 26u);
  auto without = [&all](std::vector<Date> gone) {
    std::set<Date> held = all;
    for (Date d : gone) {
      held.erase(d);
    }
    return held;
  };
  struct Case {
    const char* what;
    RunClock clock;
    std::string downloadTime;
    std::set<Date> held;
    std::set<Date> rest;
    std::vector<Date> want;
  } cases[] = {
      {"everything held", at(thu, "20:00:00"), "18:00:00", all, {}, {}},
      {"today before the download time is not listed",
       at(thu, "17:59:59"),
       "18:00:00",
       without({thu, wed}),
       {},
       {wed}},
      {"today from the download time on",
       at(thu, "18:00:00"),
       "18:00:00",
       without({thu, wed}),
       {},
       {wed, thu}},
      {"an empty download time lists today at once",
       at(thu, "00:00:01"),
       "",
       without({thu}),
       {},
       {thu}},
      {"an older failed day is listed again behind newer held days",
       at(thu, "20:00:00"),
       "18:00:00",
       without({fri}),
       {},
       {fri}},
      {"a non-trade day is never listed",
       at(thu, "20:00:00"),
       "18:00:00",
       without({mon, fri}),
       {mon},
       {fri}},
      {"a Saturday run lists Friday and stops at 20 trading days",
       at(Date::fromYmd(2024, 3, 9), "09:00:00"),
       "18:00:00",
       {},
       {},
       {}},
  };
  for (Case& c : cases) {
    std::vector<Date> got = missingTradingDays(c.clock, c.downloadTime, c.held, c.rest);
    if (std::string(c.what).rfind("a Saturday", 0) == 0) {
      ASSERT_EQ(got.size(), 20u) << c.what;
      EXPECT_EQ(got.back(), Date::fromYmd(2024, 3, 8)) << c.what;
      EXPECT_EQ(got.front(), Date::fromYmd(2024, 2, 12)) << c.what;
      continue;
    }
    EXPECT_EQ(got, c.want) << c.what;
  }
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
