// The news search and the name search when the table engine refuses a step: the search stops,
// tells it, opens no browser, and its result table holds no part-written row; the news search's
// count line always tells what the row's memo holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/xbase/test_faults.h"
#include "tables/stm635.h"
#include "tables/stm638.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

using xbase::FaultOp;
using xbase::ScopedFault;

class SearchWriteFailuresTest : public TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    add("STMAST", {{"StCode", 5}, {"StEngName", "HSBC Holdings"}, {"StChiName", "HSBC"}});
    add("STMAST", {{"StCode", 700}, {"StEngName", "Tencent Holdings"}, {"StChiName", "TC"}});
    for (int d : {3, 4, 5}) {
      add("DLYNEWS", {{"StCode", 5}, {"TxDate", day(d, 2)}, {"NewsDesc", "profit"}});
    }
    add("DLYNEWS", {{"StCode", 700}, {"TxDate", day(6, 2)}, {"NewsDesc", "profit"}});
  }

  // The news search of February 2025 for "profit"; whether its browser opened.
  bool searchNews() {
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.type("sTreeFm", "01/02/2025");
    s.type("sTreeTo", "28/02/2025");
    s.type("sStCode", "0");
    s.type("sSearchStr", "profit");
    s.act("wri");
    s.act("esc");  // the browser
    XSTM635();
    return shown(driver, "Daily News Browser");
  }
  bool searchNames() {
    kit::TestDriver driver;
    driver.script.act("esc");  // the browser
    ui_->answerInputs({"holdings", std::nullopt});
    XSTM638();
    return shown(driver, "Stock Name Browser");
  }
  static bool shown(const kit::TestDriver& driver, const std::string& title) {
    const auto& screens = driver.script.shownScreens;
    return std::find(screens.begin(), screens.end(), title) != screens.end();
  }
  // PRN635's rows: code, the count line's number, the memo's number of items.
  std::vector<std::string> newsRows() {
    std::vector<std::string> out;
    auto a = open("PRN635", "PRN6351");
    EXPECT_TRUE(a->goTop().ok());
    while (!a->eof()) {
      const std::string memo = a->field("DescMemo")->text();
      size_t items = 0;
      for (size_t at = memo.find("->"); at != std::string::npos; at = memo.find("->", at + 1)) {
        ++items;
      }
      out.push_back(xbase::allTrim(a->fieldBytes(a->fieldIndex("StCode"))) + " " +
                    xbase::allTrim(a->fieldBytes(a->fieldIndex("Descript2"))).substr(0, 1) + " " +
                    std::to_string(items));
      EXPECT_TRUE(a->skip().ok());
    }
    return out;
  }
};

TEST_F(SearchWriteFailuresTest, TheNewsSearchStopsAtARefusedStep) {
  struct Case {
    const char* name;
    const char* table;
    FaultOp op;
    int nth;
    const char* told;
    std::vector<std::string> rows;
  };
  // A stock's row is written once, with all its items, after its news is read.
  const Case cases[] = {
      {"the first stock's row", "PRN635", FaultOp::kAppend, 1, "Cannot write to PRN635", {}},
      {"the next item", "DLYNEWS", FaultOp::kSkip, 1, "Cannot read DLYNEWS", {}},
      {"the second stock's row",
       "PRN635",
       FaultOp::kAppend,
       2,
       "Cannot write to PRN635",
       {"5 3 3"}},
      {"the second stock's items", "DLYNEWS", FaultOp::kSeek, 2, "Cannot read DLYNEWS", {"5 3 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->boxes.clear();
    ScopedFault fault(c.table, c.op, c.nth);
    EXPECT_FALSE(searchNews());
    EXPECT_TRUE(fault.fired());
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find(std::string(c.told) + ", the run is not completed !"),
              std::string::npos)
        << boxTexts()[0];
    EXPECT_EQ(newsRows(), c.rows);
  }
  ui_->boxes.clear();
  EXPECT_TRUE(searchNews());
  EXPECT_EQ(newsRows(), (std::vector<std::string>{"5 3 3", "700 1 1"}));
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(SearchWriteFailuresTest, TheNameSearchStopsAtARefusedStep) {
  {
    ScopedFault fault("PRN639", FaultOp::kAppend, 2);
    EXPECT_FALSE(searchNames());
  }
  EXPECT_EQ(rows("PRN639", "PRN6391").size(), 1u);
  {
    ScopedFault fault("STMAST", FaultOp::kSkip, 1);
    EXPECT_FALSE(searchNames());
  }
  ASSERT_EQ(boxTexts().size(), 2u);
  EXPECT_NE(boxTexts()[0].find("Cannot write to PRN639"), std::string::npos) << boxTexts()[0];
  EXPECT_NE(boxTexts()[1].find("Cannot read STMAST"), std::string::npos) << boxTexts()[1];
  EXPECT_TRUE(searchNames());
  EXPECT_EQ(rows("PRN639", "PRN6391").size(), 2u);
}

}  // namespace
}  // namespace tables
