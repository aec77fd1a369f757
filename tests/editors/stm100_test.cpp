#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/chart_handover.h"
#include "editors/stock_master_fixture.h"
#include "other_copy.h"
#include "platform/kit/context.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/test_faults.h"
#include "shell/menu_entries.h"

namespace editors {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Texts = std::vector<std::string>;

class Stm100Test : public StockMasterFixture {
 protected:
  // The stocks' codes, English names, monitor levels, types and name starts, in code order.
  Rows stocks() {
    Rows out;
    for (const auto& row : rows("STMAST", "STMAST1")) {
      out.push_back({row[0], row[1], row[3], row[5], row[6]});
    }
    return out;
  }
  const xbase::Date today_ = xbase::Date::today();
};

// An add goes through every refusal of the field checks, each with its message, before the
// values that pass are stored; the window then shows the new stock.
TEST_F(Stm100Test, AddRefusesBadValuesWithTheirMessagesThenStoresTheStock) {
  addStock(5, "FIVE");
  // Each refused value is followed by one that passes: the focus stays in a refused field.
  struct Typed {
    const char* field;
    std::string value;
    std::string box;  // "" when the value passes
  };
  const std::string tomorrow = xbase::Date::fromJulian(today_.julian() + 1).toText();
  const std::vector<Typed> typed = {
      {"StCode", "0", "Cannot Empty !"},
      {"StCode", "-3", "Cannot Empty !"},
      {"StCode", "5", "Record Duplicate !"},
      {"StCode", "7", ""},
      {"StEngName", "SEVEN", ""},
      {"Suggest", "5", "Warning: //Suggest: (5)//does not exist !!"},  // not a level of MONLEV
      {"Suggest", "9", ""},
      {"TypeCode", "zz", "Warning: //TypeCode: (ZZ)//does not exist !!"},
      {"TypeCode", "abc", ""},
      {"NameStart", tomorrow, "Date too large !"},
      {"NameStart", "03/01/2026", "It is Saturday !"},  // warned, and taken
  };
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("add");
  Texts refusals;
  Texts boxes;
  for (const Typed& t : typed) {
    s.type(t.field, t.value);
    if (!t.box.empty()) {
      boxes.push_back(t.box);
    }
    if (!t.box.empty() && t.box != "It is Saturday !") {
      refusals.push_back(std::string(t.field) + ":2");
    }
  }
  boxes.push_back("It is Saturday !");  // again when the form is confirmed
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM100EXE());
  EXPECT_EQ(s.refusals, refusals);
  EXPECT_EQ(boxTexts(), boxes);
  EXPECT_EQ(stocks(), (Rows{{"5", "FIVE", "", "", ""}, {"7", "SEVEN", "9", "ABC", "20260103"}}));
  EXPECT_EQ(xbase::allTrim(s.last().control("StCode")), "7");
}

// A modify cannot enter the code, writes the other fields, and Esc in a second modify writes
// nothing; a monitor level of 0 and a blank type are taken.
TEST_F(Stm100Test, ModifyKeepsTheCodeAndEscWritesNothing) {
  addStock(5, "FIVE");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mod");
  s.type("StCode", "8");
  s.type("StEngName", "FIVE NEW");
  s.type("Suggest", "0");
  s.type("TypeCode", "");
  s.type("LotSize", "2000");
  s.act("wri");
  s.act("mod");
  s.type("StEngName", "LOST");
  s.act("esc");
  s.act("esc");
  EXPECT_TRUE(STM100EXE());
  EXPECT_EQ(s.refusals, (Texts{"StCode:1"}));
  Rows stored = rows("STMAST", "STMAST1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0], "5");
  EXPECT_EQ(stored[0][1], "FIVE NEW");
  EXPECT_EQ(stored[0][3], "0");
  EXPECT_EQ(stored[0][4], "2000");
  EXPECT_EQ(xbase::allTrim(s.last().control("StEngName")), "FIVE NEW");
}

// The lists show the rows of the stock shown, newest first, and follow it to the next stock;
// the change columns of the daily summary and the first deal of each day carry their colours.
TEST_F(Stm100Test, ListsFollowTheStockNewestFirstWithTheirColourRules) {
  addStock(5, "FIVE");
  addStock(7, "SEVEN");
  addNews(5, day(2026, 3, 2), "09:00", "early news");
  addNews(5, day(2026, 3, 5), "09:00", "later news");
  addNews(5, day(2026, 3, 5), "10:00", "latest news of a long day");
  addNews(7, day(2026, 3, 1), "09:00", "seven");
  addFormerName(5, day(2020, 1, 1), "OLD FIVE");
  addFormerName(5, day(2022, 1, 1), "MIDDLE FIVE");
  addSummary(5, day(2026, 1, 4), 1.0, 1.0);  // a Sunday, no change
  addSummary(5, day(2026, 1, 5), 1.2, 1.0);  // a Monday, up
  addSummary(5, day(2026, 1, 6), 0.9, 1.2);  // down
  addSummary(5, day(2026, 1, 10), 1.0, 0);   // a Saturday, no previous close
  addSummary(7, day(2026, 1, 7), 3.0, 3.0);
  addDeal(5, day(2026, 1, 5), 2);
  addDeal(5, day(2026, 1, 5), 1);
  addDeal(5, day(2026, 1, 6), 1);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  for (const char* act : {"Cpd", "Cpd", "skn", "Cpu", "Cpu"}) {
    s.act(act);
  }
  s.act("esc");
  EXPECT_TRUE(STM100EXE());

  // The last picture of each state the window went through: page and stock.
  std::vector<kit::WindowSnapshot> shown;
  for (const kit::WindowSnapshot& snap : s.snapshots) {
    // From the first record step on (the window is shown before it loads the stock).
    if (snap.title != "Tree Master" ||
        (shown.empty() && xbase::allTrim(snap.control("StCode")) != "5")) {
      continue;
    }
    if (!shown.empty() && shown.back().page == snap.page &&
        shown.back().control("StCode") == snap.control("StCode")) {
      shown.back() = snap;
    } else {
      shown.push_back(snap);
    }
  }
  ASSERT_EQ(shown.size(), 6u);
  auto column = [](const kit::WindowSnapshot& snap, const char* list, size_t col) {
    Texts cells;
    const kit::ListSnapshot* l = snap.list(list);
    EXPECT_NE(l, nullptr) << list;
    for (const auto& row : l ? l->rows : std::vector<kit::Browse::Row>{}) {
      cells.push_back(xbase::allTrim(row.cells.at(col)));
    }
    return cells;
  };
  const kit::WindowSnapshot& first = shown[0];
  EXPECT_EQ(first.page, 1);
  EXPECT_EQ(xbase::allTrim(first.control("StCode")), "5");
  EXPECT_EQ(column(first, "lsb0036", 3),
            (Texts{"latest news of a long day", "later news", "early news"}));
  EXPECT_EQ(column(first, "lsb0036", 1), (Texts{"10:00", "09:00", "09:00"}));
  EXPECT_EQ(column(first, "lsb0011", 1), (Texts{"MIDDLE FIVE", "OLD FIVE"}));
  EXPECT_EQ(first.list("lsb0030"), nullptr);  // the daily lists stand on their own pages

  const kit::WindowSnapshot& summary = shown[1];
  EXPECT_EQ(summary.page, 2);
  EXPECT_EQ(column(summary, "lsb0030", 0),
            (Texts{"10/01/2026(6)", "06/01/2026(2)", "05/01/2026(1)", "04/01/2026(0)"}));
  EXPECT_EQ(summary.list("lsb0036"), nullptr);
  const std::optional<kit::CellColours> blue = kit::CellColours{kit::kColourBlue, 0};
  const std::optional<kit::CellColours> red = kit::CellColours{kit::kColourRed, 0};
  const std::optional<kit::CellColours> green = kit::CellColours{kit::kColourGreen, 0};
  const std::optional<kit::CellColours> pink = kit::CellColours{kit::kColourPink, 0};
  const std::vector<std::optional<kit::CellColours>> changes = {blue, red, blue, green};
  const std::vector<std::optional<kit::CellColours>> plain(4, std::nullopt);
  for (size_t col = 0; col < 12; ++col) {
    std::vector<std::optional<kit::CellColours>> seen;
    for (const auto& row : summary.list("lsb0030")->rows) {
      seen.push_back(row.colours.at(col));
    }
    // The Saturday row has no previous close: its change is its close, a rise.
    EXPECT_EQ(seen, col == 2 || col == 3 ? changes : plain) << "column " << col;
  }

  const kit::WindowSnapshot& deals = shown[2];
  EXPECT_EQ(deals.page, 3);
  EXPECT_EQ(column(deals, "lsb0031", 1), (Texts{"1", "1", "2"}));
  EXPECT_EQ(column(deals, "lsb0031", 0), (Texts{"06/01/2026", "05/01/2026", "05/01/2026"}));
  for (size_t col = 0; col < 7; ++col) {
    std::vector<std::optional<kit::CellColours>> seen;
    for (const auto& row : deals.list("lsb0031")->rows) {
      seen.push_back(row.colours.at(col));
    }
    const bool ruled = col >= 1 && col <= 3;
    EXPECT_EQ(seen, (ruled ? std::vector<std::optional<kit::CellColours>>{pink, pink, std::nullopt}
                           : std::vector<std::optional<kit::CellColours>>(3, std::nullopt)))
        << "column " << col;
  }

  EXPECT_EQ(xbase::allTrim(shown[3].control("StCode")), "7");
  EXPECT_TRUE(column(shown[3], "lsb0031", 0).empty());
  EXPECT_EQ(column(shown[4], "lsb0030", 0), (Texts{"07/01/2026(3)"}));
  EXPECT_EQ(column(shown[5], "lsb0036", 3), (Texts{"seven"}));
  EXPECT_TRUE(column(shown[5], "lsb0011", 1).empty());
}

// Insert on the daily summary list opens the summary editor with the stock's scrambled code;
// the stored row shows in the list under the cursor. Modify and Delete on the empty deal list
// give their messages.
TEST_F(Stm100Test, SummaryListInsertStoresTheRowUnderTheScrambledCodeAndShowsIt) {
  addStock(5, "FIVE");
  addStock(7, "SEVEN");
  addSummary(5, day(2026, 1, 5), 1.0, 1.0);
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("Cpd");
  s.inList("lsb0030");
  s.act("anr");
  s.type("TxDate", "06/01/2026");
  s.type("DlyClo", "1.5");
  s.type("PreClo", "1");
  s.act("wri");
  s.act("Cpd");
  s.act("mcr");
  s.act("ecr");
  s.act("esc");
  EXPECT_TRUE(STM100EXE());
  EXPECT_TRUE(s.refusals.empty()) << s.refusals.front();
  Rows summary;
  for (const auto& row : rows("DLYSUMY", "DLYSUMY1")) {
    summary.push_back({row[0], row[1], row[7], row[8]});
  }
  EXPECT_EQ(summary, (Rows{{common::STENCODE(5), "20260106", "1.500", "1.000"},
                           {common::STENCODE(5), "20260105", "1.000", "1.000"}}));
  EXPECT_EQ(listColumn(s, "lsb0030", 0, 2), (Texts{"06/01/2026(2)", "05/01/2026(1)"}));
  const kit::ListSnapshot* list = nullptr;
  for (auto it = s.snapshots.rbegin(); it != s.snapshots.rend() && list == nullptr; ++it) {
    if (it->title == "Tree Master" && it->page == 2) {
      list = it->list("lsb0030");
    }
  }
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->currentRow, 0);  // the new row
  EXPECT_EQ(boxTexts(), (Texts{"No records to modify !", "No records to delete !"}));
}

// Delete asks its warning and the delete question; No to either deletes nothing; Yes to both
// deletes the stock with its rows in every table, and the window goes to the next stock (to the
// one before after the last).
TEST_F(Stm100Test, DeleteRunsTheCascadeAfterBothQuestions) {
  for (int code : {5, 7, 9}) {
    addStock(code, "STOCK " + std::to_string(code));
    addSummary(code, day(2026, 1, 5), 1.0, 1.0);
    addDeal(code, day(2026, 1, 5), 1);
    addNews(code, day(2026, 1, 5), "09:00", "news");
    addFormerName(code, day(2020, 1, 1), "OLD");
  }
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("skn");  // stock 7
  s.act("del");
  s.act("del");
  s.act("del");
  s.act("esc");
  ui_->answerBoxes({2, 1, 2, 1, 1});  // No; Yes then No; Yes and Yes
  EXPECT_TRUE(STM100EXE());
  EXPECT_EQ(boxTexts(),
            (Texts{"Warning:This record and all sub-records will be deleted, continue ?",
                   "Warning:This record and all sub-records will be deleted, continue ?",
                   "Confirm RECORD deletion !",
                   "Warning:This record and all sub-records will be deleted, continue ?",
                   "Confirm RECORD deletion !"}));
  EXPECT_EQ(stocks(), (Rows{{"5", "STOCK 5", "", "", ""}, {"9", "STOCK 9", "", "", ""}}));
  for (const auto& [table, index] : std::vector<std::pair<std::string, std::string>>{
           {"DLYSUMY", "DLYSUMY1"}, {"DLYDETL", "DLYDETL1"}}) {
    Texts codes;
    for (const auto& row : rows(table, index)) {
      codes.push_back(row[0]);
    }
    Texts expected = {common::STENCODE(5), common::STENCODE(9)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(codes, expected) << table;
  }
  for (const auto& [table, index] : std::vector<std::pair<std::string, std::string>>{
           {"DLYNEWS", "DLYNEWS1"}, {"B4NAME", "B4NAME1"}}) {
    Texts codes;
    for (const auto& row : rows(table, index)) {
      codes.push_back(row[0]);
    }
    EXPECT_EQ(codes, (Texts{"5", "9"})) << table;
  }
  EXPECT_EQ(xbase::allTrim(s.last().control("StCode")), "9");
}

TEST_F(Stm100Test, DeletingTheLastStockShowsTheOneBefore) {
  addStock(5, "FIVE");
  addStock(7, "SEVEN");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("skn");
  s.act("del");
  s.act("esc");
  ui_->answerBoxes({1, 1});
  EXPECT_TRUE(STM100EXE());
  EXPECT_EQ(stocks(), (Rows{{"5", "FIVE", "", "", ""}}));
  EXPECT_EQ(xbase::allTrim(s.last().control("StCode")), "5");
}

// "Add Name to Before" when the former-name table refuses the row: no blank or part row, the
// refusal told, no success claimed; the next try adds it.
TEST_F(Stm100Test, ARefusedFormerNameLeavesNoRow) {
  addStock(5, "FIVE", "02/03/2021");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  const std::string addName = kit::menuChoiceAction("1D");
  s.act(addName);
  s.act(addName);
  s.act("esc");
  ui_->answerInputs({std::string("1"), std::string("1")});
  xbase::ScopedFault fault("B4NAME", xbase::FaultOp::kAppend);
  EXPECT_TRUE(STM100EXE());
  EXPECT_TRUE(fault.fired());
  ASSERT_EQ(boxTexts().size(), 2u);
  EXPECT_NE(boxTexts()[0].find("Cannot write to B4NAME"), std::string::npos) << boxTexts()[0];
  EXPECT_EQ(boxTexts()[1], "Add Success !");
  const auto names = rows("B4NAME", "B4NAME1");
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0][2], "FIVE");
}

// "Add Name to Before" copies the stock's name into its former names after the answer "1" only,
// once; the former-name list's Insert opens the former-name editor on the stock's code.
TEST_F(Stm100Test, FormerNamesAreAddedFromTheMenuAndThroughTheirEditor) {
  addStock(5, "FIVE", "02/03/2021");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  const std::string addName = kit::menuChoiceAction("1D");
  for (int i = 0; i < 3; ++i) {
    s.act(addName);
  }
  s.inList("lsb0011");
  s.act("anr");
  s.type("NameStart", "02/03/2021");  // the pair is taken: refused
  s.type("NameStart", "01/01/2019");
  s.type("StEngName", "FIRST FIVE");
  s.act("wri");
  s.act("esc");
  ui_->answerInputs({std::string("Y"), std::string("1"), std::string("1")});
  EXPECT_TRUE(STM100EXE());
  EXPECT_EQ(s.refusals, (Texts{"NameStart:2"}));
  EXPECT_EQ(boxTexts(), (Texts{"Add Success !", "Record already exist !", "Record Duplicate !"}));
  Rows names;
  for (const auto& row : rows("B4NAME", "B4NAME1")) {
    names.push_back({row[0], row[1], row[2]});
  }
  EXPECT_EQ(names, (Rows{{"5", "20210302", "FIVE"}, {"5", "20190101", "FIRST FIVE"}}));
  EXPECT_EQ(listColumn(s, "lsb0011", 1, 1), (Texts{"FIVE", "FIRST FIVE"}));
  EXPECT_EQ(rows("STMAST", "STMAST1").size(), 1u);
}

// "Chart" hands the stock's code to the chart window when one is installed; without one the
// item is greyed and its key does nothing. The window shows the same stock afterwards.
TEST_F(Stm100Test, ChartOpensOnTheStockShownWhenAChartIsInstalled) {
  addStock(5, "FIVE");
  addStock(7, "SEVEN");
  Texts opened;
  for (bool installed : {false, true}) {
    SCOPED_TRACE(installed);
    if (installed) {
      common::chartWindowHook() = [&opened](const std::string& code) { opened.push_back(code); };
    }
    kit::TestDriver driver;
    kit::Script& s = driver.script;
    s.act("skn");
    s.act("new");
    s.act("esc");
    EXPECT_TRUE(STM100EXE());
    EXPECT_EQ(xbase::allTrim(s.last().control("StCode")), "7");
    const kit::MenuItem* chart = STM100().oWin->menuItem("1F");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->currentState(), installed ? kit::kItemAvailable : kit::kItemUnavailable);
  }
  common::chartWindowHook() = nullptr;
  EXPECT_EQ(opened, (Texts{"    7"}));
}

// While another copy of the program holds the stock's row, no list action opens its editor.
TEST_F(Stm100Test, ListActionsOpenNoEditorWhileAnotherCopyHoldsTheStock) {
  addStock(5, "FIVE");
  addSummary(5, day(2026, 1, 5), 1.0, 1.0);
  testing_support::OtherCopy other([this](testing_support::OtherCopy::Line& line) {
    auto a = open("STMAST");
    EXPECT_TRUE(a->lockRecord(1).ok());
    line.say();
    line.hear();
  });
  other.hear();
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("Cpd");
  for (const char* act : {"anr", "mcr", "ecr"}) {
    s.act(act);
  }
  s.act("esc");
  EXPECT_TRUE(STM100EXE());
  other.say();
  // Only the lock refusals were shown: no editor, no question.
  for (const std::string& box : boxTexts()) {
    EXPECT_NE(box.find("lock"), std::string::npos) << box;
  }
  EXPECT_EQ(boxTexts().size(), 3u);
  EXPECT_EQ(rows("DLYSUMY", "DLYSUMY1").size(), 1u);
  for (const std::string& title : s.shownScreens) {
    EXPECT_EQ(title, "Tree Master");
  }
}

// The page actions turn the page during an add too; a field typed on another page shows its
// page again, and the add is stored.
TEST_F(Stm100Test, PagesTurnDuringAnAdd) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("add");
  s.type("StCode", "9");
  s.act("Cpd");
  s.act("Cpd");
  s.act("Cpd");  // there is no fourth page
  s.type("LotSize", "500");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM100EXE());
  EXPECT_TRUE(s.refusals.empty());
  std::vector<int> pages;
  for (const kit::WindowSnapshot& snap : s.snapshots) {
    if (snap.title == "Tree Master" && (pages.empty() || pages.back() != snap.page)) {
      pages.push_back(snap.page);
    }
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 1}));
  Rows stored = rows("STMAST", "STMAST1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][0], "9");
  EXPECT_EQ(stored[0][4], "500");
}

// Alt+Down in the Chinese name opens the pop-up entry; what is typed there is stored, cut to the
// field's width, and the fields left afterwards open no pop-up.
TEST_F(Stm100Test, AltDownInTheChineseNameTakesThePopUpEntry) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("add");
  s.type("StCode", "9");
  s.type("StEngName", "NINE");
  s.act("Ada");  // the focus is in the Chinese name
  s.type("Suggest", "1");
  s.act("wri");
  s.act("esc");
  const std::string name = "九號股票有限公司長名稱超過二十"_b5;
  ui_->answerInputs({name});
  EXPECT_TRUE(STM100EXE());
  EXPECT_TRUE(s.refusals.empty());
  ASSERT_EQ(ui_->inputs.size(), 1u);
  EXPECT_EQ(ui_->inputs[0].title, "Please Input");
  Rows stored = rows("STMAST", "STMAST1");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0][2], name.substr(0, 20));
  EXPECT_EQ(stored[0][3], "1");
}

// While another copy holds the stock's news locked, Delete deletes nothing (the cascade is all
// or nothing) and the window stays on the stock.
TEST_F(Stm100Test, DeleteDeletesNothingWhileAnotherCopyHoldsAChildTable) {
  addStock(5, "FIVE");
  addStock(7, "SEVEN");
  addSummary(7, day(2026, 1, 5), 1.0, 1.0);
  addNews(7, day(2026, 1, 5), "09:00", "news");
  testing_support::OtherCopy other([this](testing_support::OtherCopy::Line& line) {
    auto a = open("DLYNEWS");
    EXPECT_TRUE(a->lockFile().ok());
    line.say();
    line.hear();
  });
  other.hear();
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("skn");
  s.act("del");
  s.act("esc");
  ui_->answerBoxes({1, 1});
  EXPECT_TRUE(STM100EXE());
  other.say();
  EXPECT_EQ(stocks().size(), 2u);
  EXPECT_EQ(rows("DLYSUMY", "DLYSUMY1").size(), 1u);
  EXPECT_EQ(xbase::allTrim(s.last().control("StCode")), "7");
}

// A table that cannot be opened: no window, false, and what was opened is closed again.
TEST_F(Stm100Test, AMissingTableOpensNoWindow) {
  ASSERT_TRUE(std::filesystem::remove(dir_.file("DLYDETL.DBF")));
  kit::TestDriver driver;
  EXPECT_FALSE(STM100EXE());
  EXPECT_TRUE(driver.script.shownScreens.empty());
  for (const char* alias : {"StMast", "MonLev", "StType", "DlyNews", "B4Name", "DlySumy"}) {
    EXPECT_EQ(xbase::Workspace::active().find(alias), nullptr) << alias;
  }
}

// The main menu's "3.Tree Master" runs the stock master registered under its feature name.
TEST_F(Stm100Test, TheMainMenuEntryOpensTheStockMaster) {
  addStock(5, "FIVE");
  editors::registerScreens();
  const shell::MenuEntry* entry = nullptr;
  for (const shell::MenuEntry& e : shell::menuEntries()) {
    if (e.key == "3.Tree Master") {
      entry = &e;
    }
  }
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->code, "14");  // under "A.Tree"
  kit::TestDriver driver;
  driver.script.act("esc");
  EXPECT_TRUE(kit::ScreenRegistry::global().run(entry->feature, entry->arguments));
  EXPECT_EQ(driver.script.shownScreens, (Texts{"Tree Master"}));
  // Esc closed the tables the screen opened.
  EXPECT_EQ(xbase::Workspace::active().find("StMast"), nullptr);
}

}  // namespace
}  // namespace editors
