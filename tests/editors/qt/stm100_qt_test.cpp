// The stock master in real (offscreen) Qt windows: keys, clicks and the title-bar close posted to
// the window that waits in its nested loop, the list editors opened inside it, the kit's boxes
// answered with their keys; a picture of each page and of the former-name editor is saved in
// English and in Chinese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/qt/form_steps.h"
#include "editors/stock_master_fixture.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"
#include "test_support.h"

namespace editors {
namespace {

using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;
using testing_support::postText;
using testing_support::typeAndTab;
using testing_support::typingIn;
using Rows = std::vector<std::vector<std::string>>;

// The stock master waits in view state on page `page` with stock `code` shown.
std::function<bool(QWidget*)> master(int page, const char* code) {
  return [page, code](QWidget* w) {
    Stm100& m = STM100();
    return testing_support::waitingIn(m, w) && m.cState == "i" && m.oWin->W_PAGE == page &&
           xbase::allTrim(xbase::str(m.StCode.number(), 5, 0)) == code;
  };
}

class Stm100QtTest : public StockMasterFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StockMasterFixture::SetUp());
    kit::useQtWindows();
    previousUi_ = kit::setUi(std::make_unique<kit::QtUi>());
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addStock(5, "FIVE", "02/03/2021");
    addNews(5, day(2026, 3, 5), "09:00", "Interim results announced; dividend unchanged");
    addFormerName(5, day(2019, 1, 1), "OLD FIVE");
    addSummary(5, day(2026, 1, 5), 1.2, 1.0);
    addSummary(5, day(2026, 1, 6), 0.9, 1.2);
    addSummary(5, day(2026, 1, 7), 0.9, 0.9);
    addDeal(5, day(2026, 1, 6), 1);
    addDeal(5, day(2026, 1, 6), 2);
  }
  void TearDown() override {
    kit::setUi(std::move(previousUi_));
    common::app().pSysLang = "ENG";
    StockMasterFixture::TearDown();
    kit::setHostFactory({});
  }

  // Saves a picture of the window `w` as <name>_<lang>.png. The window shows the
  // title of `titleKey` in the language of the program.
  static void picture(QWidget* w, const std::string& name, const std::string& lang,
                      const std::string& titleKey) {
    EXPECT_EQ(kit::utf8ToBig5(w->windowTitle().toStdString()),
              testing_support::shippedText(titleKey));
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/" +
                                                      name + "_" + lang + ".png")));
  }
  static void useLanguage(const std::string& lang) {
    common::app().pSysLang = lang == "en" ? "ENG" : "CHI";
    STM100().oWin.reset();  // the windows are built again in the language
    EDBB4N().oWin.reset();
  }

  std::unique_ptr<kit::Ui> previousUi_;
};

// The pages turned with the page keys, then an add typed with keys whose refused code is
// answered at its error box before a good one is stored.
TEST_F(Stm100QtTest, PagesTurnAndAnAddIsTypedWithKeys) {
  for (const std::string lang : {"en", "zh"}) {
    useLanguage(lang);
    testing_support::UserSteps keys(leaveWindows);
    QString refusal;
    QPointer<QWidget> box;
    for (int page = 1; page <= 3; ++page) {
      keys.then("page " + std::to_string(page), master(page, "5"), [page, lang](QWidget* w) {
        picture(w, "stock_master_page" + std::to_string(page), lang, "Tree Master");
        if (page == 2) {
          // The date stays in a table of its own; the change of a falling day shows in red.
          auto* frozen = w->findChild<QTableWidget*>(QStringLiteral("lsb0030_frozen"));
          auto* rows = w->findChild<QTableWidget*>(QStringLiteral("lsb0030_rows"));
          ASSERT_TRUE(frozen != nullptr && rows != nullptr);
          EXPECT_EQ(frozen->columnCount(), 1);
          ASSERT_EQ(rows->rowCount(), 3);
          EXPECT_EQ(frozen->item(1, 0)->text(), QStringLiteral("06/01/2026(2)"));
          EXPECT_EQ(rows->item(1, 1)->text().trimmed(), QStringLiteral("-$0.300"));
          EXPECT_EQ(rows->item(1, 1)->foreground().color(),
                    kit::GridStyle::platformColour(kit::kColourRed));
          EXPECT_EQ(rows->item(2, 1)->foreground().color(),
                    kit::GridStyle::platformColour(kit::kColourBlue));
        }
        postKey(w, page < 3 ? Qt::Key_PageDown : Qt::Key_F3, {},
                page < 3 ? Qt::ControlModifier : Qt::NoModifier);
      });
    }
    const QString code = lang == "en" ? "7" : "8";
    keys.then("code 0", typingIn(STM100(), "StCode"), [](QWidget*) { typeAndTab("0"); })
        .then("error box: Enter", isKitBox,
              [&](QWidget* w) {
                box = w;
                refusal = boxText(w);
                postKey(w, Qt::Key_Return);
              })
        .then(
            "code again",
            [&](QWidget* w) { return box.isNull() && typingIn(STM100(), "StCode")(w); },
            [code](QWidget*) { typeAndTab(code); })
        .then("English name: F10", typingIn(STM100(), "StEngName"),
              [](QWidget*) {
                typeAndTab("NEW STOCK");
                postKey(QApplication::activeModalWidget(), Qt::Key_F10);
              })
        .then("the new stock: Esc", master(3, lang == "en" ? "7" : "8"),
              [](QWidget* w) { postKey(w, Qt::Key_Escape); });
    keys.start();
    EXPECT_TRUE(STM100EXE());
    EXPECT_TRUE(keys.done()) << lang;
    EXPECT_EQ(refusal,
              lang == "en" ? QStringLiteral("Cannot Empty !") : QString::fromUtf8("不能留空 !"));
  }
  Rows stored;
  for (const auto& row : rows("STMAST", "STMAST1")) {
    stored.push_back({row[0], row[1]});
  }
  EXPECT_EQ(stored, (Rows{{"5", "FIVE"}, {"7", "NEW STOCK"}, {"8", "NEW STOCK"}}));
}

// Tab puts the cursor in the former-name list; Insert opens the former-name editor on the stock
// inside the master's wait, and its OK button, clicked, stores the row.
TEST_F(Stm100QtTest, FormerNameEditorOpensFromTheListAndItsOkButtonStores) {
  for (const std::string lang : {"en", "zh"}) {
    useLanguage(lang);
    testing_support::UserSteps keys(leaveWindows);
    const QString start = lang == "en" ? "01/01/2015" : "01/01/2016";
    keys.then("master: Tab, Insert", master(1, "5"),
              [](QWidget* w) {
                postKey(w, Qt::Key_Tab);
                postKey(w, Qt::Key_Insert);
              })
        .then("editor: code", typingIn(EDBB4N(), "StCode"),
              [lang](QWidget* w) {
                picture(w, "former_name_editor", lang, "Before Name");
                postKey(w, Qt::Key_Tab);
              })
        .then("editor: name start", typingIn(EDBB4N(), "NameStart"),
              [start](QWidget*) { typeAndTab(start); })
        .then("editor: English name, OK", typingIn(EDBB4N(), "StEngName"),
              [](QWidget* w) {
                postText(w, "FIRST FIVE");
                postClick(w->findChild<QPushButton*>(QStringLiteral("but0001")));
              })
        .then("master: Esc", master(1, "5"), [](QWidget* w) { postKey(w, Qt::Key_Escape); });
    keys.start();
    EXPECT_TRUE(STM100EXE());
    EXPECT_TRUE(keys.done()) << lang;
  }
  Rows names;
  for (const auto& row : rows("B4NAME", "B4NAME1")) {
    names.push_back({row[0], row[1], row[2]});
  }
  EXPECT_EQ(names, (Rows{{"5", "20190101", "OLD FIVE"},
                         {"5", "20160101", "FIRST FIVE"},
                         {"5", "20150101", "FIRST FIVE"}}));
}

// The title-bar close during a modify cancels the edit and ends the screen; nothing is written.
TEST_F(Stm100QtTest, TitleBarCloseDuringAModifyWritesNothing) {
  testing_support::UserSteps keys(leaveWindows);
  keys.then("master: F4", master(1, "5"), [](QWidget* w) { postKey(w, Qt::Key_F4); })
      .then("modify: type, close", typingIn(STM100(), "StEngName"), [](QWidget* w) {
        postText(w, "CHANGED");
        QCoreApplication::postEvent(w, new QCloseEvent);
      });
  keys.start();
  EXPECT_TRUE(STM100EXE());
  EXPECT_TRUE(keys.done());
  EXPECT_EQ(rows("STMAST", "STMAST1")[0][1], "FIVE");
  EXPECT_EQ(kit::widgetOf(*STM100().oWin), nullptr);  // the window has ended
  // The lock of the modify was given back.
  auto a = open("STMAST");
  EXPECT_TRUE(a->lockRecord(1).ok());
}

// Delete: Yes to the warning, then Enter on "Confirm RECORD deletion !" answers No: nothing is
// deleted and the window stays on the stock.
TEST_F(Stm100QtTest, EnterOnTheDeletionQuestionAnswersNo) {
  testing_support::UserSteps keys(leaveWindows);
  QString question;
  QString focused;
  QPointer<QWidget> second;
  keys.then("master: F6", master(1, "5"), [](QWidget* w) { postKey(w, Qt::Key_F6); })
      .then("warning: Yes", isKitBox,
            [](QWidget* w) {
              postClick(w->findChild<QPushButton*>(QStringLiteral("kitBoxButton1")));
            })
      .then(
          "question: Enter",
          [](QWidget* w) { return isKitBox(w) && boxText(w).startsWith("Confirm"); },
          [&](QWidget* w) {
            second = w;
            question = boxText(w);
            focused = QApplication::focusWidget()->objectName();
            postKey(w, Qt::Key_Return);
          })
      .then(
          "master again: Esc", [&](QWidget* w) { return second.isNull() && master(1, "5")(w); },
          [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM100EXE());
  EXPECT_TRUE(keys.done());
  EXPECT_EQ(question, QStringLiteral("Confirm RECORD deletion !"));
  EXPECT_EQ(focused, QStringLiteral("kitBoxButton2"));  // No
  EXPECT_EQ(rows("STMAST", "STMAST1").size(), 1u);
  EXPECT_EQ(rows("DLYSUMY", "DLYSUMY1").size(), 3u);
}

// A click on a row of the daily summary list puts its cursor there; Enter then opens the summary
// editor on that row inside the master's wait, and F10 stores the change.
TEST_F(Stm100QtTest, AClickedSummaryRowIsModifiedAfterEnter) {
  testing_support::UserSteps keys(leaveWindows);
  keys.then("master: next page", master(1, "5"),
            [](QWidget* w) { postKey(w, Qt::Key_PageDown, {}, Qt::ControlModifier); })
      .then("summary: click the third row, Enter", master(2, "5"), [](QWidget* w) {
        auto* rows = w->findChild<QTableWidget*>(QStringLiteral("lsb0030_rows"));
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->rowCount(), 3);
        testing_support::postClickAt(rows->viewport(),
                                     rows->visualItemRect(rows->item(2, 0)).center());
        postKey(w, Qt::Key_Return);
      });
  // Tab from field to field up to the daily close, one key at a time as a user presses them.
  for (const char* field : {"IsSuspend", "BidClo", "AskClo", "DlyLow", "DlyHigh"}) {
    keys.then(std::string("editor: Tab in ") + field, typingIn(EDBSUMY(), field),
              [](QWidget* w) { postKey(w, Qt::Key_Tab); });
  }
  keys.then("editor: daily close, F10", typingIn(EDBSUMY(), "DlyClo"),
            [](QWidget*) {
              typeAndTab("2.5");
              postKey(QApplication::activeModalWidget(), Qt::Key_F10);
            })
      .then("master again: Esc", master(2, "5"), [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM100EXE());
  EXPECT_TRUE(keys.done());
  Rows closes;
  for (const auto& row : rows("DLYSUMY", "DLYSUMY1")) {
    closes.push_back({row[1], row[7]});
  }
  EXPECT_EQ(closes, (Rows{{"20260107", "0.900"}, {"20260106", "0.900"}, {"20260105", "2.500"}}));
}

}  // namespace
}  // namespace editors
