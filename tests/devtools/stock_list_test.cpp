/*
 * Checks the stock list tool in two layers: the name rules CANADDNAME and CUTSPECIALCHAR case by
 * case, then whole runs of XSTM522. Each run is driven through kit::TestDriver, whose script holds
 * the typed output name and the action before the call. A run reads the stock master rows and
 * closing prices that the fixture places and writes a list file. A second run names the stock
 * master itself as the output and must be refused without touching it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "devtools/stm522.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "utilities/utilities_fixture.h"

namespace devtools {
namespace {

using namespace kit::literals;

TEST(StockListNamesTest, NameFilter) {
  const std::string none(20, ' ');
  struct Case {
    std::string eng;
    std::string chi;
    bool listed;
  };
  // Each listed pair differs in one detail: a spaced capital " RTS", " EFN" or " N17" keeps a name
  // out, while the joined, lower-case or other form is listed; HOLDINGS is refused with a Chinese
  // name where another English name is not.
  const Case cases[] = {
      {"ABC RTS             ", none, false},         {"ABCRTS              ", none, true},
      {"abc rts             ", none, true},          {"HK EFN              ", none, false},
      {"HK123456789012345EFN", none, true},          {"XYZ N17             ", none, false},
      {"XYZ N18             ", none, true},          {"HOLDINGS            ", "某某股權"_b5, false},
      {"testname1234        ", "某某股權"_b5, true}, {"X-OLD testname1234  ", none, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CANADDNAME(c.eng, c.chi), c.listed) << c.eng;
  }
  // The spaces around the name and the two-byte sequence \xA1\x40 between its characters are cut,
  // so a text of nothing else comes out empty.
  EXPECT_EQ(CUTSPECIALCHAR("  " + "長江"_b5 + "\xA1\x40" + "實業 "_b5), "長江實業"_b5);
  EXPECT_EQ(CUTSPECIALCHAR("\xA1\x40\xA1\x40  "), "");
}

class StockListTest : public testing_support::UtilityFolderFixture {
 protected:
  void TearDown() override {
    // The tool's window is held in STM522F() beyond one run, so it is dropped before the next test
    // starts.
    STM522F().oWin.reset();
    UtilityFolderFixture::TearDown();
  }
};

TEST_F(StockListTest, ListsTheChosenTypesThatTradedOnTheLatestDay) {
  const xbase::Date day = xbase::Date::fromYmd(2024, 3, 15);
  addTradingDay(day.addDays(-1));
  addTradingDay(day);
  struct Stock {
    int code;
    const char* type;
    const char* eng;
    std::string chi;
    bool traded;
  };
  // Only 5 and 8 should be listed: 9 is of type WAR, 11 last closed the day before the latest day,
  // and 12 bears a name the filter refuses.
  const Stock stocks[] = {
      {5, "SEC", "HSBC HOLDINGS", "滙豐"_b5 + "\xA1\x40" + "控股"_b5, true},
      {8, "GEM", "GROWTH CO", "", true},
      {9, "WAR", "A WARRANT", "", true},
      {11, "SEC", "OLD ONE", "", false},
      {12, "SEC", "NEW RTS", "", true},
  };
  for (const Stock& s : stocks) {
    addRow("STMAST", "STMAST1",
           {{"StCode", s.code}, {"TypeCode", s.type}, {"StEngName", s.eng}, {"StChiName", s.chi}});
    addClose(s.code, s.traded ? day : day.addDays(-1), 1.0);
  }
  // Outside the table folder, named from the current one (the table folder).
  testing_support::TempDir outside;
  // The path is relative to the table folder, which is the current one, and leads outside it, so
  // the rule that keeps output out of the table folder lets it pass.
  const std::string file =
      (std::filesystem::relative(outside.path(), folder()) / "list.txt").string();
  kit::TestDriver driver;
  driver.script.type("sOutFile", file);
  driver.script.act("wri");
  XSTM522();
  std::ifstream in(file, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each row is the five-digit code, then the Chinese name with \xA1\x40 dropped and padded to 20
  // bytes, then the English name padded to 20; stock 8 has no Chinese name, so its English name
  // stands in both places.
  EXPECT_EQ(written, "00005 " + "滙豐控股"_b5 + std::string(12, ' ') +
                         " HSBC HOLDINGS       <br>\r\n"
                         "00008 GROWTH CO            GROWTH CO           <br>\r\n");
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Result is " + file}));
}

// The stock master, open for the walk, is not emptied by naming it as the output.
TEST_F(StockListTest, RefusesTheStockMasterAsItsOutput) {
  addTradingDay(xbase::Date::fromYmd(2024, 3, 15));
  addRow("STMAST", "STMAST1", {{"StCode", 5}, {"TypeCode", "SEC"}, {"StEngName", "HSBC"}});
  const auto before = std::filesystem::file_size(folder() + "/STMAST.DBF");
  kit::TestDriver driver;
  driver.script.type("sOutFile", "stmast.dbf");
  driver.script.act("wri");
  XSTM522();
  EXPECT_EQ(boxTexts(),
            std::vector<std::string>{"Output file may not be in the table folder: stmast.dbf"});
  EXPECT_EQ(std::filesystem::file_size(folder() + "/STMAST.DBF"), before);
  EXPECT_EQ(rows("STMAST", "STMAST1").size(), 1u);
}

}  // namespace
}  // namespace devtools
