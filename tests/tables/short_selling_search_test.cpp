#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/xbase/workspace.h"
#include "tables/stm105.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

// SHORTSL in the browse's order: 5 on 5 and 3 March, then 700 on 4 March.
class ShortSellingSearchTest : public TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    for (auto [code, d] : {std::pair{5, 5}, std::pair{5, 3}, std::pair{700, 4}}) {
      add("SHORTSL", {{"StCode", code}, {"TxDate", day(d)}, {"Percent", 5}});
    }
  }
  // The code and date of the row the browse stands on after a search; "end" past the last row.
  std::string landing(const char* code, const char* date) {
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.act("win");
    s.type("sStCode", code);
    s.type("sTxDate", date);
    s.act("wri");
    s.act("esc");
    EXPECT_TRUE(STM105EXE());
    const kit::WindowSnapshot& after = s.snapshots.back();
    if (after.currentRow < 0) {
      return "end";
    }
    const kit::Browse::Row& row = after.rows.at(static_cast<size_t>(after.currentRow));
    return xbase::allTrim(row.cells[0]) + " " + row.cells[1];
  }
};

TEST_F(ShortSellingSearchTest, LandingRows) {
  struct Case {
    const char* name;
    const char* code;
    const char* date;
    const char* row;
  };
  const Case cases[] = {
      {"TheStocksRowOfThatDay", "5", "03/03/2025", "5 03/03/2025"},
      {"NoRowThatDayTheStocksOlderRow", "5", "04/03/2025", "5 03/03/2025"},
      {"OlderThanAllItsRowsTheNextStock", "5", "01/03/2025", "700 04/03/2025"},
      {"ACodeWithoutRowsTheNextStock", "6", "09/03/2025", "700 04/03/2025"},
      {"AfterTheLastStockTheEnd", "800", "05/03/2025", "end"},
      {"AnEmptyDatePastTheStock", "5", "", "700 04/03/2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(landing(c.code, c.date), c.row);
  }
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(xbase::Workspace::active().find("ShortSl"), nullptr);
  EXPECT_EQ(xbase::Workspace::active().find("HSINDEX"), nullptr);
}

TEST_F(ShortSellingSearchTest, FormOffersTheLatestTradingDayAndRefusesCodeZero) {
  add("HSINDEX", {{"TxDate", day(4)}});
  add("HSINDEX", {{"TxDate", day(5)}});
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("win");
  s.type("sStCode", "0");
  s.type("sStCode", "700");
  s.act("wri");
  s.act("win");  // cancelled: the browse stays where it is
  s.type("sStCode", "5");
  s.act("esc");
  s.act("esc");
  ASSERT_TRUE(STM105EXE());
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot Empty !"}));
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"sStCode:2"}));
  const kit::WindowSnapshot& after = s.snapshots.back();
  ASSERT_EQ(after.currentRow, 2);
  EXPECT_EQ(after.rows[2].cells[1], "04/03/2025");
  // The percentage as text: two decimals right-aligned in six characters and "%".
  EXPECT_EQ(after.rows[0].cells[2], "  5.00%     ");
  // The form's date started on the latest day of HSINDEX, the code empty.
  bool seen = false;
  for (const kit::WindowSnapshot& w : s.snapshots) {
    if (w.title == "Enter Information" && w.control("sTxDate") == "05/03/2025") {
      seen = true;
    }
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tables
