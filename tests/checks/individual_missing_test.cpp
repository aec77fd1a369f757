/*
 * Drives the individual missing data check through scripted form input and reads back what it
 * writes to DEVMISS. The fixture lists stocks 5 and 6 of type SEC and 8 of type GEM, gives stock 5
 * closes on 14 and 15 March and stock 6 a zero close on 12 March, and marks 13 March a rest day,
 * so the missing pairs of any range can be counted by hand. Each test scripts the form, runs
 * XSTM505 and compares DEVMISS rows, refusals or boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/stm505.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/test_faults.h"
#include "utilities/utilities_fixture.h"

namespace checks {
namespace {

using xbase::Date;

class IndividualMissingTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    for (auto [code, type, name] :
         {std::tuple{5, "SEC", "HSBC"}, std::tuple{6, "SEC", "HK ELECTRIC"},
          std::tuple{8, "GEM", "GROWTH"}}) {
      addRow("STMAST", "STMAST1", {{"StCode", code}, {"TypeCode", type}, {"StEngName", name}});
    }
    addTradingDay(Date::fromYmd(2024, 3, 15));
    addClose(5, Date::fromYmd(2024, 3, 15), 1.0);
    addClose(5, Date::fromYmd(2024, 3, 14), 1.0);
    addClose(6, Date::fromYmd(2024, 3, 12), 0.0);  // a suspended day counts as present
    addRow("RESTDAY", "RESTDAY1", {{"TxDate", Date::fromYmd(2024, 3, 13)}});
  }
  void TearDown() override {
    // Releases the window each form holds, so no test starts with one left by the test before.
    STM505F().oWin.reset();
    STM505B().oWin.reset();
    STM505E().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
  std::vector<std::string> missing() {
    std::vector<std::string> out;
    for (const auto& row : rows("DEVMISS", "DEVMISS1")) {
      // Each line is code, date, name and type, taken from columns 0, 1, 3 and 4 of a DEVMISS row.
      out.push_back(row[0] + " " + row[1] + " " + row[3] + " " + row[4]);
    }
    return out;
  }
};

TEST_F(IndividualMissingTest, DefaultsCheckTheNewestDayForTheSecStocksAndTheBrowseChangesARow) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("wri");                      // the form's defaults: the newest day, type SEC
  s.act("mcr");                      // the browse: change the only row
  s.type("MissDate", "01/01/2024");  // cannot be entered in modify
  s.type("StEngName", "HK ELECTRIC INV");
  s.act("wri");
  s.act("esc");
  XSTM505();
  // Among the SEC stocks only stock 6 lacks 15 March, so the browse holds one row; it keeps its
  // date and takes the edited name.
  EXPECT_EQ(missing(), (std::vector<std::string>{"6 20240315 HK ELECTRIC INV SEC"}));
  EXPECT_EQ(s.snapshots.back().title, "Individual Missing Data");
}

TEST_F(IndividualMissingTest, RangeTypeAndCodeChooseThePairs) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sTypeCode", " ");
  s.type("sFmDate", "11/03/2024");
  s.act("wri");
  s.act("esc");
  XSTM505();
  // From 11 to 15 March the trading days are 11, 12, 14 and 15; stock 5 has 14 and 15, stock 6 has
  // 12, stock 8 has none, giving 2 + 3 + 4 = 9 rows.
  EXPECT_EQ(missing(),
            (std::vector<std::string>{
                "5 20240311 HSBC SEC", "5 20240312 HSBC SEC", "6 20240311 HK ELECTRIC SEC",
                "6 20240314 HK ELECTRIC SEC", "6 20240315 HK ELECTRIC SEC", "8 20240311 GROWTH GEM",
                "8 20240312 GROWTH GEM", "8 20240314 GROWTH GEM", "8 20240315 GROWTH GEM"}));
  // A code with a type it does not have finds nothing; a cancelled form leaves the rows.
  s.type("sStCode", "8");
  s.act("wri");
  s.act("esc");
  XSTM505();
  // The run that finds nothing also empties DEVMISS, so each completed run replaces the rows of
  // the run before.
  EXPECT_TRUE(missing().empty());
  s.act("esc");
  addRow("DEVMISS", "DEVMISS1", {{"StCode", 1}, {"MissDate", Date::fromYmd(2024, 1, 2)}});
  XSTM505();
  EXPECT_EQ(missing().size(), 1u);
}

TEST_F(IndividualMissingTest, EmptyOrReversedOrVeryLongRangesAreRefused) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sFmDate", "16/03/2024");
  s.type("sToDate", "15/03/2024");
  s.type("sToDate", "  /  /    ");
  s.type("sFmDate", "01/01/2020");
  s.type("sToDate", "15/03/2024");
  s.act("esc");
  XSTM505();
  // The focus stays in To while the range is refused, so moving to From is refused as well.
  EXPECT_EQ(s.refusals, std::vector<std::string>(4, "sToDate:2"));
  EXPECT_EQ(boxTexts(), std::vector<std::string>(4, "Date range error !"));
}

TEST_F(IndividualMissingTest, ARefusedStepStopsTheCheckWithoutItsBrowse) {
  struct Case {
    const char* name;
    const char* table;
    xbase::FaultOp op;
    int nth;
    const char* told;
    size_t rowsLeft;
  };
  // Each case fails the nth use of one operation on one table; rowsLeft counts the DEVMISS rows
  // appended before the fault, and a failed commit still leaves all nine.
  const Case cases[] = {
      {"rest day look-up", "RESTDAY", xbase::FaultOp::kSeek, 1, "Cannot read RESTDAY", 0},
      {"second missing day", "DEVMISS", xbase::FaultOp::kAppend, 2, "Cannot write to DEVMISS", 1},
      {"third day look-up", "DLYSUMY", xbase::FaultOp::kSeek, 3, "Cannot read DLYSUMY", 2},
      {"commit", "DEVMISS", xbase::FaultOp::kCommit, 1, "Cannot write to DEVMISS", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->boxes.clear();
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.type("sTypeCode", " ");
    s.type("sFmDate", "11/03/2024");
    s.act("wri");
    {
      xbase::ScopedFault fault(c.table, c.op, c.nth);
      EXPECT_FALSE(XSTM505());
      EXPECT_TRUE(fault.fired());
    }
    ASSERT_EQ(boxTexts().size(), 1u);
    // Each stop shows a single box naming the refused table.
    EXPECT_NE(boxTexts()[0].find(std::string(c.told) + ", the run is not completed !"),
              std::string::npos)
        << boxTexts()[0];
    EXPECT_EQ(missing().size(), c.rowsLeft);
  }
}

}  // namespace
}  // namespace checks
