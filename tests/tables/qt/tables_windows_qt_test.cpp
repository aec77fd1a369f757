// The screens of the index and short-selling tables and of the searches in real (offscreen) Qt
// windows: the index browse driven with posted keys inside its nested loops, its frozen leading
// columns, and pictures of every screen in both languages.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/small_dialogs.h"
#include "platform/kit/qt/modal_window_helpers.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/report_painter.h"
#include "platform/kit/qt/shown_whole.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "tables/stm103.h"
#include "tables/stm105.h"
#include "tables/stm110.h"
#include "tables/stm112.h"
#include "tables/stm112f.h"
#include "tables/stm635.h"
#include "tables/stm637.h"
#include "tables/stm638.h"
#include "tables/tables_fixture.h"

namespace tables {
namespace {

using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postKey;
using testing_support::postText;

// Gives every screen something to show: one stock, two index days, one short-selling row, one news
// result and one name result, all with Qt windows switched on before any screen is built.
class TablesWindowsQtTest : public TablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TablesFixture::SetUp());
    kit::useQtWindows();
    // The pictures are saved here, so the folder must exist before any grab().save.
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    add("STMAST", {{"StCode", 5}, {"StEngName", "HSBC Holdings"}, {"StChiName", "匯豐控股"_b5}});
    // Day 4 carries turnover, shares and band percentages while day 5 has only the index figures,
    // so the browse shows filled and zero columns side by side.
    add("HSINDEX", {{"TxDate", day(4)},
                    {"DlyHsi", 22900.5},
                    {"PreHsi", 23000},
                    {"TurnOver", 98765432100.0},
                    {"ShaTrade", 12345678900.0},
                    {"Up01Pcn", 12},
                    {"Dn01Pcn", 30}});
    add("HSINDEX", {{"TxDate", day(5)}, {"DlyHsi", 23100}, {"PreHsi", 22900.5}});
    add("SHORTSL", {{"StCode", 5},
                    {"TxDate", day(5)},
                    {"ShortSha", 1000},
                    {"ShortTurn", 50000},
                    {"ShaTrade", 10000},
                    {"TurnOver", 1000000},
                    {"Percent", 5}});
    add("PRN635", {{"StCode", 5},
                   {"StEngName", "HSBC Holdings"},
                   {"StChiName", "匯豐控股"_b5},
                   {"Descript2", "   1 news within : 01/03/2025 - 05/03/2025"},
                   {"DescMemo", "00005 profit->05/03/2025>>Interim profit up\r\n"}});
    add("PRN639", {{"StCode", 5},
                   {"StEngName", "HSBC Holdings"},
                   {"StChiName", "匯豐控股"_b5},
                   {"NameStart", day(1, 1, 1990)},
                   {"Descript", " "}});
  }
  void TearDown() override {
    for (kit::GeneratedScreen* s : std::initializer_list<kit::GeneratedScreen*>{
             &STM103(), &STM103E(), &STM105(), &STM112F(), &STM637(), &STM637E(), &STM639()}) {
      // Each screen keeps its window between runs; resetting them makes the next test build fresh
      // windows for its own language and data.
      s->oWin.reset();
    }
    // Clears the host factory so later tests do not get Qt hosts.
    kit::setHostFactory({});
    TablesFixture::TearDown();
  }
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
  static QTableWidget* frozenTable(QWidget* w) {
    // Finds the browse's frozen-column table by object name; null while no browse window is open.
    return w->findChild<QTableWidget*>(QStringLiteral("kitFrozenColumns"));
  }
  // The listing's form done: once `inTolerance` holds, 5 typed and F10, the print menu left with
  // Esc; the listing runs through these steps.
  static void toleranceFiveAndRun(testing_support::UserSteps& keys,
                                  testing_support::UserSteps::Ready inTolerance) {
    keys.then("tolerance: 5, F10", std::move(inTolerance), [](QWidget* w) {
      postText(w, "5");
      postKey(w, Qt::Key_F10);
    });
    // The print menu is recognised by the form's tolerance field being gone.
    keys.then(
        "print menu: Esc",
        [](QWidget* w) { return w->findChild<QWidget*>("sTolerance") == nullptr; },
        [](QWidget* w) { postKey(w, Qt::Key_Escape); });
    // The steps are started before XSTM112, which blocks in its own event loops until the posted
    // keys finish it.
    keys.start();
    EXPECT_TRUE(XSTM112(false));
    // done() holds only if every step was reached and run.
    EXPECT_TRUE(keys.done());
  }
  // The editor's day, 06/03/2025 at 23200.50, is the newest of the table's three.
  void expectNewestDayStored() {
    // Rows come newest first: the fixture's two days plus the one the editor saved.
    auto days = rows("HSINDEX", "HSINDEX1");
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0][0], "20250306");
    EXPECT_EQ(days[0][1], "23200.50");
  }
  // The index editor waits with the focus in the field `id`.
  static bool typingIn(const char* id) {
    // With no window yet, or its innermost wait level finished, the editor is not waiting for
    // input.
    kit::WaitLevel* level = STM103E().oWin ? kit::WaitLevel::innermost(*STM103E().oWin) : nullptr;
    if (level == nullptr || level->finished()) {
      return false;
    }
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // The focus must be a line edit whose object name is the field id, as the editor's fields are.
    return focus != nullptr && focus->objectName() == QLatin1String(id);
  }
};

TEST_F(TablesWindowsQtTest, IndexBrowseInsertWithKeysAndFrozenColumns) {
  // setUi hands back the previous interface, which is put back once the steps are done.
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  std::vector<int> frozenShown;
  int scrollingShown = 0;
  QString refusal;
  QPointer<QWidget> box;
  // The browse is ready once its frozen table exists and the editor's date field does not hold the
  // focus.
  keys.then(
      "browse: Ins", [](QWidget* w) { return frozenTable(w) != nullptr && !typingIn("TxDate"); },
      [&](QWidget* w) {
        QTableWidget* frozen = frozenTable(w);
        for (int c = 0; c < frozen->columnCount(); ++c) {
          if (!frozen->isColumnHidden(c)) {
            frozenShown.push_back(c);
          }
        }
        for (QTableWidget* table : w->findChildren<QTableWidget*>()) {
          // The check on table in the loop condition skips the frozen table, so only the scrolling
          // side's visible columns are counted.
          for (int c = 0; table != frozen && c < table->columnCount(); ++c) {
            scrollingShown += table->isColumnHidden(c) ? 0 : 1;
          }
        }
        postKey(w, Qt::Key_Insert);
      });
  keys.then(
      "editor: a date the table has, Enter", [](QWidget*) { return typingIn("TxDate"); },
      [](QWidget* w) {
        postText(w, "05/03/2025");
        postKey(w, Qt::Key_Return);
      });
  // The box is kept in a QPointer, which turns null once the box is destroyed; the next step waits
  // for that.
  keys.then("duplicate box: Enter", isKitBox, [&](QWidget* w) {
    box = w;
    refusal = boxText(w);
    postKey(w, Qt::Key_Return);
  });
  keys.then(
      "editor: a new date, Enter", [&](QWidget*) { return box.isNull() && typingIn("TxDate"); },
      [](QWidget* w) {
        postText(w, "06/03/2025");
        postKey(w, Qt::Key_Return);
      });
  // After a valid date, Enter moves the focus on to the index field; F10 saves the day.
  keys.then(
      "editor: the index, F10", [](QWidget*) { return typingIn("DlyHsi"); },
      [](QWidget* w) {
        postText(w, "23200.5");
        postKey(w, Qt::Key_F10);
      });
  // Esc in the browse ends STM103EXE.
  keys.then(
      "browse: Esc", [](QWidget* w) { return frozenTable(w) != nullptr && !typingIn("TxDate"); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM103EXE());
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(refusal.toStdString(), "Record Duplicate !");
  // Four frozen columns on the left, twenty-four visible ones scrolling beside them.
  EXPECT_EQ(frozenShown, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(scrollingShown, 24);
  expectNewestDayStored();
}

// The index browse's headings ("Previous HSI", "v%<$0.1", ...) show whole in both languages; in
// its editor a click in the Turnover, empty while it is zero, edits it, and the typed turnover is
// stored with the new day.
TEST_F(TablesWindowsQtTest, IndexHeadingsWholeAndAnEmptyTurnoverTakesAClick) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  auto browsing = [](QWidget* w) { return frozenTable(w) != nullptr && !typingIn("TxDate"); };
  for (const char* lang : {"CHI", "ENG"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    // The window is dropped so it is built again with the headings of the language just set.
    STM103().oWin.reset();
    int tables = 0;
    testing_support::UserSteps keys(leaveWindows);
    keys.then("browse: look, Esc", browsing, [&](QWidget* w) {
      for (QTableWidget* table : w->findChildren<QTableWidget*>()) {
        // The footer table has no headings to check, so only the frozen and scrolling tables
        // count.
        if (table->objectName() != QStringLiteral("footer")) {
          testing_support::expectHeadingsWhole(table);
          ++tables;
        }
      }
      w->grab().save(
          QString::fromStdString(shot(std::string("hsi_index_headings_") + lang + ".png")));
      postKey(w, Qt::Key_Escape);
    });
    keys.start();
    EXPECT_TRUE(STM103EXE());
    EXPECT_TRUE(keys.done());
    EXPECT_EQ(tables, 2);
  }
  // The window is rebuilt once more for the editor part, now in English, the last language of the
  // loop.
  STM103().oWin.reset();
  testing_support::UserSteps keys(leaveWindows);
  keys.then("browse: Ins", browsing, [](QWidget* w) { postKey(w, Qt::Key_Insert); });
  keys.then(
      "editor: a new date, Enter", [](QWidget*) { return typingIn("TxDate"); },
      [](QWidget* w) {
        postText(w, "06/03/2025");
        postKey(w, Qt::Key_Return);
      });
  keys.then(
      "editor: the index, a click in the empty turnover",
      [](QWidget*) { return typingIn("DlyHsi"); },
      [](QWidget* w) {
        postText(w, "23200.5");
        auto* turnover = w->findChild<QLineEdit*>(QStringLiteral("TurnOver"));
        // A zero turnover shows as an empty field, which this step checks before clicking it.
        EXPECT_TRUE(turnover->displayText().trimmed().isEmpty());
        testing_support::postWindowClick(turnover);
      });
  keys.then(
      "editor: the turnover typed, F10", [](QWidget*) { return typingIn("TurnOver"); },
      [](QWidget* w) {
        postText(w, "4321");
        postKey(w, Qt::Key_F10);
      });
  keys.then("browse: Esc", browsing, [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM103EXE());
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  expectNewestDayStored();
  auto days = rows("HSINDEX", "HSINDEX1");
  ASSERT_FALSE(days.empty());
  EXPECT_TRUE(std::any_of(days[0].begin(), days[0].end(), [](const std::string& field) {
    // The turnover may be stored as "4321" or with decimals, so any field equal to it or starting
    // with "4321." counts.
    return field == "4321" || field.rfind("4321.", 0) == 0;
  })) << testing::PrintToString(days[0]);
}

// The table takes no more bytes while F10 is pressed (a file size limit, as a full disk would):
// the append is refused with the kit's box, the editor stays open with the values typed and
// nothing is written; a second F10 once the table takes rows again stores the row.
TEST_F(TablesWindowsQtTest, RefusedAppendKeepsTheEditAndASecondSaveStoresIt) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  // The table file whose size sets the write limit.
  const std::string file = folder() + "/HSINDEX.DBF";
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // With SIGXFSZ ignored, a write beyond RLIMIT_FSIZE fails with an error instead of ending the
  // process.
  auto* previousSignal = signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails, no signal
  // The limit is put back in several places, in the box step, after the run and in the steps'
  // closing action, so it never outlasts the refused save.
  auto putBack = [&] { setrlimit(RLIMIT_FSIZE, &before); };
  // The closing action lifts the limit before leaving the windows.
  testing_support::UserSteps keys([&] {
    putBack();
    leaveWindows();
  });
  QString told;
  QPointer<QWidget> box;
  QString dateShown;
  QString indexShown;
  size_t rowsWhileRefused = 0;
  keys.then(
      "editor: a date, Enter", [](QWidget*) { return typingIn("TxDate"); },
      [](QWidget* w) {
        postText(w, "06/03/2025");
        postKey(w, Qt::Key_Return);
      });
  keys.then(
      "editor: the index, F10 while the table takes no more bytes",
      [](QWidget*) { return typingIn("DlyHsi"); },
      [&](QWidget* w) {
        postText(w, "23200.5");
        rlimit full = before;
        // The limit is set to the file's current size, so any append that makes the file grow
        // fails; a 1,000-byte file under a 1,000-byte limit cannot take one more row.
        full.rlim_cur = std::filesystem::file_size(file);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
        postKey(w, Qt::Key_F10);
      });
  keys.then("error box: Enter", isKitBox, [&](QWidget* w) {
    // The limit is lifted before the box closes, so the second F10 can write.
    putBack();
    box = w;
    told = boxText(w);
    postKey(w, Qt::Key_Return);
  });
  keys.then(
      "editor still open with the values typed: F10",
      [&](QWidget*) { return box.isNull() && typingIn("TxDate"); },
      [&](QWidget* w) {
        dateShown = w->findChild<QLineEdit*>(QStringLiteral("TxDate"))->text();
        indexShown = w->findChild<QLineEdit*>(QStringLiteral("DlyHsi"))->text();
        // While refused, the table still holds only the fixture's two days.
        rowsWhileRefused = rows("HSINDEX", "HSINDEX1").size();
        postKey(w, Qt::Key_F10);
      });
  keys.start();
  // The editor runs alone with no browse, so the steps begin in its date field.
  EXPECT_TRUE(STM103EEXE("a"));
  EXPECT_TRUE(keys.done());
  putBack();
  signal(SIGXFSZ, previousSignal);
  kit::setUi(std::move(previous));
  // The box passes on the system's text for a write past the file size limit.
  EXPECT_TRUE(told.contains(QStringLiteral("File too large"))) << told.toStdString();
  EXPECT_EQ(dateShown, QStringLiteral("06/03/2025"));
  EXPECT_EQ(indexShown.trimmed(), QStringLiteral("23200.50"));
  EXPECT_EQ(rowsWhileRefused, 2u);
  expectNewestDayStored();
}

// The listing's form from the keyboard alone: Tab walks into the radio buttons, Down chooses
// "Sort By Tree", Tab goes on to the check box, Space ticks it, Tab and Shift+Tab walk on and
// back.
TEST_F(TablesWindowsQtTest, ListingFormChoicesByKeyboard) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  auto focusIs = [](const char* id) {
    // A readiness test for the focus named id that holds only while the form's innermost wait
    // level is still running.
    return [id](QWidget*) {
      QWidget* focus = QApplication::focusWidget();
      kit::WaitLevel* level = STM112F().oWin ? kit::WaitLevel::innermost(*STM112F().oWin) : nullptr;
      return level != nullptr && !level->finished() && focus != nullptr &&
             focus->objectName() == QLatin1String(id);
    };
  };
  auto checked = [](QWidget* w, const char* id) {
    auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(id));
    return b != nullptr && b->isChecked();
  };
  std::vector<bool> treeChosen;
  keys.then("form: click the stock code", focusIs("sFmDate"),
            [](QWidget* w) { testing_support::postClick(w->findChild<QWidget*>("sStCode")); });
  keys.then("stock code: Tab", focusIs("sStCode"), [](QWidget* w) { postKey(w, Qt::Key_Tab); });
  // Down in the first radio button moves the choice on to "Sort By Tree".
  keys.then("Sort By Code: Down", focusIs("rdb0024"), [](QWidget* w) { postKey(w, Qt::Key_Down); });
  keys.then("Sort By Tree: Tab", focusIs("rdb0025"), [&](QWidget* w) {
    // The states of the first two radio buttons are recorded, expecting only the second checked.
    treeChosen = {checked(w, "rdb0024"), checked(w, "rdb0025")};
    postKey(w, Qt::Key_Tab);
  });
  keys.then("Sort By Forest: Tab", focusIs("rdb0026"), [](QWidget* w) { postKey(w, Qt::Key_Tab); });
  keys.then("Print Footer: Space, Tab", focusIs("ckb0022"), [](QWidget* w) {
    // The Space key is posted with its text so the check box receives a real key press.
    postKey(w, Qt::Key_Space, QStringLiteral(" "));
    postKey(w, Qt::Key_Tab);
  });
  keys.then("tolerance: Shift+Tab", focusIs("sTolerance"),
            [](QWidget* w) { postKey(w, Qt::Key_Backtab, {}, Qt::ShiftModifier); });
  keys.then(
      "Print Footer again: Tab",
      [&](QWidget* w) { return focusIs("ckb0022")(w) && checked(w, "ckb0022"); },
      [](QWidget* w) { postKey(w, Qt::Key_Tab); });
  toleranceFiveAndRun(keys, focusIs("sTolerance"));
  kit::setUi(std::move(previous));
  EXPECT_EQ(treeChosen, (std::vector<bool>{false, true}));
  // "Sort By Tree", the second choice, is stored as 2.
  EXPECT_EQ(STM112F().sSortSeq, xbase::Value(2));
  EXPECT_EQ(STM112F().sIsFooter, xbase::Value(true));
}

// The listing's form in the window: a click on "Sort By Tree", a click into the tolerance, the
// limit typed and F10; the print menu is left with Esc. Stock 6 (4.99%) is dropped, stock 1
// (exactly 5%) and 5 stay.
TEST_F(TablesWindowsQtTest, ListingFormTakesClicksAndKeys) {
  // Stocks 1 and 6 sit at and just below the tolerance of 5 typed later.
  add("SHORTSL", {{"StCode", 1}, {"TxDate", day(5)}, {"Percent", 5}, {"TurnOver", 1}});
  add("SHORTSL", {{"StCode", 6}, {"TxDate", day(5)}, {"Percent", 4.99}, {"TurnOver", 1}});
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  auto editing = [] {
    kit::WaitLevel* level = STM112F().oWin ? kit::WaitLevel::innermost(*STM112F().oWin) : nullptr;
    return level != nullptr && !level->finished();
  };
  auto child = [](QWidget* w, const char* id) {
    return w->findChild<QWidget*>(QString::fromLatin1(id));
  };
  keys.then(
      "form: click Sort By Tree", [&](QWidget* w) { return editing() && child(w, "rdb0025"); },
      [&](QWidget* w) { testing_support::postClick(child(w, "rdb0025")); });
  keys.then(
      "form: click the tolerance",
      [&](QWidget* w) {
        // Waiting for the button to be checked makes sure the first click landed before the next
        // one.
        auto* tree = qobject_cast<QAbstractButton*>(child(w, "rdb0025"));
        return editing() && tree != nullptr && tree->isChecked();
      },
      [&](QWidget* w) { testing_support::postClick(child(w, "sTolerance")); });
  toleranceFiveAndRun(keys, [&](QWidget*) {
    auto* focus = QApplication::focusWidget();
    return editing() && focus != nullptr && focus->objectName() == QStringLiteral("sTolerance");
  });
  kit::setUi(std::move(previous));
  std::vector<std::string> listed;
  // The first column of PRN112 holds the stock codes listed.
  for (const auto& r : rows("PRN112", "PRN1121")) {
    listed.push_back(r[0]);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"1", "5"}));
}

// The name browser in the window: Del asks first, Enter keeps the row (No is preset), a click
// on Yes deletes it.
TEST_F(TablesWindowsQtTest, NameBrowserDeleteWithKeysAndAClick) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  QPointer<QWidget> box;
  QString question;
  // The browse counts as ready only while no question box is open, so the Del steps wait for each
  // box to close.
  auto browsing = [&](QWidget*) {
    kit::WaitLevel* level = STM639().oWin ? kit::WaitLevel::innermost(*STM639().oWin) : nullptr;
    return box.isNull() && level != nullptr && !level->finished();
  };
  keys.then("browse: Del", browsing, [](QWidget* w) { postKey(w, Qt::Key_Delete); });
  keys.then("question: Enter", isKitBox, [&](QWidget* w) {
    box = w;
    question = boxText(w);
    // Enter takes the preset No, so the first Del deletes nothing.
    postKey(w, Qt::Key_Return);
  });
  keys.then("browse: Del again", browsing, [](QWidget* w) { postKey(w, Qt::Key_Delete); });
  keys.then("question: click Yes", isKitBox, [&](QWidget* w) {
    box = w;
    // kitBoxButton1 is the Yes button, which deletes the only row.
    testing_support::postClick(w->findChild<QWidget*>(QStringLiteral("kitBoxButton1")));
  });
  keys.then("browse: Esc", browsing, [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM639EXE());
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(question, QStringLiteral("Confirm RECORD deletion !"));
  EXPECT_TRUE(rows("PRN639", "PRN6391").empty());
}

// Pictures of every screen through the driver's script, in English and Chinese.
TEST_F(TablesWindowsQtTest, PicturesOfTheScreensInBothLanguages) {
  // Collects, per language, the titles of the windows shown, in order.
  std::map<std::string, std::vector<std::string>> titles;  // by language, in the order shown
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    const std::string suffix = std::string(lang) == "ENG" ? "_en.png" : "_zh.png";
    // Each run gets its own Script, installed by ScriptScope; steps ending in ".png" become
    // screenshots named with the language suffix, the rest are acts.
    auto run = [&](const std::vector<std::string>& steps, const std::function<void()>& entry) {
      kit::Script script;
      kit::ScriptScope scope(script);
      for (const std::string& step : steps) {
        if (step.ends_with(".png")) {
          script.screenshot(shot(step.substr(0, step.size() - 4) + suffix));
        } else {
          script.act(step);
        }
      }
      entry();
      titles[lang].insert(titles[lang].end(), script.shownScreens.begin(),
                          script.shownScreens.end());
    };
    run({"STM103.png", "anr", "STM103E.png", "esc", "esc"}, [] { STM103EXE(); });
    run({"STM105.png", "win", "STM105F.png", "esc", "esc"}, [] { STM105EXE(); });
    run({"STM110F.png", "esc"}, [] { XSTM110(); });
    run({"STM112F.png", "esc"}, [] { XSTM112(false); });
    run({"STM635F.png", "esc"}, [] { XSTM635(); });
    run({"STM637.png", "mcr", "STM637E.png", "esc", "esc"}, [] { STM637EXE(); });
    run({"STM639.png", "esc"}, [] { STM639EXE(); });
    for (const char* name : {"STM103", "STM103E", "STM105", "STM105F", "STM110F", "STM112F",
                             "STM635F", "STM637", "STM637E", "STM639"}) {
      // Each of the ten pictures must exist as a readable image file for this language.
      QImage image(QString::fromStdString(shot(name + suffix)));
      EXPECT_FALSE(image.isNull()) << name;
    }
  }
  // Each window showed a title of its own language: the same windows, each title a text (no
  // key without one) and the Chinese one not the English, but for the two editors titled with
  // their screen ids in both languages.
  ASSERT_EQ(titles["ENG"].size(), 10u);
  // Both languages must show the same number of windows so titles can be paired by position.
  ASSERT_EQ(titles["CHI"].size(), titles["ENG"].size());
  for (size_t i = 0; i < titles["ENG"].size(); ++i) {
    SCOPED_TRACE(titles["ENG"][i]);
    EXPECT_FALSE(titles["ENG"][i].empty());
    EXPECT_EQ(titles["ENG"][i].find("??"), std::string::npos);
    EXPECT_EQ(titles["CHI"][i].find("??"), std::string::npos);
    // The two editors are titled with their screen ids, so only for them may both titles match.
    if (titles["ENG"][i] != "STM103E" && titles["ENG"][i] != "STM637E") {
      EXPECT_NE(titles["CHI"][i], titles["ENG"][i]);
    }
  }
}

TEST_F(TablesWindowsQtTest, StockNameQuestionPicture) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    QString title;
    bool saved = false;
    QSize size;
    QRect field;
    QPointer<QWidget> first;
    bool sameWindow = false;
    testing_support::UserSteps keys(leaveWindows);
    keys.then(
        "dialog: blanks, Enter", [](QWidget* w) { return w->findChild<QLineEdit*>() != nullptr; },
        [&](QWidget* dialog) {
          // The first dialog is kept so the next step can check it is the same window.
          first = dialog;
          title = dialog->windowTitle();
          size = dialog->size();
          // The field's geometry is read inside the dialog, giving its position relative to the
          // dialog.
          field = dialog->findChild<QLineEdit*>()->geometry();
          saved = dialog->grab().save(QString::fromStdString(
              shot(std::string("GETANS") + (std::string(lang) == "ENG" ? "_en.png" : "_zh.png"))));
          postKey(dialog, Qt::Key_Return);
        });
    // Enter on blanks does nothing: the same window stays open, with the text as it was.
    keys.then(
        "dialog still open: a name, Enter",
        [](QWidget* w) { return w->findChild<QLineEdit*>() != nullptr; },
        [&](QWidget* dialog) {
          sameWindow = first != nullptr && first == dialog;
          postText(dialog, "hsbc");
          postKey(dialog, Qt::Key_Return);
        });
    keys.start();
    std::string text = " ";
    // The question starts from the text " " and writes the accepted answer back into it.
    EXPECT_TRUE(common::GETANS(text));
    EXPECT_TRUE(keys.done());
    EXPECT_EQ(text, "hsbc");
    EXPECT_TRUE(saved);
    EXPECT_TRUE(sameWindow);
    // 240 x 180, the field 20 high in the middle, 12 from either side.
    EXPECT_EQ(size, QSize(240, 180));
    EXPECT_EQ(field, QRect(12, 80, 216, 20));
    EXPECT_EQ(title, std::string(lang) == "ENG" ? QStringLiteral("Input Stock Name")
                                                : QString::fromUtf8("輸入股票名稱"));
  }
  kit::setUi(std::move(previous));
}

TEST_F(TablesWindowsQtTest, ShortSellingListingPageOnePicture) {
  {
    kit::Script script;
    kit::ScriptScope scope(script);
    // Ticks the "Print Footer" check box before writing the form.
    script.type("ckb0022", "X");
    script.act("wri");
    // The print menu is answered with Preview, so the report goes to ui_->previews instead of a
    // printer.
    ui_->answerPrintMenus({kit::PrintDevice::kPreview});
    ASSERT_TRUE(XSTM112(false));
  }
  ASSERT_EQ(ui_->previews.size(), 1u);
  // Renders page one of the single preview as an image.
  QImage page = kit::renderReportPage(ui_->previews[0], 0, 100);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());  // landscape
  EXPECT_TRUE(page.save(QString::fromStdString(shot("STM112R_page1.png"))));
}

}  // namespace
}  // namespace tables
