/*
 * Tests operandMatches and DATEOK as pure functions, then XSTM425 against a folder with two
 * trading days and three closes. The runs are unattended or interactive through the STM420 list.
 * Checks cover LastRun and LastMatch stamps, log lines, a refused write, a record locked by
 * another handle, the date form's refusals and the language of the match box.
 */
#include "alerts/price_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alerts/stm420.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/test_faults.h"
#include "utilities/utilities_fixture.h"

namespace alerts {
namespace {

using namespace kit::literals;

TEST(OperandTest, CloseAgainstTargetByEachOperator) {
  struct Case {
    const char* op;
    double close;
    double target;
    bool matches;
  };
  // "=>" is a valid operator and ">=" is not, and neither is "=<". One blank on either side of an
  // operator still matches. A blank or empty operator matches nothing.
  const Case cases[] = {
      {"=", 1.5, 1.5, true},
      {"<=", 1.5, 1.5, true},
      {"=>", 1.5, 1.5, true},
      {"<", 1.5, 1.5, false},
      {">", 1.5, 1.5, false},
      {"<>", 1.5, 1.5, false},
      {"<", 1.4, 1.5, true},
      {"<=", 1.6, 1.5, false},
      {">", 1.6, 1.5, true},
      {"=>", 1.499, 1.5, false},
      {"<>", 1.6, 1.5, true},
      {"< ", 1.4, 1.5, true},
      {" <", 1.4, 1.5, true},
      {">=", 1.6, 1.5, false},
      {"=<", 1.4, 1.5, false},
      {"  ", 1.4, 1.5, false},
      {"", 1.4, 1.5, false},
      // A zero close is no price: it matches nothing.
      {"<", 0, 1.5, false},
      {"<=", 0, 1.5, false},
      {"<>", 0, 1.5, false},
      {"=", 0, 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(operandMatches(c.op, c.close, c.target), c.matches)
        << "'" << c.op << "' " << c.close << " " << c.target;
  }
}

TEST(DateOkTest, BoundsAreInclusiveAndEmptyBoundsBoundNothing) {
  const xbase::Date d = xbase::Date::fromYmd(2024, 3, 15);
  const xbase::Date none;
  struct Case {
    xbase::Date from;
    xbase::Date to;
    bool ok;
  };
  // An empty bound does not limit the date, and the bounds are inclusive: a from date one day
  // after the day fails, and a to date one day before fails.
  const Case cases[] = {
      {none, none, true},
      {d, d, true},
      {d.addDays(1), none, false},
      {d, none, true},
      {none, d, true},
      {none, d.addDays(-1), false},
      {d.addDays(-5), d.addDays(5), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DATEOK(d, c.from, c.to), c.ok) << c.from.toText() << "-" << c.to.toText();
  }
}

class PriceCompareTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    // Two trading days: the 14th and the 15th.
    addTradingDay(day.addDays(-1));
    addTradingDay(day);
    addClose(5, day, 10.0);
    addClose(700, day, 0.0);  // suspended, no close
    // Code 11 has a close only on the day before, so a run on the 15th finds no row for it.
    addClose(11, day.addDays(-1), 3.0);
  }
  void TearDown() override {
    STM420().oWin.reset();
    STM420E().oWin.reset();
    STM425F().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
  void addAlert(int code, const char* op, double target, const char* popup = "Y",
                const char* sound = " ", xbase::Date from = {}, xbase::Date to = {},
                xbase::Date matched = {}, const char* compare = "Y") {
    addRow("STALERT", "STALERT1",
           {{"StCode", code},
            {"NeedComp", compare},
            {"NeedPopup", popup},
            {"NeedSound", sound},
            {"Operand", op},
            {"StPrice", target},
            {"DateFm", from},
            {"DateTo", to},
            {"LastMatch", matched}});
  }
  // Code, LastRun and LastMatch of every alert, in record order.
  std::vector<std::string> stamps() {
    // Each line is the trimmed code, then the raw eight-character LastRun and LastMatch texts,
    // which are blank when no date is stored.
    std::vector<std::string> out;
    auto a = open("STALERT");
    EXPECT_TRUE(a->goTop().ok());
    for (; !a->eof(); (void)a->skip(1)) {
      out.push_back(xbase::allTrim(std::string(a->fieldBytes(0))) + " " +
                    std::string(a->fieldBytes(a->fieldIndex("LastRun"))) + " " +
                    std::string(a->fieldBytes(a->fieldIndex("LastMatch"))));
    }
    return out;
  }

  const xbase::Date day = xbase::Date::fromYmd(2024, 3, 15);
  const std::string today = day.dtos();
  // Three days earlier, used as an older LastMatch.
  const std::string before = day.addDays(-3).dtos();
};

TEST_F(PriceCompareTest, UnattendedRunStampsTheNewestDayAndLogsEachMatch) {
  addAlert(5, "=>", 10.0);                                    // matches
  addAlert(5, "<", 10.0);                                     // compared, no match
  addAlert(5, "<>", 9.0, "Y", "3");                           // matches; no tones unattended
  addAlert(5, "=", 10.0, "Y", " ", {}, {}, day.addDays(-3));  // matched before: skipped
  addAlert(5, "=", 10.0, "Y", " ", day.addDays(1));           // not active yet
  addAlert(5, "=", 10.0, "Y", " ", {}, day.addDays(-1));      // no longer active
  addAlert(5, "=", 10.0, "Y", " ", {}, {}, {}, " ");          // not compared
  addAlert(11, "=", 3.0);                                     // no row on the day
  addAlert(700, "<", 5.0);                                    // zero close: compared, no match
  addAlert(5, "", 10.0);                                      // no operator: compared, no match
  EXPECT_TRUE(XSTM425(true));
  const std::string none(8, ' ');
  // In record order: each compared alert has LastRun set to today, and only matches also set
  // LastMatch. The already matched alert keeps its older LastMatch. The inactive, not compared and
  // code 11 rows keep blanks. Code 700 and the empty operator are stamped as run only.
  EXPECT_EQ(stamps(),
            (std::vector<std::string>{"5 " + today + " " + today, "5 " + today + " " + none,
                                      "5 " + today + " " + today, "5 " + none + " " + before,
                                      "5 " + none + " " + none, "5 " + none + " " + none,
                                      "5 " + none + " " + none, "11 " + none + " " + none,
                                      "700 " + today + " " + none, "5 " + today + " " + none}));
  // Nothing shown, sounded or asked; one log line per match.
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(ui_->tones, 0);
  std::vector<std::string> log = logLines();
  // Two matches give two log lines.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].ends_with("Stock 5 reach target price")) << log[0];
  // The run closes the two tables it opened.
  EXPECT_EQ(xbase::Workspace::active().find("STALERT"), nullptr);
  EXPECT_EQ(xbase::Workspace::active().find("DLYSUMY"), nullptr);
  // A second run on the same day skips what matched and stamps the rest again.
  EXPECT_TRUE(XSTM425(true));
  // The second run logs nothing new, because both matched alerts now carry today's LastMatch and
  // are skipped.
  EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(PriceCompareTest, ARefusedStampStopsTheRunAndTheAlertIsNotAnnounced) {
  addAlert(5, "=>", 10.0);
  addAlert(5, "<>", 9.0);
  {
    // Makes the second replace on STALERT fail.
    xbase::ScopedFault fault("STALERT", xbase::FaultOp::kReplace, 2);
    EXPECT_FALSE(XSTM425(true));
    EXPECT_TRUE(fault.fired());
  }
  const std::string none(8, ' ');
  // The first alert is fully stamped and the second is left as it was.
  EXPECT_EQ(stamps(),
            (std::vector<std::string>{"5 " + today + " " + today, "5 " + none + " " + none}));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts()[0].find("Cannot write to STALERT, the run is not completed !"),
            std::string::npos)
      << boxTexts()[0];
  // Only the stamped alert was announced; the next run stamps and announces the other.
  EXPECT_EQ(logLines().size(), 1u);
  // A run without the fault stamps and logs the second alert.
  EXPECT_TRUE(XSTM425(true));
  EXPECT_EQ(stamps(),
            (std::vector<std::string>{"5 " + today + " " + today, "5 " + today + " " + today}));
  EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(PriceCompareTest, AlertHeldByAnotherCopyIsLoggedAndLeftAsItWas) {
  addAlert(5, "=", 10.0);
  auto other = open("STALERT");
  // Another handle locks record 1, so the run returns false and the row is left unstamped.
  ASSERT_TRUE(other->lockRecord(1).ok());
  EXPECT_FALSE(XSTM425(true));
  other->unlockAll();
  EXPECT_EQ(stamps(),
            (std::vector<std::string>{"5 " + std::string(8, ' ') + " " + std::string(8, ' ')}));
  EXPECT_TRUE(ui_->boxes.empty());
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_NE(logLines()[0].find("stock 5 is in use"), std::string::npos);
}

TEST_F(PriceCompareTest, InteractiveRunFromTheListAsksTheDateAndTellsTheMatch) {
  addAlert(5, "=", 10.0, "Y", "2");
  addAlert(11, "=", 3.0, " ", "1");  // matches the day before, silently but for its tones
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Opens the date form. A Saturday and a blank date are refused before the 14th is accepted.
  s.act("wis");
  s.type("sEndDate", "16/03/2024");  // a Saturday
  s.type("sEndDate", "  /  /    ");
  s.type("sEndDate", "14/03/2024");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM420EXE());
  // Only the two refusals appear: the match for code 11 shows no box because its popup flag is
  // off.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot Sat or Sun !", "Cannot Empty !"}));
  const std::string yesterday = day.addDays(-1).dtos();
  // Code 5 has no close on the 14th and stays blank, while code 11 is stamped with the 14th in
  // both fields.
  EXPECT_EQ(stamps(),
            (std::vector<std::string>{"5 " + std::string(8, ' ') + " " + std::string(8, ' '),
                                      "11 " + yesterday + " " + yesterday}));
  EXPECT_EQ(ui_->tones, 2);  // one pair
  // The date form's default is the newest trading day; a cancelled form compares nothing.
  s.act("wis");
  s.act("esc");
  s.act("esc");
  ui_->boxes.clear();
  EXPECT_TRUE(STM420EXE());
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(PriceCompareTest, InteractiveMatchShowsTheBoxInTheChosenLanguage) {
  addAlert(5, "=", 10.0, "Y", " ");
  // Switches the program's language so the match box comes out in Chinese.
  common::app().pSysLang = "CHI";
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("wis");
  // Confirms the preset date without typing one.
  s.act("wri");  // the newest day, as preset
  s.act("esc");
  EXPECT_TRUE(STM420EXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"股票 "_b5 + "5" + " 到達目標價位   "_b5}));
  EXPECT_EQ(stamps()[0], "5 " + today + " " + today);
}

}  // namespace
}  // namespace alerts
