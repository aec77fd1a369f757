#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit/test_driver.h"
#include "platform/xbase/workspace.h"
#include "tables/stm635.h"
#include "tables/stm637.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

// Stock 5 has news in and around February 2025; stock 700's Chinese news holds the bytes
// A7 DA A4 48 ("我人"), whose middle two bytes spell another character ("琱") and whose last
// byte is the letter "H".
class NewsSearchTest : public TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    add("STMAST", {{"StCode", 5}, {"StEngName", "HSBC Holdings"}, {"StChiName", "匯豐"_b5}});
    add("STMAST", {{"StCode", 700}, {"StEngName", "Tencent"}, {"StChiName", "騰訊"_b5}});
    addNews(5, day(3), "  Interim profit up\r\nsecond line  ");
    addNews(5, day(10, 2), "Profit warning");
    addNews(5, day(20, 1), "profit old", day(5, 2));  // dated before, reaching into February
    addNews(700, day(1, 2), "我人"_b5);
  }
  void addNews(int code, xbase::Date d, const std::string& text, xbase::Date to = {}) {
    add("DLYNEWS", {{"StCode", code}, {"TxDate", d}, {"TxDateTo", to}, {"NewsDesc", text}});
  }
  void search(const char* from, const char* to, const char* text, const char* code = "0") {
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.type("sTreeFm", from);
    s.type("sTreeTo", to);
    s.type("sStCode", code);
    s.type("sSearchStr", text);
    s.act("wri");
    s.act("esc");  // the browser
    XSTM635();
  }
  // PRN635: code, count line, memo.
  std::vector<std::vector<std::string>> result() {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : rows("PRN635", "PRN6351")) {
      out.push_back({r[0], r[3]});
    }
    auto a = open("PRN635", "PRN6351");
    EXPECT_TRUE(a->goTop().ok());
    for (auto& row : out) {
      row.push_back(a->field("DescMemo")->text());
      EXPECT_TRUE(a->skip().ok());
    }
    return out;
  }
};

TEST_F(NewsSearchTest, CountsAndMemoOfTheItemsInThePeriod) {
  const std::string stars = std::string(34, '*') + "\r\n";
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* text;
    std::vector<std::vector<std::string>> rows;
  };
  const Case cases[] = {
      {"CapitalsFindSmallLettersNewestFirst",
       "01/02/2025",
       "03/03/2025",
       "PROFIT",
       {{"5", "2 news within : 01/02/2025 - 03/03/2025",
         "00005 PROFIT->03/03/2025>>Interim profit up\r\nsecond line\r\n" + stars +
             "00005 PROFIT->10/02/2025>>Profit warning\r\n" + stars}}},
      {"BoundsIncludedTextTrimmed",
       "10/02/2025",
       "10/02/2025",
       "  warn  ",
       {{"5", "1 news within : 10/02/2025 - 10/02/2025",
         "00005 warn->10/02/2025>>Profit warning\r\n" + stars}}},
      {"NoTextCountsEveryItemWithoutMemo",
       "01/02/2025",
       "03/03/2025",
       "",
       {{"5", "2 news within : 01/02/2025 - 03/03/2025", ""},
        {"700", "1 news within : 01/02/2025 - 03/03/2025", ""}}},
      {"ACharacterMadeOfTwoOthersBytesIsNotFound", "01/01/2025", "03/03/2025", "琱"_b5.c_str(), {}},
      {"ATrailByteIsNotALetter", "01/02/2025", "03/03/2025", "h", {}},
      {"FromAfterToFindsNothing", "04/03/2025", "03/03/2025", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    search(c.from, c.to, c.text);
    EXPECT_EQ(result(), c.rows);
  }
  // The count stands right-aligned in four characters.
  search("01/01/2025", "03/03/2025", "");
  auto a = open("PRN635", "PRN6351");
  ASSERT_TRUE(a->goTop().ok());
  EXPECT_EQ(a->field("Descript2")->text().substr(0, 19), "   3 news within : ");
}

TEST_F(NewsSearchTest, OneStockAndCancelKeepsTheLastResult) {
  search("01/01/2025", "03/03/2025", "", "700");
  ASSERT_EQ(result().size(), 1u);
  EXPECT_EQ(result()[0][0], "700");
  {
    kit::TestDriver driver;
    driver.script.type("sTreeFm", "");
    driver.script.act("esc");
    XSTM635();
    EXPECT_EQ(driver.script.shownScreens.size(), 1u);  // the form alone, no browser
  }
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Cannot empty !"}));
  EXPECT_EQ(result().size(), 1u);
}

TEST_F(NewsSearchTest, BrowserEditsTheMemoAndDeletesRows) {
  search("01/01/2025", "03/03/2025", "");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mcr");
  s.type("StCode", "9");  // not entered in modify
  s.type("DescMemo", "checked");
  s.act("wri");
  s.act("ecr");  // No
  s.act("anr");  // no Insert here
  s.act("esc");
  ui_->answerBoxes({2});
  ASSERT_TRUE(STM637EXE());
  auto got = result();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0],
            (std::vector<std::string>{"5", "3 news within : 01/01/2025 - 03/03/2025", "checked"}));
  s.act("ecr");  // Yes
  s.act("esc");
  ui_->answerBoxes({1});
  ASSERT_TRUE(STM637EXE());
  got = result();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][0], "700");
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"StCode:1"}));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Confirm RECORD deletion !", "Confirm RECORD deletion !"}));
  EXPECT_EQ(xbase::Workspace::active().find("PRN635"), nullptr);
}

// Alt+Down in the text field opens the pop-up entry, which offers the field's text trimmed;
// Enter puts the text typed there into the field.
TEST_F(NewsSearchTest, PopUpEntryOfTheSearchText) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sTreeFm", "01/02/2025");
  s.type("sTreeTo", "03/03/2025");
  s.type("sStCode", "0");  // the focus moves on to the search text
  s.act("Ada");
  s.act("wri");
  s.act("esc");
  ui_->answerInputs({"warning"});
  XSTM635();
  ASSERT_EQ(ui_->inputs.size(), 1u);
  EXPECT_EQ(ui_->inputs[0].title, "Please Input");
  EXPECT_EQ(ui_->inputs[0].value, "");
  auto got = result();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][2],
            "00005 warning->10/02/2025>>Profit warning\r\n" + std::string(34, '*') + "\r\n");
}

// The pop-up takes more than the field's 30 bytes: the text is cut before a Chinese character
// whose second byte would fall outside, not between its bytes.
TEST_F(NewsSearchTest, PopUpTextCutBeforeAChineseCharacter) {
  const std::string xs(29, 'x');
  addNews(700, day(2, 2), xs + "騰訊"_b5);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("sTreeFm", "01/02/2025");
  s.type("sTreeTo", "03/03/2025");
  s.type("sStCode", "0");
  s.act("Ada");
  s.act("wri");
  s.act("esc");
  ui_->answerInputs({xs + "騰訊"_b5});
  XSTM635();
  auto got = result();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0][2], "00700 " + xs + "->02/02/2025>>" + xs + "騰訊"_b5 + "\r\n" +
                           std::string(34, '*') + "\r\n");
}

// Each search writes a stock's memo once and empties the memo file with the table: the same
// search again leaves the memo file no larger.
TEST_F(NewsSearchTest, RepeatedSearchesKeepTheMemoFileSmall) {
  const std::string item(300, 'n');
  for (int i = 0; i < 200; ++i) {
    addNews(5, day(1, 1).addDays(i % 60), item);
  }
  search("01/01/2025", "03/03/2025", "N");
  ASSERT_EQ(result().size(), 1u);
  const auto once = std::filesystem::file_size(dir_.file("PRN635.DBT"));
  // One memo of 202 entries of some 360 bytes, not one memo per item.
  EXPECT_LT(once, 80'000u);
  search("01/01/2025", "03/03/2025", "N");
  EXPECT_LE(std::filesystem::file_size(dir_.file("PRN635.DBT")), once);
  const std::string memo = result().at(0).at(2);
  EXPECT_EQ(std::count(memo.begin(), memo.end(), '*'), 34 * 202);
}

}  // namespace
}  // namespace tables
