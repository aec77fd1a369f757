/*
 * Tests the day-planning helpers of the download without running the program. missingTradingDays
 * walks back from the run's clock over trading days, and DayRecord reads and writes the record of
 * tried days. planDays joins the walk, the held days and that record into the days to fetch and
 * the days given up. The last two tests cover the page address built from a date pattern, the move
 * of a page into a backup folder, and the check of the raw page folder setting. That check writes
 * to the error log named in the shared app state, which the last test sets and then clears.
 */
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

// The lambdas capture `today` and `time` by value, so the clock stays valid after the arguments
// are gone; the braces fill the date function first, then the time function.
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
  // `rest` holds the non-trade days and `settled` the days not to fetch again; `want` is in
  // ascending date order.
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
    // The Saturday case leaves `want` empty and is checked by its size and ends; rfind at position
    // 0 is a prefix test.
    if (std::string(c.what).rfind("a Saturday", 0) == 0) {
      ASSERT_EQ(got.size(), 20u) << c.what;
      EXPECT_EQ(got.back(), Date::fromYmd(2024, 3, 8)) << c.what;
      // Counting 20 trading days back from Friday 8 March: 8, 7, 6, 5, 4, 1 March, then 29 to 26
      // February, 23 to 19, and 16 to 12, where the twentieth is 12 February. The empty `latest`
      // Date() sets no stop.
      EXPECT_EQ(got.front(), Date::fromYmd(2024, 2, 12)) << c.what;
      continue;
    }
    EXPECT_EQ(got, c.want) << c.what;
  }
  // With an empty index table, settled days are passed over and the 20 are found further back.
  std::set<Date> settled;
  // Every day from 1 February to 7 March is settled, so the walk must pass all of them.
  for (Date d = Date::fromYmd(2024, 2, 1); d <= thu; d = d.addDays(1)) {
    settled.insert(d);
  }
  const std::vector<Date> older =
      missingTradingDays(at(thu, "20:00:00"), "18:00:00", Date(), {}, settled);
  ASSERT_EQ(older.size(), 20u);
  // The walk ends on 31 January, the latest trading day before the settled span.
  EXPECT_EQ(older.back(), Date::fromYmd(2024, 1, 31));
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Binary mode keeps the CRLF line ends, so the saved text can be compared byte for byte.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The record of tried days reads the lines an earlier version left (only a holiday report
// settles a day) and keeps each day once, with its kind.
TEST(DownloadDaysTest, TheRecordOfTriedDaysKeepsHolidaysAndPendingDays) {
  testing_support::TempDir dir;
  const std::string path = settledDaysFile(dir.path().string());
  {
    std::ofstream old(path, std::ios::binary);
    // The expectations below read the holiday line as kHoliday and the "not published" and
    // "refused" lines as kPending; the undated line yields no day.
    old << "20240306 holiday report\r\n"
           "20240304 not published: http://127.0.0.1/d240304c.htm: 404 Not Found\r\n"
           "20240229 refused: STM900 Error:Report of 04/03/2024 is not of 29/02/2024\r\n"
           "no date here\r\n";
  }
  DayRecord record(path);
  record.load();
  EXPECT_EQ(record.days(DayRecord::Kind::kHoliday), (std::set<Date>{Date::fromYmd(2024, 3, 6)}));
  EXPECT_EQ(record.days(DayRecord::Kind::kPending),
            (std::set<Date>{Date::fromYmd(2024, 2, 29), Date::fromYmd(2024, 3, 4)}));
  // Setting an existing day replaces its entry. The CRLF inside the reason comes back as two
  // spaces, which keeps each entry on one line.
  record.set(Date::fromYmd(2024, 3, 4), DayRecord::Kind::kPending, "failed: two\r\nlines");
  record.erase(Date::fromYmd(2024, 2, 29));
  std::string error;
  ASSERT_TRUE(record.save(error)) << error;
  // The saved lines are sorted by date, with the kind word after the date and then the reason.
  EXPECT_EQ(fileText(path), "20240304 pending failed: two  lines\r\n20240306 holiday report\r\n");
  DayRecord again(path);
  again.load();
  EXPECT_EQ(again.entries().size(), 2u);
  EXPECT_EQ(again.entries().at(Date::fromYmd(2024, 3, 4)).reason, "failed: two  lines");
  EXPECT_EQ(again.entries().at(Date::fromYmd(2024, 3, 6)).kind, DayRecord::Kind::kHoliday);
  // A record that cannot be written is told, and the file stays as it was.
  DayRecord blocked(dir.file("none") + "/DLNODATA.TXT");
  blocked.set(Date::fromYmd(2024, 3, 6), DayRecord::Kind::kHoliday, "holiday report");
  // The parent folder "none" is never created, so the save fails and reports "Cannot write".
  EXPECT_FALSE(blocked.save(error));
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
}

// A run fetches the walk and every pending day of the last 20 trading days, whatever is newer in
// the index table; a holiday is not fetched; an older pending day is given up; days no run tried
// are left to the walk.
TEST(DownloadDaysTest, PendingDaysAreFetchedAgainWithinTwentyTradingDays) {
  testing_support::TempDir dir;
  const Date thu = Date::fromYmd(2024, 3, 7);
  const Date tue = Date::fromYmd(2024, 3, 5);
  const Date mon = Date::fromYmd(2024, 3, 4);
  const Date fri = Date::fromYmd(2024, 3, 1);
  const Date sat = Date::fromYmd(2024, 3, 2);
  // 20 trading days back from Thursday 7 March: 8 February is the oldest (12 February a
  // non-trade day).
  const Date oldestKept = Date::fromYmd(2024, 2, 8);
  const Date tooOld = Date::fromYmd(2024, 2, 7);
  // Taking 12 February out as a non-trade day pushes the oldest of the 20 trading days back from
  // Thursday 7 March to 8 February. The count runs 7 to 4 and 1 March, 29 to 26 February, 23 to
  // 19, 16 to 13, then 9 and 8.
  const std::set<Date> rest = {Date::fromYmd(2024, 2, 12)};
  struct Case {
    const char* what;
    std::set<Date> held;
    std::vector<std::pair<Date, DayRecord::Kind>> record;
    std::vector<Date> fetch;
    std::vector<Date> givenUp;
  } cases[] = {
      {"pending days behind newer held days are fetched again",
       {tue},
       {{mon, DayRecord::Kind::kPending}, {fri, DayRecord::Kind::kPending}},
       {fri, mon, Date::fromYmd(2024, 3, 6), thu},
       {}},
      {"a holiday is not fetched again",
       {fri},
       {{mon, DayRecord::Kind::kHoliday}},
       {tue, Date::fromYmd(2024, 3, 6), thu},
       {}},
      {"a pending day now held, on a weekend or a non-trade day is not fetched",
       {thu},
       {{tue, DayRecord::Kind::kPending},
        {sat, DayRecord::Kind::kPending},
        {Date::fromYmd(2024, 2, 12), DayRecord::Kind::kPending},
        {thu, DayRecord::Kind::kPending}},
       {tue},
       {}},
      {"the oldest of the 20 trading days is fetched, the day before is given up",
       {thu},
       {{oldestKept, DayRecord::Kind::kPending}, {tooOld, DayRecord::Kind::kPending}},
       {oldestKept},
       {tooOld}},
      {"days of the history that no run tried are not fetched",
       {mon},
       {},
       {tue, Date::fromYmd(2024, 3, 6), thu},
       {}},
  };
  for (const Case& c : cases) {
    // Each case builds a fresh record with set alone and never loads it, so cases do not see each
    // other's days.
    DayRecord record(dir.file("DLNODATA.TXT"));
    for (const auto& [day, kind] : c.record) {
      record.set(day, kind, "x");
    }
    // `held` stands for the dates of the index table. The plan's `fetch` comes out in ascending
    // date order, with pending days first where they are older.
    const DayPlan plan = planDays(at(thu, "20:00:00"), "18:00:00", c.held, rest, record);
    EXPECT_EQ(plan.fetch, c.fetch) << c.what;
    EXPECT_EQ(plan.givenUp, c.givenUp) << c.what;
  }
}

TEST(DownloadDaysTest, PageAddressesAndTheBackupMove) {
  const Date d = Date::fromYmd(2018, 9, 28);
  // The address is the prefix, then the date written in the pattern, then the suffix: "YYMMDD" for
  // 28 September 2018 gives 180928.
  EXPECT_EQ(pageAddress("http://x/chi/stat/smstat/dayquot/d", "YYMMDD", "c.htm", d),
            "http://x/chi/stat/smstat/dayquot/d180928c.htm");
  EXPECT_EQ(pageAddress("g", "YYYYMMDD", ".htm", d), "g20180928.htm");
  // A lower-case pattern is not read as a date and gives zeros of its length, six here.
  EXPECT_EQ(pageAddress("g", "yymmdd", ".htm", d), "g000000.htm");

  testing_support::TempDir dir;
  const std::string page = dir.file("M20180928.htm");
  std::ofstream(page) << "page";
  std::string error;
  // The backup folder does not exist yet, and the move creates it.
  ASSERT_TRUE(moveToBackup(page, dir.file("syshtmbk") + "/", error)) << error;
  EXPECT_FALSE(std::filesystem::exists(page));
  EXPECT_TRUE(std::filesystem::exists(dir.file("syshtmbk/M20180928.htm")));
  // A backup folder that cannot be made: the page stays.
  std::ofstream(page) << "page";
  // A plain file takes the backup folder's name, so the folder cannot be created and the page is
  // left in place.
  std::ofstream(dir.file("blocked")) << "a file, not a folder";
  EXPECT_FALSE(moveToBackup(page, dir.file("blocked") + "/", error));
  EXPECT_TRUE(std::filesystem::exists(page));
  EXPECT_NE(error.find("Cannot create"), std::string::npos) << error;
}

TEST(DownloadDaysTest, TheRawPageFolderMustBeSetAndThere) {
  testing_support::TempDir dir;
  // rawPageFolder reports rejections to the error log named here; the path is cleared at the end
  // so the setting does not reach other tests.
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
    // A rejection also marks the reporter as not ok, which the next check ties to `accepted`.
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
  // The log names the missing folder as it was given, without a trailing slash.
  EXPECT_NE(log.find("Raw HTM folder not found " + dir.file("none")), std::string::npos) << log;
  common::app().pErrorLogFile.clear();
}

}  // namespace
}  // namespace download
