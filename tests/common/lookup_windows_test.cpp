/*
 * Tests the stock, monitor-level and stock-type look-up windows on the rows LookupFixture seeds.
 * It covers their headings and first page, the window's menu and shape, how accept and escape
 * leave the caller's table, a nested open, a missing table, both languages, and opening through
 * kit::DDWIN. Each test queues the window's actions on a kit::TestDriver, whose snapshots record
 * the rows each window first showed. The action that closed the window is read back from
 * kit::Context::current().Act.
 */
#include "common/lookup_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/lookup_fixture.h"
#include "platform/kit/table_window.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/window.h"
#include "platform/kit/window_host.h"

namespace common {
namespace {

using LookupWindowsTest = LookupFixture;

std::string rtrim(std::string text) {
  // Only trailing spaces go. On an all-blank text, find_last_not_of gives npos, and npos + 1 wraps
  // to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> headings(const kit::Window& w) {
  std::vector<std::string> out;
  for (const kit::Column& c : w.columns) {
    out.push_back(c.heading);
  }
  return out;
}

// The cells of the rows a window showed first, right-trimmed.
std::vector<std::vector<std::string>> firstPage(const kit::Script& script) {
  std::vector<std::vector<std::string>> out;
  // front() is the first window shown, so the caller must have opened one before reading the page.
  for (const kit::Browse::Row& row : script.snapshots.front().rows) {
    std::vector<std::string> cells;
    for (const std::string& cell : row.cells) {
      cells.push_back(rtrim(cell));
    }
    out.push_back(cells);
  }
  return out;
}

TEST_F(LookupWindowsTest, EachWindowListsItsTableInOrderOne) {
  struct Case {
    const char* name;
    std::function<LookupWindow&()> window;
    std::function<bool()> open;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> firstRows;
  };
  // Order 1 sorts the stocks by code 1, 5, 700, although they were added as 700, 1, 5, and it puts
  // EQU before WAR. A stock with no announce date shows "  /  /", level 0 shows a blank, and the
  // monitor-level and stock-type windows have blank headings.
  const std::vector<Case> cases = {
      {"stock",
       STMWIN,
       [] { return STMWINEXE(1); },
       {"Code", "English", "Chinese", "Monitor Level", "Int. Announce"},
       {{"       1", "ALPHA HOLDINGS", "甲控股"_b5, "", "  /  /"},
        {"       5", "BETA BANK", "乙銀行"_b5, "9", "01/08/2024"},
        {"     700", "GAMMA TECH", "丙科技"_b5, "5", "20/08/2024"}}},
      {"monitor level",
       MONWIN,
       [] { return MONWINEXE(1); },
       {"", ""},
       {{"  Low", "     0"}, {"   |", "     1"}, {"   |", "     2"}}},
      {"stock type",
       STTWIN,
       [] { return STTWINEXE(1); },
       {"", "", ""},
       {{"EQU", "Equity", "股本"_b5}, {"WAR", "Warrant", "認股證"_b5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::TestDriver driver(3);
    // One queued escape, so each window closes right after showing its first page.
    driver.script.act("esc");
    ASSERT_TRUE(c.open());
    EXPECT_EQ(headings(*c.window().oWin), c.headings);
    EXPECT_EQ(firstPage(driver.script), c.firstRows);
    EXPECT_EQ(driver.script.snapshots.front().currentRow, 0);
    // The window opened its table itself, so it closed it again.
    EXPECT_EQ(xbase::Workspace::active().find(c.window().table()), nullptr);
    // The escape that closed the window reaches the caller through the context's Act.
    EXPECT_EQ(kit::Context::current().Act, "esc");
  }
}

TEST_F(LookupWindowsTest, WindowIsAListWithoutMenuBarAcceptAndExit) {
  kit::TestDriver driver;
  driver.script.act("esc");
  ASSERT_TRUE(STTWINEXE());
  const kit::Window& w = *STTWIN().oWin;
  EXPECT_EQ(w.type, kit::WindowType::kList);
  EXPECT_TRUE(w.W_MENUHIDDEN);
  EXPECT_EQ(w.W_TITLE, "");
  EXPECT_EQ(w.rect.top, 4);
  EXPECT_EQ(w.rect.right, 75);
  // Three entries: the File prompt, accept with action "ret", and exit with action "esc".
  ASSERT_EQ(w.W_MENUARRAY.size(), 3u);
  EXPECT_EQ(w.W_MENUARRAY[0].prompt, "^File");
  EXPECT_EQ(w.W_MENUARRAY[1].action, "ret");
  EXPECT_EQ(w.W_MENUARRAY[1].prompt, "Accept selection");
  EXPECT_EQ(w.W_MENUARRAY[1].id, "0150000469");
  EXPECT_EQ(w.W_MENUARRAY[2].action, "esc");
  EXPECT_EQ(w.W_MENUARRAY[2].prompt, "Exit");
}

TEST_F(LookupWindowsTest, AcceptLeavesTheCallersTableOnTheRowInItsOwnOrder) {
  // The caller holds STMAST in its name order, standing on a stock it sought in code order.
  xbase::WorkArea* stmast = hold("StMast", 2);
  // Seeks stock 700 in code order and then goes back to name order, so the record is 700 while the
  // area's order is 2.
  ASSERT_TRUE(stmast->setOrder(1).ok());
  ASSERT_TRUE(stmast->seek("  700").ok());
  ASSERT_TRUE(stmast->setOrder(2).ok());
  kit::TestDriver driver(3);
  driver.script.act("ret");
  ASSERT_TRUE(STMWINEXE(1));
  // The window started on that stock, in code order.
  const kit::WindowSnapshot& shown = driver.script.snapshots.front();
  // Row 2 of the code-order list is stock 700, after 1 and 5, so the window started on the
  // caller's current record.
  ASSERT_EQ(shown.currentRow, 2);
  EXPECT_EQ(rtrim(shown.rows[2].cells[1]), "GAMMA TECH");
  EXPECT_EQ(kit::Context::current().Act, "ret");
  // After accept, the caller's area stands on the chosen stock and is back in its own order 2.
  EXPECT_EQ(code(stmast), 700);
  EXPECT_EQ(stmast->order(), 2);
  EXPECT_EQ(xbase::Workspace::active().find("StMast"), stmast);  // still open
}

TEST_F(LookupWindowsTest, EscapeLeavesTheRowTooAndTellsTheCaller) {
  xbase::WorkArea* monlev = hold("MonLev", 0);
  ASSERT_TRUE(monlev->seek("4").ok());
  ASSERT_TRUE(monlev->setOrder(0).ok());
  kit::TestDriver driver;
  driver.script.act("esc");
  ASSERT_TRUE(MONWINEXE(1));
  EXPECT_EQ(kit::Context::current().Act, "esc");
  // Escape leaves the caller's record and order exactly as they were.
  EXPECT_EQ(monlev->field("Suggest")->number(), 4);
  EXPECT_EQ(monlev->order(), 0);
}

TEST_F(LookupWindowsTest, OutOfRangeRowStartsAtTheTop) {
  // Past the last row (a field look-up that found nothing): the window starts on the first row.
  xbase::WorkArea* sttype = hold("StType", 1);
  // Going to recCount() + 1 puts the area past the last record, where eof() is true.
  ASSERT_TRUE(sttype->goTo(sttype->recCount().value() + 1).ok());
  ASSERT_TRUE(sttype->eof());
  kit::TestDriver driver;
  driver.script.act("ret");
  ASSERT_TRUE(STTWINEXE(1));
  EXPECT_EQ(driver.script.snapshots.front().currentRow, 0);
  // Accepting on the first row moved the caller's area onto EQU, the first row in order 1.
  EXPECT_EQ(rtrim(sttype->field("TypeCode")->text()), "EQU");
}

// A window host that, while the look-up runs, opens the same look-up again.
class NestingHost : public kit::WindowHost {
 public:
  explicit NestingHost(std::function<bool()> reopen) : reopen_(std::move(reopen)) {}
  void show() override {}
  void refresh() override {}
  // Only the first wait runs the nested open and stores its result. Every wait then answers "esc",
  // so the outer window closes.
  std::string waitAction() override {
    if (!nestedResult_.has_value()) {
      nestedResult_ = reopen_();
    }
    return "esc";
  }
  bool edit(kit::FormEdit&) override { return false; }
  void end() override {}

  // Static, so the test can read the nested result without holding the host the factory made.
  static std::optional<bool> nestedResult_;

 private:
  std::function<bool()> reopen_;
};
std::optional<bool> NestingHost::nestedResult_;

TEST_F(LookupWindowsTest, SecondOpenWhileOpenDoesNothing) {
  int hostsMade = 0;
  // Reset here, because the static keeps its value from one test to the next.
  NestingHost::nestedResult_.reset();
  // setHostFactory returns the factory it replaces, which is put back as soon as the outer open
  // returns.
  kit::HostFactory previous = kit::setHostFactory([&hostsMade](kit::Window&) {
    ++hostsMade;
    return std::make_unique<NestingHost>([] { return STMWINEXE(1); });
  });
  bool outer = STMWINEXE(1);
  kit::setHostFactory(std::move(previous));
  EXPECT_TRUE(outer);
  ASSERT_TRUE(NestingHost::nestedResult_.has_value());
  // The nested open returned false and made no second host. After the outer window closed, the
  // open count is back to 0.
  EXPECT_FALSE(*NestingHost::nestedResult_);
  EXPECT_EQ(hostsMade, 1);  // the nested open configured no window
  EXPECT_EQ(STMWIN().openCount, 0);
  // The next open works again.
  kit::TestDriver driver;
  driver.script.act("esc");
  EXPECT_TRUE(STMWINEXE(1));
}

TEST_F(LookupWindowsTest, MissingTableShowsNothingAndReturnsFalse) {
  // Without MONLEV.DBF the table cannot open, so the window fails before any screen is shown.
  std::filesystem::remove(dir_.file("MONLEV.DBF"));
  kit::TestDriver driver;
  EXPECT_FALSE(MONWINEXE(1));
  EXPECT_TRUE(driver.script.shownScreens.empty());
  ASSERT_EQ(ui_->boxes.size(), 1u);
  // The failure is reported in a single error box.
  EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
  EXPECT_EQ(MONWIN().openCount, 0);
}

TEST_F(LookupWindowsTest, LevelTextsInBothLanguages) {
  // The stock look-up shows a blank for a stock without a level; the monitor-level look-up
  // labels 0 low, 9 high and the others with a bar, eight bytes wide in both languages.
  struct Case {
    const char* lang;
    std::vector<std::string> stockHeadings;
    std::string low;
    std::string high;
  };
  const Case cases[] = {
      {"ENG",
       {"Code", "English", "Chinese", "Monitor Level", "Int. Announce"},
       "  Low   ",
       "  High  "},
      {"CHI",
       {"編號"_b5, "英文"_b5, "中文"_b5, "監察級別"_b5, "中期業績公佈"_b5},
       "  低    "_b5,
       "  高    "_b5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    app().pSysLang = c.lang;
    kit::TestDriver driver(10);
    // Two escapes, one for each window, used in the order the windows open.
    driver.script.act("esc");
    driver.script.act("esc");
    ASSERT_TRUE(STMWINEXE(1));
    ASSERT_TRUE(MONWINEXE(1));
    EXPECT_EQ(headings(*STMWIN().oWin), c.stockHeadings);
    EXPECT_EQ(STMWIN().oWin->W_MENUARRAY[1].prompt,
              c.lang == std::string("ENG") ? "Accept" : "接受"_b5);
    const auto& stocks = driver.script.snapshots.front().rows;
    ASSERT_EQ(stocks.size(), 3u);
    // Level 0 shows as blanks filling the column's fifteen-character width.
    EXPECT_EQ(stocks[0].cells[3], std::string(15, ' '));  // level 0
    EXPECT_EQ(rtrim(stocks[1].cells[3]), "9");
    // back() is the monitor-level window, opened second, which lists the ten levels 0 through 9.
    const auto& levels = driver.script.snapshots.back().rows;
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels[0].cells[0], c.low);
    // The bar label of the middle levels is the same in both languages.
    EXPECT_EQ(levels[5].cells[0], "   |    ");
    EXPECT_EQ(levels[9].cells[0], c.high);
  }
}

TEST_F(LookupWindowsTest, TableWindowOpensTheLookUpTheDictionaryNames) {
  // Registers the look-ups so that DDWIN opens the program's window for an alias and order the
  // dictionary names.
  registerLookupWindows();
  struct Case {
    const char* alias;
    int order;
    size_t columns;  // 5: the stock look-up, 3: the stock-type look-up, 12: the kit's own list
  };
  // StMast and StType in order 1 get the program's look-ups, while StMast in order 2 falls to the
  // kit's own list.
  const Case cases[] = {{"StMast", 1, 5}, {"StType", 1, 3}, {"StMast", 2, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alias) + std::to_string(c.order));
    kit::OpenStack stack;
    ASSERT_TRUE(kit::DFUSE(c.alias, c.order, stack));
    kit::TestDriver driver;
    driver.script.act("esc");
    kit::DDWIN(c.alias);
    ASSERT_FALSE(driver.script.snapshots.empty());
    ASSERT_FALSE(driver.script.snapshots.front().rows.empty());
    EXPECT_EQ(driver.script.snapshots.front().rows[0].cells.size(), c.columns);
    // Closes what DFUSE opened on this case's stack, so the next case opens its table afresh.
    kit::DFCLOSE(stack);
  }
}

}  // namespace
}  // namespace common
