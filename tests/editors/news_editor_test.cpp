/*
 * Drives the news editor EDBDLYNEXE with a scripted TestDriver and checks what it refuses, which
 * boxes it shows and which DLYNEWS rows it leaves. The editor call consumes the script's typed
 * values and actions in the order they were queued. NewsFixture supplies the empty table, seeds
 * rows with addNews and reads them back in DLYNEWS1 order with news(). stock() stands in for the
 * caller's inherited stock code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/date_helpers.h"
#include "news_fixture.h"
#include "platform/kit/table_open.h"
#include "platform/kit/test_driver.h"

namespace editors {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class NewsEditorTest : public NewsFixture {};

// 08/03/2025 is a Saturday and 09/03/2025 a Sunday, so each is refused, as is the blank date. Only
// the fourth date, 03/03/2025, is taken.
TEST_F(NewsEditorTest, AddFromAStockStartsTodayAtTheTimeOfEntryAndRefusesWeekendsAndDuplicates) {
  addNews(5, "03/03/2025", "10:30", "Results");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.type("StCode", "9");  // never entered
  s.type("TxDate", "08/03/2025");
  s.type("TxDate", "09/03/2025");
  s.type("TxDate", "  /  /    ");
  s.type("TxDate", "03/03/2025");
  s.type("NewsSeq", "10:30");  // the row above has it
  s.type("NewsSeq", "11:45");
  s.type("NewsDesc", "  Interim  dividend\r\nHK$0.10  ");
  s.act("wri");
  // The new 11:45 row is listed before the seeded 10:30 one. Its text is stored exactly as typed,
  // with its spaces and line break.
  EXPECT_TRUE(EDBDLYNEXE("a", 0, {}, {}, {}, "r", stock(5)));
  // The form opened on today and the time of entry, with the stock of the caller shown.
  auto started =
      std::find_if(s.snapshots.begin(), s.snapshots.end(),
                   [](const kit::WindowSnapshot& w) { return w.control("StCode") == "    5"; });
  // The form is found by the stock it shows rather than by a fixed snapshot index. The code
  // appears right-aligned in five places.
  ASSERT_NE(started, s.snapshots.end());
  const kit::WindowSnapshot& first = *started;
  EXPECT_EQ(first.title, "News");
  EXPECT_EQ(first.control("StCode"), "    5");
  EXPECT_EQ(first.control("TxDate"), xbase::Date::today().toText());
  EXPECT_EQ(first.control("exp0019"), common::DOWSTR(xbase::Date::today()));
  EXPECT_TRUE(common::TIMEOK(first.control("NewsSeq")));
  EXPECT_NE(first.control("NewsSeq"), "     ");
  // Following the other editor tests, ":1" marks a field that cannot be entered and ":2" a value
  // refused on leaving the field.
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"StCode:1", "TxDate:2", "TxDate:2", "TxDate:2",
                                                  "NewsSeq:2"}));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Date cannot Saturday !", "Date cannot Sunday !",
                                                  "Date cannot empty !", "Record Duplicate !"}));
  EXPECT_EQ(news(),
            (Rows{{"5", "03/03/2025", "11:45", "  /  /    ", "  Interim  dividend\r\nHK$0.10  "},
                  {"5", "03/03/2025", "10:30", "  /  /    ", "Results"}}));
  // Returning from the editor leaves no DlyNews work area open.
  EXPECT_EQ(xbase::Workspace::active().find("DlyNews"), nullptr);
}

// Only TxDate and NewsSeq, the key fields, are refused. The earlier end date is kept, and the text
// written is the one but0013 stripped during the edit.
TEST_F(NewsEditorTest, ModifyKeepsTheKeyAndCutSpaceRemovesEveryBlankOfTheTypedText) {
  addNews(5, "03/03/2025", "10:30", "  stored  text  ");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("mod");
  s.type("TxDate", "04/03/2025");
  s.type("NewsSeq", "99:99");
  s.type("TxDateTo", "28/02/2025");  // may be earlier than the date
  s.type("NewsDesc", "  Profit  warning\r\nfor 2025  ");
  s.press("but0013");
  s.act("wri");
  // The second press, in view state, must not change the stored row, which already holds the
  // stripped text.
  s.press("but0013");  // in view: only what the memo shows
  s.act("esc");
  EXPECT_TRUE(EDBDLYNEXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TxDate:1", "NewsSeq:1"}));
  EXPECT_EQ(news(), (Rows{{"5", "03/03/2025", "10:30", "28/02/2025", "Profitwarning\r\nfor2025"}}));
}

// Two refusals come from the view's Insert and the stockless add. The third run has a stock but is
// cancelled, so the seeded row stays the only one.
TEST_F(NewsEditorTest, InsertWithoutAStockIsRefusedAndCancelledAddsNothing) {
  addNews(5, "03/03/2025", "10:30", "Results");
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("add");  // the view has no stock to add to
  s.act("esc");
  EXPECT_TRUE(EDBDLYNEXE());
  EXPECT_TRUE(EDBDLYNEXE("a"));
  s.type("TxDate", "04/03/2025");
  s.act("esc");
  EXPECT_TRUE(EDBDLYNEXE("a", 0, {}, {}, {}, "r", stock(5)));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"No stock for the news item !",
                                                  "No stock for the news item !"}));
  EXPECT_EQ(news().size(), 1u);
}

TEST_F(NewsEditorTest, ViewFromTheChartShowsTheItemOfTheKey) {
  addNews(5, "03/03/2025", "09:00", "first");
  addNews(5, "03/03/2025", "14:00", "second");
  addNews(5, "04/03/2025", "", "later");
  addNews(6, "03/03/2025", "09:00", "other stock");
  for (const char* seq : {"09:00", "14:00"}) {
    kit::TestDriver driver;
    driver.script.act("esc");
    std::string key = newsItemKey(5, xbase::Date::fromText("03/03/2025"), seq);
    // The key function makes the view open on the matching item, even though stock 5 has a second
    // item that day and stock 6 one at 09:00.
    EXPECT_TRUE(EDBDLYNEXE("i", 0, [key] { return key; }));
    const kit::WindowSnapshot& shown = driver.script.snapshots.back();
    EXPECT_EQ(shown.control("NewsSeq"), seq);
    EXPECT_EQ(shown.control("NewsDesc"), std::string(seq) == "09:00" ? "first" : "second");
    EXPECT_EQ(shown.control("exp0019"), "1");
  }
}

// The lock is taken through a second work area in the same test, so the editor's own area sees it
// as held elsewhere.
TEST_F(NewsEditorTest, DeleteAnswersFalseAndKeepsTheRowWhenItsLockIsHeldElsewhere) {
  addNews(5, "03/03/2025", "10:30", "Results");
  auto other = open("DLYNEWS", "DLYNEWS1");
  ASSERT_TRUE(other->goTop().ok());
  ASSERT_TRUE(other->lockRecord().ok());
  kit::OpenStack stack;
  ASSERT_TRUE(kit::DFUSE("DlyNews", 1, stack));
  ASSERT_TRUE(xbase::Workspace::active().find("DlyNews")->goTop().ok());
  EXPECT_FALSE(EDBDLYNDEL());
  EXPECT_EQ(news().size(), 1u);
  other->unlockAll();
  // The answers are queued for EDBDLYNDEL(true), which asks before deleting. A No answers false
  // and keeps the row; the following Yes deletes it.
  ui_->answerBoxes({2, 1});  // No, then Yes
  EXPECT_FALSE(EDBDLYNDEL(true));
  EXPECT_EQ(news().size(), 1u);
  EXPECT_TRUE(EDBDLYNDEL(true));
  EXPECT_TRUE(news().empty());
  kit::DFCLOSE(stack, true, false);
}

}  // namespace
}  // namespace editors
