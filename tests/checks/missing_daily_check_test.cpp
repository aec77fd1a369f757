/*
 * Tests the missing daily data check: its last-trade-day and trading-day helpers alone, then the
 * STM502 form run through scripted input. The fixture sets the publishing time in FTPSRV to 18:00,
 * marks 13 March 2024 a rest day, replaces the clock with a reading each test can change and
 * points the daily data folder at an empty folder. Runs are checked against days worked out by
 * hand, through text windows, boxes, form snapshots or the shell script written in develop mode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checks/check_screens.h"
#include "checks/stm502.h"
#include "common/clock.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "utilities/utilities_fixture.h"

namespace checks {
namespace {

using namespace kit::literals;
using xbase::Date;

Date ymd(int y, int m, int d) {
  return Date::fromYmd(y, m, d);
}

TEST(LastTradeDayTest, WeekendGivesFridayAndAWeekdayCountsFromThePublishingTime) {
  struct Case {
    const char* name;
    Date today;
    const char* time;
    Date expected;
  };
  // 15/03/2024 is a Friday.
  const Case cases[] = {
      {"Saturday", ymd(2024, 3, 16), "20:00:00", ymd(2024, 3, 15)},
      {"Sunday", ymd(2024, 3, 17), "08:00:00", ymd(2024, 3, 15)},
      {"Friday before", ymd(2024, 3, 15), "17:59:59", ymd(2024, 3, 14)},
      {"Friday at", ymd(2024, 3, 15), "18:00:00", ymd(2024, 3, 15)},
      {"Monday before", ymd(2024, 3, 18), "09:00:00", ymd(2024, 3, 17)},
  };
  // On a weekday the day before is used until the publishing time: Friday 17:59:59 gives Thursday
  // 14 March, 18:00:00 gives Friday, and Monday 09:00 gives Sunday 17 March, not the Friday
  // before.
  for (const Case& c : cases) {
    EXPECT_EQ(lastTradeDay({c.today, c.time}, "18:00:00"), c.expected) << c.name;
  }
}

TEST(TradingDaysTest, WeekdaysWithoutRestDays) {
  auto rest = [](Date d) { return d == ymd(2024, 3, 13); };
  // From Saturday 9 to Monday 18 March the weekends and the rest day drop out, leaving five days.
  EXPECT_EQ(tradingDays(ymd(2024, 3, 9), ymd(2024, 3, 18), rest),
            (std::vector<Date>{ymd(2024, 3, 11), ymd(2024, 3, 12), ymd(2024, 3, 14),
                               ymd(2024, 3, 15), ymd(2024, 3, 18)}));
  // A reversed range, a null start date and a range of only Saturday and Sunday all give no days.
  EXPECT_TRUE(tradingDays(ymd(2024, 3, 18), ymd(2024, 3, 11), rest).empty());
  EXPECT_TRUE(tradingDays(Date(), ymd(2024, 3, 11), rest).empty());
  EXPECT_TRUE(tradingDays(ymd(2024, 3, 16), ymd(2024, 3, 17), rest).empty());
  EXPECT_EQ(yymmdd(ymd(2024, 1, 2)), "240102");
}

class MissingDailyCheckTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    auto ftpsrv = open("FTPSRV");
    ASSERT_TRUE(ftpsrv->replace("DlTime", "18:00:00").ok());
    ASSERT_TRUE(ftpsrv->commit().ok());
    addRow("RESTDAY", "RESTDAY1", {{"TxDate", ymd(2024, 3, 13)}});
    savedClock_ = common::clockSource();
    // The lambda reads the member clock at each call, so a test can move time by assigning clock
    // after SetUp.
    common::clockSource() = [this] { return clock; };
    dataFolder_ = folder() + "/DLYDAT/";
    std::filesystem::create_directories(dataFolder_);
    // The folder ends in a slash; the boxes checked below append masks such as D*.DAT to it.
    common::app().pDlyDatDir = dataFolder_;
  }
  void TearDown() override {
    common::clockSource() = savedClock_;
    STM502F().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
  void touch(const std::string& name) { std::ofstream(dataFolder_ + name) << "x"; }

  // Friday 15/03/2024 in the morning: the day before is the default last date.
  common::ClockReading clock{ymd(2024, 3, 15), "09:00:00"};
  std::string dataFolder_;
  std::function<common::ClockReading()> savedClock_;
};

TEST_F(MissingDailyCheckTest, StockRowsAgainstTheCalendarThenTheFormAgainWithTheValuesUsed) {
  addClose(5, ymd(2024, 3, 11), 1.0);
  addClose(5, ymd(2024, 3, 14), 1.0);
  // Stock 5 has closes on 11 and 14 March but a detail row only on 11, so the two lists differ.
  addRow("DLYDETL", "DLYDETL1",
         {{"StCode2", common::STENCODE(5)}, {"TxDate", ymd(2024, 3, 11)}, {"Seq2", 3}});
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sStCode", "5");
  s.type("sFmDate", "08/03/2024");
  s.type("rdb0037", "x");  // Post Data 2
  s.act("wri");
  s.act("esc");
  // From Friday 8 to Thursday 14 March the trading days are 8, 11, 12 and 14; details lack 8, 12
  // and 14, closes lack 8 and 12.
  XSTM502("PUBLISH");
  // The form's first view: the default last date is yesterday (before the publishing time).
  ASSERT_GE(s.snapshots.size(), 2u);  // the window as built, then with the run's values
  EXPECT_EQ(s.snapshots[1].control("sToDate"), "14/03/2024");
  // Stock codes are shown right-aligned in a five-character field.
  EXPECT_EQ(s.snapshots[1].control("sStCode"), " 2800");
  // Its second view shows the values of the check.
  EXPECT_EQ(s.last().control("sStCode"), "    5");
  EXPECT_EQ(s.last().control("sFmDate"), "08/03/2024");
  ASSERT_EQ(ui_->texts.size(), 2u);
  EXPECT_EQ(ui_->texts[0].first, "Lose Data ");
  EXPECT_EQ(ui_->texts[0].second,
            "Detail 08/03/2024\r\nDetail 12/03/2024\r\nDetail 14/03/2024\r\nTotal:3");
  EXPECT_EQ(ui_->texts[1].second, "Summary 08/03/2024\r\nSummary 12/03/2024\r\nTotal:2");
  EXPECT_EQ(ui_->messages, (std::vector<std::string>{"Checking..."}));
  EXPECT_EQ(xbase::Workspace::active().find("RESTDAY"), nullptr);
  EXPECT_EQ(xbase::Workspace::active().find("DLYSUMY"), nullptr);
}

TEST_F(MissingDailyCheckTest, PreDataWithoutDetailFilesWarnsAndStillChecksTheSummaryFiles) {
  touch("s240311.dat");  // any case on disk
  touch("S240314.DAT");
  touch("S230101.DAT");  // outside the range: no part
  // At 18:30 on Friday the publishing time has passed, so the last date is Friday 15 March.
  clock = {ymd(2024, 3, 15), "18:30:00"};
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sFmDate", "11/03/2024");
  s.type("rdb0014", "x");  // Pre Data
  s.act("wri");
  s.act("esc");
  XSTM502("PUBLISH");
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{dataFolder_ + "D*.DAT not found !"}));
  ASSERT_EQ(ui_->texts.size(), 1u);
  // Of 11, 12, 14 and 15 March, files exist for 11, in lower case, and 14, leaving 12 and 15.
  EXPECT_EQ(ui_->texts[0].second, "S240312.DAT\r\nS240315.DAT\r\nTotal:2");
}

TEST_F(MissingDailyCheckTest, NothingMissingAndAnEmptyCalendarShowNoWindow) {
  for (const char* day : {"11", "12", "14"}) {
    touch(std::string("D2403") + day + ".DAT");
    touch(std::string("S2403") + day + ".DAT");
  }
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sFmDate", "11/03/2024");
  s.type("rdb0014", "x");
  s.act("wri");
  s.type("sFmDate", "20/03/2024");  // after the last date
  s.type("rdb0015", "x");
  s.act("wri");
  s.act("esc");
  XSTM502("PUBLISH");
  // The first run finds all files of 11, 12 and 14 March and the second has no days, so neither
  // opens a window or a box.
  EXPECT_TRUE(ui_->texts.empty());
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(MissingDailyCheckTest, ChineseLinesAndTitle) {
  common::app().pSysLang = "CHI";
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sStCode", "9");
  s.type("sFmDate", "14/03/2024");
  s.act("wri");
  s.act("esc");
  XSTM502("PUBLISH");
  ASSERT_EQ(ui_->texts.size(), 1u);
  // Only the title and the line prefix change to Big5 text; the date and the Total line stay as in
  // English.
  EXPECT_EQ(ui_->texts[0].first, "遺失數據 "_b5);
  EXPECT_EQ(ui_->texts[0].second, "收市數據 "_b5 + "14/03/2024\r\nTotal:1");
}

// Develop mode: every empty folder and mask is told before the check, and a check of the report
// texts writes the shell script that fetches the pages of the days whose main-board text is
// missing into the raw page folder.
TEST_F(MissingDailyCheckTest, DevelopModeTellsEmptyFoldersAndWritesTheDownloadScript) {
  common::app().pIsDevelop = true;  // the fixture puts the application state back
  common::app().pHkexTxtDir = "HKEX/TXT/";
  // The text folder is relative to the working directory, and the script is written into its
  // parent, HKEX.
  std::filesystem::create_directories("HKEX/TXT");
  // Of 11, 12 and 14 March, G text is missing for 14 and M text for 12 and 14.
  for (const char* name : {"G240311.TXT", "M240311.TXT", "G240312.TXT"}) {
    std::ofstream("HKEX/TXT/" + std::string(name)) << "x";
  }
  {
    auto stparam = open("STPARAM");
    // A folder with a space shows that each path in the script is put in single quotes.
    ASSERT_TRUE(stparam->replace("RawHtmPath", "RAW HTM").ok());
    ASSERT_TRUE(stparam->commit().ok());
  }
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sFmDate", "11/03/2024");
  s.type("rdb0013", "x");  // Raw Data
  s.act("wri");
  s.act("esc");
  XSTM502("DEVELOP");
  // In develop mode each empty data mask is told as an error box before the check runs.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Error:" + dataFolder_ + "D*.DAT is empty !",
                                                  "Error:" + dataFolder_ + "S*.DAT is empty !"}));
  ASSERT_EQ(ui_->texts.size(), 2u);
  EXPECT_EQ(ui_->texts[0].second, "G240314.TXT\r\nTotal:1");
  EXPECT_EQ(ui_->texts[1].second, "M240312.TXT\r\nM240314.TXT\r\nTotal:2");
  std::ifstream in("HKEX/tempDownloadHtm.sh", std::ios::binary);
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One block per day missing its M text, 12 and 14 March, each fetching both pages of that day
  // and ended by a line holding one space.
  EXPECT_EQ(script,
            "#!/bin/sh\n"
            "# This is auto gen by TolvoStock develop mode \"Check Missing Daily Data\"\n"
            " \n"
            "curl -o 'RAW HTM/m240312c.htm' "
            "'https://www.hkex.com.hk/chi/stat/smstat/dayquot/d240312c.htm'\n"
            "curl -o 'RAW HTM/g240312.htm' 'http://www.hkgem.com/statistics/daily/tc_G240312.htm'\n"
            " \n"
            "curl -o 'RAW HTM/m240314c.htm' "
            "'https://www.hkex.com.hk/chi/stat/smstat/dayquot/d240314c.htm'\n"
            "curl -o 'RAW HTM/g240314.htm' 'http://www.hkgem.com/statistics/daily/tc_G240314.htm'\n"
            " \n");
  const auto perms = std::filesystem::status("HKEX/tempDownloadHtm.sh").permissions();
  EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
}

TEST_F(MissingDailyCheckTest, TheDownloadScriptQuotesItsFoldersAndIsToldWhenItCannotBeWritten) {
  std::filesystem::create_directories("it's");
  std::filesystem::create_directories("HKEX");
  std::string script;
  // With no days the script is still written, in the parent of the text folder, and its path
  // returned.
  ASSERT_TRUE(GENRAWHTMBAT({}, "it's/TXT/", "", script));
  EXPECT_EQ(script, "it's/tempDownloadHtm.sh");
  ASSERT_TRUE(GENRAWHTMBAT({"M240102.TXT"}, "HKEX/TXT/", "it's", script));
  std::ifstream in(script, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The quote in the folder is written as '\'' so the shell reads it inside the quoted path.
  EXPECT_NE(text.find("curl -o 'it'\\''s/m240102c.htm' "), std::string::npos) << text;
  // A parent folder that does not exist, or a text folder given as just TXT, makes the call fail.
  EXPECT_FALSE(GENRAWHTMBAT({}, "none/TXT/", "", script));
  EXPECT_FALSE(GENRAWHTMBAT({}, "TXT", "", script));
}

}  // namespace
}  // namespace checks
