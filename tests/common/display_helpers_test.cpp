/*
 * Tests the display helpers: reading and writing numbers, rounding, the longest indicator period,
 * wrapping the first line of a news memo, short bilingual labels, the row offset for a desktop
 * height, reading the unattended-run setting from STPARAM, checking a folder and upper-casing
 * names. DisplayHelpersTest holds a scripted session whose ui_ collects message boxes and saves
 * pVersion around each test. GetDlyNewsTest and GetBackRunTest build their tables in a temporary
 * folder inside a kit::Context of their own, and TearDown closes every area it opened.
 * GetBackRunTest also makes that folder the current folder and the program path, restoring both
 * afterwards.
 */
#include "common/display_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/app_state.h"
#include "platform/kit/context.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "test_support.h"

namespace common {
namespace {

using namespace kit::literals;

// Restores pSysLang, pVersion and the Ui after each test.
class DisplayHelpersTest : public ::testing::Test {
 protected:
  // Only ShortTextsInBothLanguages changes pVersion, but it is saved for every test.
  void SetUp() override { previousVersion_ = app().pVersion; }
  void TearDown() override { app().pVersion = previousVersion_; }

  testing_support::ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
  std::string previousVersion_;
};

TEST(Str2ValTest, ReadsNumbersWithThousandsSeparators) {
  struct Case {
    const char* text;
    double expected;
  };
  // Commas and the blanks around the number are ignored. Reading stops at the first character that
  // is not part of a number, so "12,3x4" gives 123. Text without digits gives 0.
  const Case cases[] = {
      {"  12,345  ", 12345}, {"-1,000", -1000}, {"", 0},    {"1,234,567.50", 1234567.5}, {"abc", 0},
      {"12,3x4", 123},       {",,7,", 7},       {"   ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_DOUBLE_EQ(STR2VAL(c.text), c.expected);
  }
}

TEST(CutRZeroTest, DropsOnlyZerosAfterThePoint) {
  struct Case {
    double number;
    const char* expected;
  };
  // The number is written to three decimals before the trailing zeros are dropped: 0.0005 gives
  // "0.001", 1.9996 gives "2", and 0.0004 and -0.0004 both give "0". Zeros before the point stay,
  // as in 10, 100 and 1200.5.
  const Case cases[] = {
      {10, "10"},     {100, "100"},   {0.1, "0.1"},       {0.0004, "0"},          {0.0005, "0.001"},
      {2.5, "2.5"},   {3, "3"},       {0, "0"},           {1234.125, "1234.125"}, {1.9996, "2"},
      {-2.5, "-2.5"}, {-0.0004, "0"}, {1200.5, "1200.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(CUTRZERO(c.number), c.expected);
  }
}

TEST(RoundZnqTest, RoundsHalfUpByWayOfTheWrittenNumber) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  const Case cases[] = {
      {2.345, 2, 2.35},
      {2.344, 2, 2.34},
      {9.995, 2, 10},  // the carry runs across the point
      {0.5, 0, 1},
      {0.49, 0, 0},
      {7, 3, 7},
      {1.2349999999, 2, 1.24},  // written as 1.2350000 before the deciding digit is read
      {1.23449, 2, 1.23},
      {2.675, 2, 2.68},  // stored just below the half, written as 2.6750000
      {12.3456785, 6, 12.345679},
      {0, 6, 0},
      {123456789012.3456, 3, 123456789012.346},  // wider than the engine's number text
      // Negative values round as their magnitude: half away from zero.
      {-2.345, 2, -2.35},
      {-2.344, 2, -2.34},
      {-0.5, 0, -1},
      {-9.995, 2, -10},
      {-0.0123455, 6, -0.012346},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
    EXPECT_DOUBLE_EQ(ROUNDZNQ(c.value, c.decimals), c.expected);
  }
}

TEST(RoundZnqTest, NegativeValueRoundingToZeroGivesPlusZero) {
  // -0.0000004 rounds to nothing at six places, and the result must be a plain 0 with its sign bit
  // clear.
  double r = ROUNDZNQ(-0.0000004, 6);
  EXPECT_EQ(r, 0.0);
  EXPECT_FALSE(std::signbit(r));
}

TEST(FindMaxInAryTest, LargestPeriodInUseAndTheMacdWarmUp) {
  struct Case {
    const char* name;
    const char* panelA;
    const char* panelB;
    std::vector<bool> inUse;
    std::vector<double> days;
    double expected;
    std::vector<bool> inUseAfter;
    std::vector<double> daysAfter;
  };
  const bool T = true;
  const bool F = false;
  // The nine slots come with flags saying which are in use, and only those count: in
  // MovingAveragesOnly the 70 is ignored and 50 wins. When either panel is exactly "MACD", slots 3
  // to 8 are switched on. The second period of that group then becomes twice the larger of it and
  // the one after it: 26 and 9 give 52, and 5 and 30 give 60.
  const Case cases[] = {
      {"NothingInUse",
       "VOL",
       "RSI",
       {F, F, F, F, F, F, F, F, F},
       {10, 20, 50, 5, 0, 0, 14, 0, 0},
       0,
       {F, F, F, F, F, F, F, F, F},
       {10, 20, 50, 5, 0, 0, 14, 0, 0}},
      {"MovingAveragesOnly",
       "VOL",
       "RSI",
       {T, T, T, F, F, F, F, F, F},
       {10, 20, 50, 5, 0, 0, 70, 0, 0},
       50,
       {T, T, T, F, F, F, F, F, F},
       {10, 20, 50, 5, 0, 0, 70, 0, 0}},
      {"MacdInPanelB",
       "VOL",
       "MACD",
       {F, F, F, F, F, F, F, F, F},
       {100, 100, 100, 0, 0, 0, 12, 26, 9},
       52,
       {F, F, F, T, T, T, T, T, T},
       {100, 100, 100, 0, 0, 0, 12, 52, 9}},
      {"MacdInPanelASignalLonger",
       "MACD",
       "RSI",
       {T, F, F, F, F, F, T, F, F},
       {10, 0, 0, 12, 5, 30, 14, 0, 0},
       60,
       {T, F, F, T, T, T, T, T, T},
       {10, 0, 0, 12, 60, 30, 14, 0, 0}},
      {"MacdNameIsExact",
       "macd",
       "MACD ",
       {F, F, F, F, F, F, F, F, F},
       {0, 0, 0, 12, 26, 9, 12, 26, 9},
       0,
       {F, F, F, F, F, F, F, F, F},
       {0, 0, 0, 12, 26, 9, 12, 26, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> inUse = c.inUse;
    std::vector<double> days = c.days;
    EXPECT_DOUBLE_EQ(FINDMAXINARY(c.panelA, c.panelB, inUse, days), c.expected);
    EXPECT_EQ(inUse, c.inUseAfter);
    EXPECT_EQ(days, c.daysAfter);
  }
}

TEST(FirstWrappedLineTest, WrapsAtBlanksAndWidth) {
  struct Case {
    const char* name;
    std::string text;
    int width;
    std::string expected;
  };
  // Tab stops fall every three columns. A tab at column 2 gives one blank, a tab at column 3 or 0
  // gives three, and a tab is also a place to break. A word longer than the width is cut at the
  // width. CR LF, LF and the 0x8D soft return each end the line. Blanks left at the end are
  // dropped.
  const Case cases[] = {
      {"FitsWhole", "Profit up", 64, "Profit up"},
      {"WrapsAtLastBlank", "The quick brown fox", 10, "The quick"},
      {"BlankRightAfterWidth", "hello world", 5, "hello"},
      {"WordLongerThanWidth", "abcdefghijkl mno", 5, "abcde"},
      {"TabToNextStopOfThree", "ab\tcd", 10, "ab cd"},
      {"TabAtStartOfStop", "abc\tx", 10, "abc   x"},
      {"LeadingTab", "\tx", 10, "   x"},
      {"TabIsABreakPoint", "abcd\tefghij", 8, "abcd"},
      {"CrLfEndsTheLine", "Line one\r\nLine two", 64, "Line one"},
      {"LfEndsTheLine", "one\ntwo", 64, "one"},
      {"SoftReturnEndsTheLine", "abc\x8D\ndef", 64, "abc"},
      {"EmptyFirstLine", "\r\nsecond", 64, ""},
      {"TrailingBlanksDropped", "abc   ", 64, "abc"},
      {"BlanksOnly", "     ", 64, ""},
      {"EmptyText", "", 64, ""},
      {"ZeroWidth", "abc", 0, ""},
      // A Chinese character takes two columns and is never cut.
      {"ChineseCutBeforeStraddling", "中文新聞標題"_b5, 5, "中文"_b5},
      {"ChineseFillsWidth", "中文新聞標題"_b5, 6, "中文新"_b5},
      {"ChineseWrapsAtBlank", "ab 中文中文"_b5, 6, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third argument is the tab spacing that the tab cases rely on.
    EXPECT_EQ(firstWrappedLine(c.text, c.width, 3), c.expected);
  }
}

// DLYNEWS with its memo, in a context of the test's own.
class GetDlyNewsTest : public ::testing::Test {
 protected:
  kit::Context context_;
  kit::ContextScope scope_{context_};
  testing_support::TempDir dir_;

  void TearDown() override { context_.workspace().closeAll(); }

  // Creates DLYNEWS with one record holding the given memo. The area stays open in the context's
  // workspace until TearDown, but it is not made current; each test selects it.
  xbase::WorkArea& openNews(const std::string& memo) {
    auto schema = xbase::Schema::make({{"STCODE", xbase::FieldType::kCharacter, 5, 0},
                                       {"NEWSDESC", xbase::FieldType::kMemo, 10, 0}})
                      .value();
    EXPECT_TRUE(xbase::DbfFile::create(dir_.file("DLYNEWS.DBF"), schema).ok());
    auto area = context_.workspace().open(dir_.file("DLYNEWS.DBF"), xbase::ShareMode::kShared);
    EXPECT_TRUE(area.ok()) << area.status().toString();
    EXPECT_TRUE((*area)->append().ok());
    EXPECT_TRUE((*area)->replace("NewsDesc", memo).ok());
    return **area;
  }
};

TEST_F(GetDlyNewsTest, FirstLineOfTheCurrentNewsAtTheGivenWidth) {
  xbase::WorkArea& news = openNews(
      "Interim results:\tprofit up 12% on higher fee income and lower impairment charges across "
      "all regions\r\nSecond paragraph");
  ASSERT_TRUE(context_.workspace().select(news.alias()).ok());
  // "Interim results:" ends at column 16, so the tab adds two blanks to reach column 18. The line
  // then breaks at the last blank before column 64, which gives 62 characters. At width 20 the
  // break falls after "results:", and the trailing blanks are dropped.
  EXPECT_EQ(GETDLYNEWS(64), "Interim results:  profit up 12% on higher fee income and lower");
  EXPECT_EQ(GETDLYNEWS(20), "Interim results:");
}

TEST_F(GetDlyNewsTest, EmptyWhenDlyNewsIsNotOpen) {
  EXPECT_EQ(GETDLYNEWS(64), "");
}

TEST_F(DisplayHelpersTest, ShortTextsInBothLanguages) {
  app().pVersion = "3.2.1";
  struct Case {
    const char* lang;
    std::string version;
    std::string head;
  };
  // Any language other than "ENG", including an empty one, gives the Big5 texts.
  const Case cases[] = {
      {"ENG", "Version: 3.2.1", "Tolvo Stock"},
      {"CHI", "版本: 3.2.1"_b5, "藍葉林股票系統"_b5},
      {"", "版本: 3.2.1"_b5, "藍葉林股票系統"_b5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    app().pSysLang = c.lang;
    EXPECT_EQ(SAYVERSION(), c.version);
    EXPECT_EQ(SAYSYSHEAD(), c.head);
  }
}

TEST_F(DisplayHelpersTest, MonitorLevelLabelsAreEightBytesInBothLanguages) {
  struct Case {
    double level;
    std::string english;
    std::string chinese;
  };
  // 9 gives High, 0 gives Low, and every other level gives a bar. Each label is eight bytes in
  // both languages, so the columns line up.
  const Case cases[] = {
      {9, "  High  ", "  高    "_b5}, {0, "  Low   ", "  低    "_b5}, {5, "   |    ", "   |    "},
      {1, "   |    ", "   |    "},    {8, "   |    ", "   |    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    app().pSysLang = "ENG";
    EXPECT_EQ(SAYMONLEVEL(c.level), c.english);
    app().pSysLang = "CHI";
    EXPECT_EQ(SAYMONLEVEL(c.level), c.chinese);
    EXPECT_EQ(c.chinese.size(), 8u);
  }
}

TEST_F(DisplayHelpersTest, ColumnTitleFollowsEmptinessOfAnyValue) {
  struct Case {
    const char* name;
    xbase::Value value;
    bool empty;
  };
  // Each type has its own emptiness: the empty date, blank text, zero and false all count as empty
  // and give "Total Present".
  const Case cases[] = {
      {"EmptyDate", xbase::Date(), true},
      {"EmptyText", "", true},
      {"BlankText", "   ", true},
      {"Zero", 0.0, true},
      {"False", false, true},
      {"Date", xbase::Date::fromYmd(2024, 3, 8), false},
      {"Text", " x", false},
      {"Number", -0.5, false},
      {"True", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app().pSysLang = "ENG";
    EXPECT_EQ(SAY612PCN(c.value), c.empty ? "Total Present" : "Inc %");
    app().pSysLang = "CHI";
    EXPECT_EQ(SAY612PCN(c.value), c.empty ? "上榜次數"_b5 : "增加 %"_b5);
  }
}

TEST(DynamicPosTest, OffsetByDesktopHeight) {
  struct Case {
    int height;
    double expected;  // for row 20
  };
  // Row 20 gains 18 from a height of 1024 up, then 16, 14, 12, 9 and 7 as the height falls through
  // 960, 900, 864, 768 and 720, and nothing below 720.
  const Case cases[] = {
      {1080, 38}, {1024, 38}, {1023, 36}, {960, 36}, {959, 34}, {900, 34}, {899, 32},
      {864, 32},  {863, 29},  {768, 29},  {767, 27}, {720, 27}, {719, 20}, {600, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_DOUBLE_EQ(DYNAMICPOS(20, c.height), c.expected);
  }
}

TEST(DynamicPosTest, AsksTheHookAndCountsSevenSixtyEightWithoutOne) {
  std::function<int()> saved = desktopHeightHook();
  desktopHeightHook() = nullptr;
  // With no hook a height of 768 is assumed: 16 + 9 = 25. The hook's 1080 gives 16 + 18 = 34.
  EXPECT_DOUBLE_EQ(DYNAMICPOS(16), 25);
  desktopHeightHook() = [] { return 1080; };
  EXPECT_DOUBLE_EQ(DYNAMICPOS(16), 34);
  desktopHeightHook() = saved;
}

// A folder with STPARAM as the current folder of the run, in a context of the test's own.
class GetBackRunTest : public DisplayHelpersTest {
 protected:
  // English is chosen because the retry test matches the English box text. The current folder and
  // pExePath both point at the temporary folder where STPARAM is created.
  void SetUp() override {
    DisplayHelpersTest::SetUp();
    app().pSysLang = "ENG";
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    previousExePath_ = app().pExePath;
    app().pExePath = dir_.path().string() + "/";
  }
  // The areas are closed before the old folder is restored.
  void TearDown() override {
    context_.workspace().closeAll();
    std::filesystem::current_path(previousDir_);
    app().pExePath = previousExePath_;
    DisplayHelpersTest::TearDown();
  }

  // Creates STPARAM with one record, setting SYSLANG to ENG and BATRUNBACK to the given letter.
  void createStparam(const std::string& batRunBack) {
    auto schema = xbase::Schema::make({{"SYSLANG", xbase::FieldType::kCharacter, 3, 0},
                                       {"BATRUNBACK", xbase::FieldType::kCharacter, 1, 0}})
                      .value();
    ASSERT_TRUE(xbase::DbfFile::create(dir_.file("STPARAM.DBF"), schema).ok());
    auto area = xbase::WorkArea::open(dir_.file("STPARAM.DBF"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(area.ok());
    ASSERT_TRUE((*area)->append().ok());
    ASSERT_TRUE((*area)->replace("SysLang", "ENG").ok());
    ASSERT_TRUE((*area)->replace("BatRunBack", batRunBack).ok());
  }

  testing_support::TempDir dir_;
  kit::Context context_;
  kit::ContextScope scope_{context_};
  std::filesystem::path previousDir_;
  std::string previousExePath_;
};

TEST_F(GetBackRunTest, ReadsBatRunBackAndClosesStparam) {
  auto schema = xbase::Schema::make({{"CODE", xbase::FieldType::kCharacter, 5, 0}}).value();
  ASSERT_TRUE(xbase::DbfFile::create(dir_.file("STMAST.DBF"), schema).ok());
  // STMAST is open and current before the call. Afterwards STPARAM must be closed and STMAST
  // current again, so the read leaves the caller's selection as it was.
  ASSERT_TRUE(context_.workspace().open(dir_.file("STMAST.DBF"), xbase::ShareMode::kShared).ok());
  for (const char* stored : {"Y", "N"}) {
    SCOPED_TRACE(stored);
    createStparam(stored);
    EXPECT_EQ(GETBACKRUN(), stored);
    EXPECT_EQ(context_.workspace().areaNumber("STPARAM"), 0);
    ASSERT_NE(context_.workspace().current(), nullptr);
    EXPECT_EQ(context_.workspace().current()->alias(), "STMAST");
  }
  EXPECT_TRUE(ui_->boxes.empty());
}

// Unreadable, the setting is neither "Y" nor "N": an unattended run then shows no progress.
TEST_F(GetBackRunTest, NeitherSettingWhenStparamIsMissing) {
  EXPECT_EQ(GETBACKRUN(), "");
  EXPECT_EQ(ui_->boxes.size(), 1u);  // the open's own error box
  // After the failed open no area is current.
  EXPECT_EQ(context_.workspace().current(), nullptr);
}

TEST_F(GetBackRunTest, NeitherSettingWhenTheUserDeclinesToRetry) {
  createStparam("N");
  // holder keeps STPARAM open exclusively, so GETBACKRUN's open fails and it asks whether to
  // retry.
  auto holder = xbase::WorkArea::open(dir_.file("STPARAM.DBF"), xbase::ShareMode::kExclusive);
  ASSERT_TRUE(holder.ok());
  ui_->answerBoxes({2});  // " NO "
  EXPECT_EQ(GETBACKRUN(), "");
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "File STPARAM in use, retry ?");
  EXPECT_EQ(context_.workspace().areaNumber("STPARAM"), 0);
}

TEST(PathIsValidTest, CreatesAndRemovesATestFile) {
  testing_support::TempDir dir;
  std::string root = dir.path().string();
  std::filesystem::create_directory(dir.path() / "data");
  struct Case {
    const char* name;
    std::string folder;
    bool expected;
  };
  // The check writes temp1234.txt right after the trimmed folder text and deletes it again. For
  // root + "/missing" that file is root/missingtemp1234.txt, which is why that name is also
  // checked below.
  const Case cases[] = {
      {"FolderWithSeparator", root + "/data/", true},
      {"BlanksTrimmed", "  " + root + "/data/  ", true},
      {"MissingFolder", root + "/missing/", false},
      // Without a closing separator the file lies next to the folder: a folder that does not
      // exist passes when its parent does, and fails when its parent does not.
      {"NoSeparatorMissingLeaf", root + "/missing", true},
      {"NoSeparatorMissingParent", root + "/missing/sub", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PATHISVALID(c.folder), c.expected);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "data" / "temp1234.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missingtemp1234.txt"));
  }
}

TEST(ArrayToUpperTest, UpperCasesAsciiLettersInPlace) {
  std::vector<std::string> empty;
  // ARRAYTOUPPER works in place and returns the vector it was given.
  EXPECT_EQ(&ARRAYTOUPPER(empty), &empty);
  EXPECT_TRUE(empty.empty());

  // 0xA4 0x61 is one Big5 character whose trail byte is the code of 'a'.
  std::vector<std::string> names = {"a990101.txt", "Ab1.DAT", "\xA4\x61", "x\xA4\x61y", ""};
  std::vector<std::string>& same = ARRAYTOUPPER(names);
  EXPECT_EQ(&same, &names);
  // Only ASCII letters outside a Big5 character are raised: the x and y around 0xA4 0x61 become X
  // and Y, while the trail byte stays 0x61.
  EXPECT_EQ(names,
            (std::vector<std::string>{"A990101.TXT", "AB1.DAT", "\xA4\x61", "X\xA4\x61Y", ""}));
}

}  // namespace
}  // namespace common
