/*
 * Checks the stock-name search XSTM638 against current names in STMAST and former names in B4NAME,
 * reading what it leaves in PRN639. Each test queues answers for the name question through ui_ and
 * scripts the browser that follows through a TestDriver. The chart hook set in SetUp takes the
 * place of the chart window and records the code, code list and position it would be handed. Stock
 * 1 has one current and two former names, so one code can give several rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/test_driver.h"
#include "tables/stm638.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

// Names as imports store them, in mixed case; stock 1 has two former names.
class NameSearchTest : public TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    addName("STMAST", 1, "CK Hutchison", "長和"_b5, day(18, 3, 2015));
    addName("STMAST", 5, "HSBC Holdings", "匯豐控股"_b5, day(1, 1, 1990));
    addName("STMAST", 11, "Hang Seng Bank", "恒生銀行"_b5, day(1, 1, 1990));
    addName("STMAST", 700, "Tencent", "騰訊控股"_b5, day(16, 6, 2004));
    addName("B4NAME", 1, "Cheung Kong", "長江實業"_b5, day(1, 1, 1980));
    addName("B4NAME", 1, "CKH Holdings", "長和控股"_b5, day(1, 1, 2015));
    // Records what the chart would get and then clears the shared list and position, so a later
    // chart call starts from an empty list.
    common::chartWindowHook() = [this](const std::string& code) {
      charts.push_back({code, common::app().p500CodeAry, common::app().p500CodePos});
      common::app().p500CodeAry.clear();
      common::app().p500CodePos = 0;
    };
  }
  void TearDown() override {
    // The hook captures this fixture, so it is cleared before the fixture goes away.
    common::chartWindowHook() = {};
    TablesFixture::TearDown();
  }
  void addName(const char* table, int code, const char* english, const std::string& chinese,
               xbase::Date start) {
    add(table,
        {{"StCode", code}, {"StEngName", english}, {"StChiName", chinese}, {"NameStart", start}});
  }
  // PRN639 in code and name-start order: code, name start, English name, description.
  std::vector<std::string> found() {
    std::vector<std::string> out;
    for (const auto& r : rows("PRN639", "PRN6391")) {
      // The description is joined with " / " only when it is not empty; e.g. code 1, start
      // 20150101, "CKH Holdings", "Old Name" gives "1 20150101 CKH Holdings / Old Name".
      out.push_back(r[0] + " " + r[3] + " " + r[2] + (r[4].empty() ? "" : " / " + r[4]));
    }
    return out;
  }
  struct Chart {
    std::string code;
    std::vector<std::string> list;
    int position;
  };
  std::vector<Chart> charts;
};

TEST_F(NameSearchTest, CurrentAndFormerNamesInEitherLanguage) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"SmallLettersFindAMixedCaseName",
       " holdings ",
       {"1 20150101 CKH Holdings / Old Name", "5 19900101 HSBC Holdings"}},
      {"ChineseFindsCurrentAndFormerNames",
       "控股"_b5,
       {"1 20150101 CKH Holdings / Old Name", "5 19900101 HSBC Holdings", "700 20040616 Tencent"}},
      {"BothNamesOfARecordGiveOneRow",
       "ck",
       {"1 20150101 CKH Holdings / Old Name", "1 20150318 CK Hutchison"}},
      {"InnerBlanksMustMatch", "g k", {"1 19800101 Cheung Kong / Old Name"}},
      {"NothingFound", "zz", {}},
  };
  // Each case gets a fresh driver: the text answers the first question, the browser is left with
  // Esc, and the nullopt answer leaves the question asked again after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::TestDriver driver;
    driver.script.act("esc");  // the browser
    ui_->answerInputs({c.text, std::nullopt});
    XSTM638();
    EXPECT_EQ(found(), c.rows);
  }
  // Each question after the first offered the text of the one before; the first a blank.
  ASSERT_GE(ui_->inputs.size(), 2u);
  EXPECT_EQ(ui_->inputs[0].value, " ");
  EXPECT_EQ(ui_->inputs[0].title, "Input Stock Name");
  EXPECT_EQ(ui_->inputs[0].maxLength, 36);
  // The second question offered " holdings " trimmed, so the typed text is stored without its
  // blanks.
  EXPECT_EQ(ui_->inputs[1].value, "holdings");
}

TEST_F(NameSearchTest, FormerNamesAreDescribedInTheLanguageOfTheSearch) {
  // With the language set to CHI, both the former-name description and the question title come out
  // in Chinese.
  common::app().pSysLang = "CHI";
  kit::TestDriver driver;
  driver.script.act("esc");
  ui_->answerInputs({"Cheung", std::nullopt});
  XSTM638();
  EXPECT_EQ(found(), (std::vector<std::string>{"1 19800101 Cheung Kong / " + "舊名稱"_b5}));
  EXPECT_EQ(ui_->inputs[0].title, "輸入股票名稱"_b5);
}

TEST_F(NameSearchTest, ChartGetsTheListAndDeleteAsksFirst) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("new");  // on the first row: stock 1, whose three names all hold "k"
  s.act("ecr");  // No
  s.act("ecr");  // Yes: the first row goes
  s.act("esc");
  ui_->answerInputs({"k", std::nullopt});
  // The first deletion question is answered 2 (No) and the second 1 (Yes).
  ui_->answerBoxes({2, 1});
  XSTM638();
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0].code, "    1");
  // The chart opened before the deletion, so its list still has one five-character code for each
  // of the four rows: three names of stock 1 and Hang Seng Bank, which also holds "k".
  EXPECT_EQ(charts[0].list, (std::vector<std::string>{"    1", "    1", "    1", "   11"}));
  EXPECT_EQ(charts[0].position, 3);
  EXPECT_EQ(found(),
            (std::vector<std::string>{"1 20150101 CKH Holdings / Old Name",
                                      "1 20150318 CK Hutchison", "11 19900101 Hang Seng Bank"}));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Confirm RECORD deletion !", "Confirm RECORD deletion !"}));
}

TEST_F(NameSearchTest, EscAtTheFirstQuestionKeepsTheLastResult) {
  {
    kit::TestDriver driver;
    driver.script.act("esc");
    ui_->answerInputs({"tencent", std::nullopt});
    XSTM638();
  }
  kit::TestDriver driver;
  // A blank answer is not searched; the nullopt that follows leaves the question without opening
  // the browser, so PRN639 keeps the "tencent" result.
  ui_->answerInputs({"   ", std::nullopt});  // a blank text asks again
  XSTM638();
  EXPECT_TRUE(driver.script.shownScreens.empty());
  EXPECT_EQ(found(), (std::vector<std::string>{"700 20040616 Tencent"}));
}

}  // namespace
}  // namespace tables
