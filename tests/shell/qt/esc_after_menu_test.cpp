// Esc leaves a window whatever was opened and closed in it before: in the program's real
// windows, with posted mouse clicks and keys, a pull-down of the menu bar is opened with a click
// and closed with Esc; the next Esc then ends the list window (its "Exit" entry), and in the main
// window it ends the program.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/window_host.h"
#include "shell/shell_fixture.h"

namespace shell {
namespace {

using testing_support::postClickAt;
using testing_support::postKey;

QWidget* mainWindow() {
  return menu().oWin ? kit::widgetOf(*menu().oWin) : nullptr;
}

QMenuBar* barOf(QWidget* w) {
  return w->findChild<QMenuBar*>(QStringLiteral("menuBar"));
}

// Clicks the first title of the window's menu bar ("File" of a list, "A.Tree" of the main
// window), which opens its pull-down.
void clickFirstTitle(QWidget* w) {
  QMenuBar* bar = barOf(w);
  for (QAction* a : bar->actions()) {
    if (a->isVisible() && !a->isSeparator() && a->menu() != nullptr) {
      postClickAt(bar, bar->actionGeometry(a).center());
      return;
    }
  }
  ADD_FAILURE() << "no pull-down on the menu bar";
}

bool pullDownOpen(QWidget*) {
  return QApplication::activePopupWidget() != nullptr;
}

// The steps of one peek into the menu of the window in front: its first pull-down opened with a
// click and closed with Esc; then, when `clickRows`, a click in its rows; then Esc.
void peekIntoTheMenuThenEsc(testing_support::UserSteps& steps, bool clickRows,
                            const std::string& picture) {
  steps.then("pull-down closed with Esc", pullDownOpen, [](QWidget*) {
    QWidget* popup = QApplication::activePopupWidget();
    QCoreApplication::postEvent(popup,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::postEvent(popup,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
  });
  if (clickRows) {
    steps.then(
        "a click in the rows", [](QWidget* w) { return !pullDownOpen(w); },
        [](QWidget* w) {
          auto* rows = w->findChild<QTableWidget*>();
          ASSERT_NE(rows, nullptr);
          postClickAt(rows->viewport(), QPointF(20, 10));
        });
  }
  steps.then(
      "Esc", [](QWidget* w) { return !pullDownOpen(w); },
      [picture](QWidget* w) {
        QApplication::processEvents();
        w->grab().save(QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/" + picture));
        postKey(w, Qt::Key_Escape);
      });
}

class EscAfterMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    driver_.reset();  // real Qt event loops, without a script
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    // The windows whose pull-downs were shown let their widgets go while Qt is still there.
    kit::releaseQtWindows();
    ShellFixture::TearDown();
    kit::setHostFactory({});
  }
};

TEST_F(EscAfterMenuTest, EscLeavesEachListAndThenTheProgramAfterAPullDownWasClosedWithEsc) {
  struct Case {
    const char* code;  // the main menu's entry
    const char* what;
    bool clickRows;  // a click in the list before the Esc
  };
  const std::vector<Case> cases = {
      {"41", "D.Table > 1.HSI Index", false},
      {"41", "D.Table > 1.HSI Index, a click in the rows", true},
      {"2113", "Top Something 1 Browser", false},
      {"64", "F.Utility > 4.Batch Run", false},
      {"63", "F.Utility > 3.Stock Price Compare", false},
  };
  auto list = std::make_shared<QWidget*>(nullptr);
  std::vector<std::string> left;
  // A failed step closes what is open with the title-bar close, which does not need the keys.
  testing_support::UserSteps steps([] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
    } else if (QWidget* w = QApplication::activeModalWidget()) {
      w->close();
    }
  });
  for (const Case& c : cases) {
    std::string code = c.code;
    std::string what = c.what;
    steps.then(
        std::string("main window: ") + what,
        [](QWidget* w) { return w == mainWindow() && !pullDownOpen(w); },
        [code](QWidget* w) {
          for (QAction* a : w->findChildren<QAction*>()) {
            if (a->data().toString().toStdString() == code && a->menu() == nullptr) {
              a->trigger();
              return;
            }
          }
          ADD_FAILURE() << "no menu entry " << code;
        });
    steps.then(
        what + ": click its first menu title",
        [](QWidget* w) { return w != mainWindow() && barOf(w) != nullptr; },
        [list](QWidget* w) {
          *list = w;
          clickFirstTitle(w);
        });
    peekIntoTheMenuThenEsc(steps, c.clickRows, std::string("esc_after_menu_") + c.code + ".png");
    steps.then(
        what + ": closed", [](QWidget* w) { return w == mainWindow(); },
        [list, &left, what](QWidget*) {
          if (!(*list)->isVisible()) {
            left.push_back(what);
          }
        });
  }
  steps.then(
      "main window: click its first menu title", [](QWidget* w) { return w == mainWindow(); },
      [](QWidget* w) { clickFirstTitle(w); });
  peekIntoTheMenuThenEsc(steps, false, "esc_after_menu_main_window.png");
  steps.start();
  EXPECT_EQ(start(), 0);
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(lastRunEnd(), RunEnd::kQuit);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    expected.push_back(c.what);
  }
  EXPECT_EQ(left, expected);
}

}  // namespace
}  // namespace shell
