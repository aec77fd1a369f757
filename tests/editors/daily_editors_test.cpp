#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editors/edbdetl.h"
#include "editors/edbsumy.h"
#include "editors/editors_fixture.h"
#include "other_copy.h"
#include "platform/kit/context.h"
#include "platform/kit/table_open.h"
#include "platform/kit/test_driver.h"
#include "texts/message_table1.h"

namespace editors {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class DailyEditorsTest : public EditorsFixture {
 protected:
  void addSummary(int code, xbase::Date day, double close) {
    auto a = open("DLYSUMY", "DLYSUMY1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("StCode2", common::STENCODE(code)).ok());
    ASSERT_TRUE(a->replace("TxDate", day).ok());
    ASSERT_TRUE(a->replace("DlyClo", close).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  void addDeal(int code, xbase::Date day, int seq) {
    auto a = open("DLYDETL", "DLYDETL1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("StCode2", common::STENCODE(code)).ok());
    ASSERT_TRUE(a->replace("TxDate", day).ok());
    ASSERT_TRUE(a->replace("Seq2", seq).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  static std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    return s;
  }
  const xbase::Date jan2_ = xbase::Date::fromYmd(2026, 1, 2);
};

// An add as the stock master opens it: the form starts on today's date with the stock's number
// shown, and the row is stored under the stock's scrambled code with the values typed.
TEST_F(DailyEditorsTest, SummaryAddStoresTheRowUnderTheCallersScrambledCode) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("TxDate", "02/01/2026");
  s.type("IsSuspend", "y");
  for (const auto& [field, value] :
       std::vector<std::pair<std::string, std::string>>{{"BidClo", "1.23"},
                                                        {"AskClo", "1.24"},
                                                        {"DlyLow", "1.2"},
                                                        {"DlyHigh", "1.3"},
                                                        {"DlyClo", "1.25"},
                                                        {"PreClo", "1.21"},
                                                        {"ShaTrade", "1000000"},
                                                        {"TurnOver", "1250000"}}) {
    s.type(field, value);
  }
  s.act("wri");
  EXPECT_TRUE(EDBSUMYEXE("a", stock(5)));
  EXPECT_TRUE(s.refusals.empty());
  ASSERT_GE(s.snapshots.size(), 2u);
  const kit::WindowSnapshot& first = s.snapshots[1];  // the form as the edit starts
  EXPECT_EQ(first.title, "Daily Summary");
  EXPECT_EQ(trimmed(first.control("exp0026")), "5");
  EXPECT_EQ(first.control("TxDate"), xbase::Date::today().toText());
  EXPECT_EQ(rows("DLYSUMY", "DLYSUMY1"),
            (Rows{{common::STENCODE(5), "20260102", "Y", "1.230", "1.240", "1.200", "1.300",
                   "1.250", "1.210", "1000000", "1250000"}}));
  EXPECT_EQ(xbase::Workspace::active().find("DlySumy"), nullptr);
}

// A modify keeps the stock and the day (neither can be entered) and writes the rest.
TEST_F(DailyEditorsTest, SummaryModifyKeepsTheKeyAndWritesTheValues) {
  addSummary(5, jan2_, 1.0);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("StCode2", "1234567");
  s.type("TxDate", "05/01/2026");
  s.type("DlyClo", "1.5");
  s.act("wri");
  EXPECT_TRUE(EDBSUMYEXE("m"));
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"StCode2:1", "TxDate:1"}));
  ASSERT_GE(s.snapshots.size(), 2u);
  EXPECT_EQ(trimmed(s.snapshots[1].control("exp0026")), "5");
  EXPECT_EQ(rows("DLYSUMY", "DLYSUMY1"),
            (Rows{{common::STENCODE(5), "20260102", "", "0.000", "0.000", "0.000", "0.000", "1.500",
                   "0.000", "0", "0"}}));
}

// Opened in view state the editor stays until Exit; its Modify and Delete (after the question)
// work on the current row, and an Insert with no stock from the caller is refused: the stock is
// never typed, so the row would belong to no stock.
TEST_F(DailyEditorsTest, SummaryViewStateRunsModifyDeleteAndRefusesInsertWithoutAStock) {
  addSummary(5, jan2_, 1.0);
  addSummary(6, jan2_, 2.0);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mod");
  s.type("PreClo", "0.9");
  s.act("wri");
  s.act("del");
  s.act("add");
  s.act("esc");
  ui_->answerBoxes({1});  // yes to the question
  EXPECT_TRUE(EDBSUMYEXE());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Confirm RECORD deletion !", "No stock for the row !"}));
  Rows kept;
  for (const auto& row : rows("DLYSUMY", "DLYSUMY1")) {
    kept.push_back({row[0], row[1], row[7], row[8]});
  }
  EXPECT_EQ(kept, (Rows{{common::STENCODE(6), "20260102", "2.000", ""}}));
}

// Insert without a stock from the caller, from the view and as an add of its own, is refused
// with the box in the language of the program; nothing is stored, in either editor.
TEST_F(DailyEditorsTest, InsertWithoutAStockIsRefusedInBothEditors) {
  addSummary(5, jan2_, 1.0);
  addDeal(5, jan2_, 1);
  const std::pair<const char*, std::function<bool(const std::string&)>> editors[] = {
      {"summary", [](const std::string& state) { return EDBSUMYEXE(state); }},
      {"detail", [](const std::string& state) { return EDBDETLEXE(state); }},
  };
  for (const auto& [name, open] : editors) {
    for (const char* lang : {"ENG", "CHI"}) {
      SCOPED_TRACE(std::string(name) + " " + lang);
      common::app().pSysLang = lang;
      ui_->boxes.clear();
      kit::TestDriver driver;
      kit::Script& s = driver.script;
      s.act("add");
      s.type("TxDate", "06/01/2026");
      s.act("esc");
      EXPECT_TRUE(open("i"));
      EXPECT_TRUE(open("a"));
      const std::string refusal =
          std::string(lang) == "ENG" ? "No stock for the row !" : "沒有股票, 不能新增記錄 !"_b5;
      EXPECT_EQ(boxTexts(), (std::vector<std::string>(2, refusal)));
    }
  }
  common::app().pSysLang = "ENG";
  EXPECT_EQ(rows("DLYSUMY", "DLYSUMY1").size(), 1u);
  EXPECT_EQ(rows("DLYDETL", "DLYDETL1").size(), 1u);
}

// A day the stock has already is refused with the duplicate message on leaving the date and on
// confirming; the same day of another stock and another day of the stock are taken.
TEST_F(DailyEditorsTest, SummaryRefusesADayTheStockHasAlready) {
  addSummary(5, jan2_, 1.0);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("TxDate", "02/01/2026");
  s.act("wri");
  s.type("TxDate", "03/01/2026");
  s.act("wri");
  EXPECT_TRUE(EDBSUMYEXE("a", stock(5)));
  s.type("TxDate", "02/01/2026");
  s.act("wri");
  EXPECT_TRUE(EDBSUMYEXE("a", stock(6)));
  EXPECT_EQ(s.refusals, (std::vector<std::string>(2, "TxDate:2")));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>(2, "Record Duplicate !")));
  std::vector<std::pair<std::string, std::string>> keys;
  for (const auto& row : rows("DLYSUMY", "DLYSUMY1")) {
    keys.emplace_back(row[0], row[1]);
  }
  std::vector<std::pair<std::string, std::string>> expected = {{common::STENCODE(5), "20260103"},
                                                               {common::STENCODE(5), "20260102"},
                                                               {common::STENCODE(6), "20260102"}};
  std::stable_sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
    return x.first < y.first;  // one stock's days stay newest first
  });
  EXPECT_EQ(keys, expected);
}

// A deal is added under the caller's stock; a sequence the stock's day has is refused; the mark
// and the type are stored in capitals.
TEST_F(DailyEditorsTest, DetailAddRefusesATakenSequenceAndStoresTheDeal) {
  addDeal(7, jan2_, 1);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("TxDate", "02/01/2026");
  s.type("Seq2", "1");
  s.type("Seq2", "2");
  s.type("ShaTrade", "1000");
  s.type("StPrice", "1.5");
  s.type("TurnOver", "1600");
  s.type("AmPm", "am");
  s.type("TxType", "c");
  s.act("wri");
  EXPECT_TRUE(EDBDETLEXE("a", stock(7)));
  ASSERT_GE(s.snapshots.size(), 2u);
  EXPECT_EQ(s.snapshots[1].title, "Daily Detail");
  EXPECT_EQ(trimmed(s.snapshots[1].control("exp0026")), "7");
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"Seq2:2"}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Record Duplicate !"}));
  EXPECT_EQ(rows("DLYDETL", "DLYDETL1"),
            (Rows{{common::STENCODE(7), "20260102", "1", "", "", "", "", ""},
                  {common::STENCODE(7), "20260102", "2", "1000", "1.500", "1600", "AM", "C"}}));
}

// A modify of a deal: the stock, the day and the sequence cannot be entered; saving writes the
// rest and cancelling writes nothing, and the kit's last action tells the caller which it was.
TEST_F(DailyEditorsTest, DetailModifyKeepsTheKeyAndTheLastActionTellsSaveFromCancel) {
  addDeal(7, jan2_, 3);
  for (const std::string ending : {"esc", "wri"}) {
    SCOPED_TRACE(ending);
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    for (const char* id : {"StCode2", "TxDate", "Seq2"}) {
      s.type(id, "1");
    }
    s.type("StPrice", "2.5");
    s.type("AmPm", "pm");
    s.act(ending);
    EXPECT_TRUE(EDBDETLEXE("m"));
    EXPECT_EQ(kit::Context::current().Act, ending);
    EXPECT_EQ(s.refusals, (std::vector<std::string>{"StCode2:1", "TxDate:1", "Seq2:1"}));
    const std::vector<std::string> written = {
        common::STENCODE(7), "20260102", "3", "0", "2.500", "0", "PM", ""};
    const std::vector<std::string> seeded = {
        common::STENCODE(7), "20260102", "3", "", "", "", "", ""};
    EXPECT_EQ(rows("DLYDETL", "DLYDETL1"), (Rows{ending == "wri" ? written : seeded}));
  }
}

// While another copy of the program holds the row's lock, an editor's delete deletes nothing and
// answers false; once the lock is free it deletes the row and answers true.
TEST_F(DailyEditorsTest, DeleteOfARowLockedElsewhereDeletesNothingAndAnswersFalse) {
  struct Case {
    std::string table;
    std::string alias;
    std::function<bool()> del;
  };
  addSummary(5, jan2_, 1.0);
  addDeal(5, jan2_, 1);
  for (const Case& c : {Case{"DLYSUMY", "DlySumy", [] { return EDBSUMYDEL(); }},
                        Case{"DLYDETL", "DlyDetl", [] { return EDBDETLDEL(); }}}) {
    SCOPED_TRACE(c.table);
    kit::OpenStack stack;
    ASSERT_TRUE(kit::DFUSE(c.table, 0, stack));
    {
      testing_support::OtherCopy other([&](testing_support::OtherCopy::Line& line) {
        auto a = open(c.table, c.table + "1");
        line.say(a->goTop().ok() && a->lockRecord().ok() ? 'y' : 'n');
        line.hear();
      });
      ASSERT_EQ(other.hear(), 'y');
      EXPECT_FALSE(c.del());
      EXPECT_EQ(rows(c.table, c.table + "1").size(), 1u);
      other.say();
    }
    EXPECT_TRUE(c.del());
    EXPECT_TRUE(rows(c.table, c.table + "1").empty());
    kit::DFCLOSE(stack);
  }
  EXPECT_EQ(boxTexts(), std::vector<std::string>(2, texts::DFSTDMSG(192) + " 1"));
}

}  // namespace
}  // namespace editors
