#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/xbase/workspace.h"
#include "tables/stm103.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

class IndexTableTest : public TablesFixture {
 protected:
  void addDay(xbase::Date d, double hsi, double previous, double turnover = 0, double shares = 0) {
    add("HSINDEX", {{"TxDate", d},
                    {"DlyHsi", hsi},
                    {"PreHsi", previous},
                    {"TurnOver", turnover},
                    {"ShaTrade", shares},
                    {"Up01Pcn", 12},
                    {"Dn01Pcn", 3}});
  }
  std::vector<std::vector<std::string>> days() { return rows("HSINDEX", "HSINDEX1"); }
};

// Column 2 is the weekday counted from Sunday 0, column 4 the change with its colour, column 5
// the average price per share (0 without shares traded).
TEST_F(IndexTableTest, WeekCompareAndPriceOfEachDay) {
  struct Day {
    xbase::Date date;
    double hsi, previous, turnover, shares;
    const char* week;
    const char* compare;
    int colour;
    const char* price;
  };
  const Day table[] = {
      {day(7), 23000, 22900.5, 1000, 400, "     5", "    99.50", kit::kColourBlue, " $2.500   "},
      {day(6), 22900.5, 22900.5, 1000, 0, "     4", "     0.00", kit::kColourRed, " $0.000   "},
      {day(3), 22900.5, 23100, 0, 0, "     1", "  -199.50", kit::kColourRed, " $0.000   "},
      {day(2), 23100, 23000, 0, 0, "     0", "   100.00", kit::kColourBlue, " $0.000   "},
  };
  for (const Day& d : table) {
    addDay(d.date, d.hsi, d.previous, d.turnover, d.shares);
  }
  kit::TestDriver driver(10);
  driver.script.act("esc");
  ASSERT_TRUE(STM103EXE());
  const kit::WindowSnapshot& shown = driver.script.last();
  ASSERT_EQ(shown.rows.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(table[i].date.toText());
    const kit::Browse::Row& row = shown.rows[i];
    EXPECT_EQ(row.cells[0], table[i].date.toText());
    EXPECT_EQ(row.cells[1], table[i].week);
    EXPECT_EQ(row.cells[3], table[i].compare);
    EXPECT_EQ(row.colours[3], (kit::CellColours{table[i].colour, kit::kColourWhite}));
    EXPECT_EQ(row.cells[4], table[i].price);
    // The band percentages: falling red, rising blue; the others without a rule.
    EXPECT_EQ(row.cells[11], "   3   ");
    EXPECT_EQ(row.colours[11], (kit::CellColours{kit::kColourRed, kit::kColourWhite}));
    EXPECT_EQ(row.colours[12], (kit::CellColours{kit::kColourBlue, kit::kColourWhite}));
    EXPECT_EQ(row.cells[14], "       ");  // a band without data shows blank
    EXPECT_FALSE(row.colours[0].has_value());
  }
  EXPECT_EQ(shown.currentRow, 0);
}

TEST_F(IndexTableTest, InsertRefusesDuplicateAndEmptyDatesAndModifyKeepsDateAndBands) {
  addDay(day(5), 23000, 22900);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TxDate", "05/03/2025");  // the day has a row
  s.type("TxDate", "");            // no date
  s.type("TxDate", "08/03/2025");  // a Saturday is accepted
  s.type("DlyHsi", "23100.25");
  s.type("Percent", "12.5");
  s.act("wri");
  // Modify the row under the cursor (the new day, newest first): its date cannot be entered.
  s.act("mcr");
  s.type("TxDate", "01/03/2025");
  s.type("PreHsi", "23000");
  s.act("wri");
  s.act("esc");
  ui_->answerBoxes({1, 1});
  ASSERT_TRUE(STM103EXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Record Duplicate !", "Cannot Empty ! "}));
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TxDate:2", "TxDate:2", "TxDate:1"}));
  auto got = days();
  ASSERT_EQ(got.size(), 2u);
  // TxDate DlyHsi PreHsi TurnOver ShaTrade NoOfDeal ShortTurn Percent Up01Tot...
  EXPECT_EQ(got[0][0], "20250308");
  EXPECT_EQ(got[0][1], "23100.25");
  EXPECT_EQ(got[0][2], "23000.00");
  EXPECT_EQ(got[0][7], "12.50");
  EXPECT_EQ(got[1][0], "20250305");
  EXPECT_EQ(xbase::Workspace::active().find("HsIndex"), nullptr);
}

TEST_F(IndexTableTest, ModifyKeepsTheBandFiguresAndDeleteAsksFirst) {
  addDay(day(5), 23000, 22900);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mcr");
  s.type("DlyHsi", "23050");
  s.act("wri");
  s.act("ecr");  // answered No
  s.act("esc");
  ui_->answerBoxes({2});
  ASSERT_TRUE(STM103EXE());
  auto got = days();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][0], "20250305");
  EXPECT_EQ(got[0][1], "23050.00");
  // Up01Tot..Up05Tot, Dn01Tot..Dn05Tot, then Up01Pcn: the band figures are as they were.
  EXPECT_EQ(got[0][18], "12.00");
  EXPECT_EQ(got[0][23], "3.00");

  s.act("ecr");  // answered Yes
  s.act("mcr");  // nothing left to modify
  s.act("ecr");  // nor to delete
  s.act("esc");
  ui_->answerBoxes({1});
  ASSERT_TRUE(STM103EXE());
  EXPECT_TRUE(days().empty());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Confirm RECORD deletion !", "Confirm RECORD deletion !",
                                      "No records to modify !", "No records to delete !"}));
}

// The sink of the test, with a hook that runs at each pause between two lock tries.
class PausingUi : public kit::ScriptedUi {
 public:
  std::function<void()> onPause;
  void pause(double seconds) override {
    if (onPause) {
      std::function<void()> once = std::move(onPause);
      onPause = {};
      once();
    }
    ScriptedUi::pause(seconds);
  }
};

// Another copy saves the same day after this copy's date check has passed, while it waits for
// the table lock: the check under the lock refuses the save and the form keeps the input.
TEST_F(IndexTableTest, DuplicateSavedMeanwhileIsRefusedUnderTheTableLock) {
  testing_support::ScriptedSession<PausingUi> session;
  PausingUi* ui = session.ui();
  kit::setLockRetrySeconds(5);
  auto other = open("HSINDEX", "HSINDEX1");
  ASSERT_TRUE(other->lockFile().ok());
  ui->onPause = [&] {
    ASSERT_TRUE(other->append().ok());
    ASSERT_TRUE(other->replace("TxDate", day(6)).ok());
    ASSERT_TRUE(other->replace("DlyHsi", 1).ok());
    ASSERT_TRUE(other->commit().ok());
    other->unlockFile();
  };
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("TxDate", "06/03/2025");
  s.type("DlyHsi", "23000");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM103EEXE("a"));
  kit::setLockRetrySeconds(0);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "~Record Duplicate");
  auto got = days();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][1], "1.00");  // the other copy's row alone
}

}  // namespace
}  // namespace tables
