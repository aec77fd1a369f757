/*
 * Tests the screen that XSTM110 runs over four seeded HSINDEX rows. Each run types a from and a to
 * date into the form, writes, and then reads the listing table PRN110 back in PRN1101 order. Each
 * listed row carries its own date and the range as typed, so the checks show which trading days
 * fall inside the range. A later run that is cancelled after an empty date is refused leaves the
 * earlier listing in place, and STM110REXE previews that listing as a report page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "tables/stm110.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

// Trading days Monday 3, Tuesday 4 and Friday 7 March and Monday 10 March.
class IndexListingTest : public TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    // The rows fill different figures, so the report page shows which columns stay blank; day 3's
    // index of 0 still prints as 0.00.
    add("HSINDEX", {{"TxDate", day(3)}, {"DlyHsi", 0}, {"TurnOver", 1234567}});
    add("HSINDEX", {{"TxDate", day(4)}, {"DlyHsi", 22900.5}, {"ShaTrade", 5000}});
    add("HSINDEX", {{"TxDate", day(7)}, {"DlyHsi", 23000}, {"NoOfDeal", 1234567}});
    add("HSINDEX", {{"TxDate", day(10)}, {"DlyHsi", 23100}});
  }
  // PRN110: the date, the range of each row.
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (const auto& r : rows("PRN110", "PRN1101")) {
      // Dates come back as stored, year first: a typed 04/03/2025 lists as 20250304.
      out.push_back(r[0] + " " + r[5] + "-" + r[6]);
    }
    return out;
  }
  void run(const char* from, const char* to) {
    kit::TestDriver driver;
    driver.script.type("sFmDate", from);
    driver.script.type("sToDate", to);
    driver.script.act("wri");
    XSTM110();
  }
};

TEST_F(IndexListingTest, RangeEndsOnTradingDaysAndKeepsTheRangeTyped) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    std::vector<std::string> rows;
  };
  // In the second case, 05/03 to 09/03 holds only Friday 7, and that row's range stays
  // 20250305-20250309, exactly as typed.
  const Case cases[] = {
      {"BothEndsTradingDays",
       "04/03/2025",
       "07/03/2025",
       {"20250304 20250304-20250307", "20250307 20250304-20250307"}},
      {"ToOnASundayStartsOnTheFridayBefore",
       "05/03/2025",
       "09/03/2025",
       {"20250307 20250305-20250309"}},
      {"FromAfterToListsNothing", "10/03/2025", "03/03/2025", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One answer with no device is queued for each run, because the print menu opens even when the
    // listing is empty.
    ui_->answerPrintMenus({std::nullopt});
    run(c.from, c.to);
    EXPECT_EQ(listed(), c.rows);
    // The report's print menu opens also for an empty listing.
    EXPECT_EQ(ui_->printMenus.size(), 1u);
    ui_->printMenus.clear();
  }
}

TEST_F(IndexListingTest, CancelKeepsThePreviousListingAndTheReportPrintsIt) {
  ui_->answerPrintMenus({std::nullopt});
  run("03/03/2025", "04/03/2025");
  {
    kit::TestDriver driver;
    driver.script.type("sFmDate", "");  // refused: the form stays
    driver.script.act("esc");
    XSTM110();
  }
  // The refused date raises this box, and esc then leaves without writing, so PRN110 keeps the two
  // rows of 3 and 4 March.
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot Empty ! "}));
  EXPECT_EQ(listed().size(), 2u);
  ui_->answerPrintMenus({kit::PrintDevice::kPreview});
  ASSERT_TRUE(STM110REXE());
  ASSERT_EQ(ui_->previews.size(), 1u);
  const std::string today = xbase::Date::today().toText();
  const std::vector<std::string> page = {
      "                         Tolvo Stock HSI Listing            Date : " + today,
      "                         03/03/2025 - 04/03/2025            Page :    1",
      "",
      " Date                HSI         Turnover     Share Trade     Deal",
      " " + std::string(74, '-'),
      // Blank "@Z" fields keep their columns.
      " 03/03/2025(1)      0.00         1,234,567" + std::string(26, ' '),
      " 04/03/2025(2)  22900.50                             5,000" + std::string(10, ' '),
      " " + std::string(74, '-'),
      "                               -- End --",
  };
  EXPECT_EQ(ui_->previews[0].pages.at(0).texts(), page);
}

}  // namespace
}  // namespace tables
