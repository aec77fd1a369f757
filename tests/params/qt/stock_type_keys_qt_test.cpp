// The stock type browse and editor in real (offscreen) Qt windows, driven by real key events
// posted to the window that waits in its own nested loop: the deletion question, the key that
// saves and starts another add, and the switched-off help and print actions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "params/params_fixture.h"
#include "params/stm104.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"

namespace params {
namespace {

using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postKey;
using testing_support::postText;

class StockTypeKeysQtTest : public ParamsFixture {
 protected:
  // STTYPE is emptied and given two rows, SEC and WAR, with codes only. Then Qt windows and the Qt
  // UI are installed, keeping the replaced UI for TearDown.
  void SetUp() override {
    ParamsFixture::SetUp();
    empty("STTYPE");
    for (const char* code : {"SEC", "WAR"}) {
      auto a = open("STTYPE", "STTYPE1");
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("TypeCode", code).ok());
      ASSERT_TRUE(a->commit().ok());
    }
    kit::useQtWindows();
    previousUi_ = kit::setUi(std::make_unique<kit::QtUi>());
  }
  void TearDown() override {
    // The earlier UI comes back first. Then both forms' windows are dropped and the host factory
    // is cleared before the fixture's own teardown.
    kit::setUi(std::move(previousUi_));
    STM104().oWin.reset();
    STM104E().oWin.reset();
    kit::setHostFactory({});
    ParamsFixture::TearDown();
  }
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (const auto& row : rows("STTYPE", "STTYPE1")) {
      // Column 0 is the type code, and the rows come in STTYPE1 order, so the list is sorted by
      // code.
      out.push_back(row[0]);
    }
    return out;
  }

  // A window waits for the user (keys come while it waits, as a user's keys do).
  static bool waiting(const std::unique_ptr<kit::Window>& window) {
    // A missing window gives no level and counts as not waiting, as does a level that has
    // finished.
    kit::WaitLevel* level = window ? kit::WaitLevel::innermost(*window) : nullptr;
    return level != nullptr && !level->finished();
  }
  static bool browse(QWidget* w) {
    // Windows titled STM104E belong to the editor, so this holds only for another window while the
    // browse form waits.
    return w->windowTitle() != QStringLiteral("STM104E") && waiting(STM104().oWin);
  }
  static bool editor(QWidget* w) {
    return w->windowTitle() == QStringLiteral("STM104E") && waiting(STM104E().oWin);
  }
  // The editor waits in a new add: the focus in the code field, which is blank.
  static bool newAdd(QWidget* w) {
    // The focused widget must be the editor's TypeCode line, holding nothing but blanks.
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor(w) && focus != nullptr && focus->objectName() == QStringLiteral("TypeCode") &&
           focus->text().trimmed().isEmpty();
  }

  std::unique_ptr<kit::Ui> previousUi_;
  testing_support::UserSteps keys_{leaveWindows};
};

TEST_F(StockTypeKeysQtTest, EnterOnTheDeletionQuestionDeletesNothing) {
  QString question;
  QString focused;
  QPointer<QWidget> box;
  keys_.then("browse: Delete", browse, [](QWidget* w) { postKey(w, Qt::Key_Delete); });
  keys_.then("question: Enter", isKitBox, [&](QWidget* w) {
    box = w;
    question = boxText(w);
    // The focused button is read before Enter is posted, to show which answer Enter gives.
    focused = QApplication::focusWidget()->objectName();
    postKey(QApplication::activeModalWidget(), Qt::Key_Return);
  });
  // The step waits until the box is destroyed, so Esc reaches the browse rather than the box.
  keys_.then(
      "browse again: Esc", [&](QWidget* w) { return box.isNull() && browse(w); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys_.start();
  EXPECT_TRUE(STM104EXE());
  EXPECT_TRUE(keys_.done());
  EXPECT_EQ(question, QStringLiteral("Confirm RECORD deletion !"));
  EXPECT_EQ(focused, QStringLiteral("kitBoxButton2"));  // No
  // Enter lands on the focused No, so both rows remain.
  EXPECT_EQ(codes(), (std::vector<std::string>{"SEC", "WAR"}));
}

TEST_F(StockTypeKeysQtTest, F9SavesAndStartsAnotherAdd) {
  keys_.then("browse: Insert", browse, [](QWidget* w) { postKey(w, Qt::Key_Insert); });
  // F9 saves and leaves the editor waiting in a new add, which the next step needs; F10 saves and
  // returns to the browse. The typed etf and etn are stored as ETF and ETN.
  keys_.then("new add: etf F9", newAdd, [](QWidget*) {
    postText(QApplication::activeModalWidget(), "etf");
    postKey(QApplication::activeModalWidget(), Qt::Key_F9);
  });
  keys_.then("new add: etn F10", newAdd, [](QWidget*) {
    postText(QApplication::activeModalWidget(), "etn");
    postKey(QApplication::activeModalWidget(), Qt::Key_F10);
  });
  keys_.then("browse: Esc", browse, [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys_.start();
  EXPECT_TRUE(STM104EXE());
  EXPECT_TRUE(keys_.done());
  EXPECT_EQ(codes(), (std::vector<std::string>{"ETF", "ETN", "SEC", "WAR"}));
}

TEST_F(StockTypeKeysQtTest, PrintKeyInTheBrowseAndHelpKeyInTheEditorAreSwitchedOff) {
  std::vector<QString> warnings;
  QPointer<QWidget> box;
  auto answer = [&](QWidget* w) {
    box = w;
    warnings.push_back(boxText(w));
    postKey(QApplication::activeModalWidget(), Qt::Key_Return);
  };
  keys_.then("browse: Ctrl+P", browse,
             [](QWidget* w) { postKey(w, Qt::Key_P, {}, Qt::ControlModifier); });
  keys_.then("box: Enter", isKitBox, answer);
  keys_.then(
      "browse again: Insert", [&](QWidget* w) { return box.isNull() && browse(w); },
      [](QWidget* w) { postKey(w, Qt::Key_Insert); });
  keys_.then("editor: F1", newAdd,
             [](QWidget*) { postKey(QApplication::activeModalWidget(), Qt::Key_F1); });
  keys_.then("box: Enter", isKitBox, answer);
  // The edit goes on where it was.
  keys_.then(
      "editor again: gem F10", [&](QWidget* w) { return box.isNull() && newAdd(w); },
      [](QWidget*) {
        postText(QApplication::activeModalWidget(), "gem");
        postKey(QApplication::activeModalWidget(), Qt::Key_F10);
      });
  keys_.then("browse: Esc", browse, [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys_.start();
  EXPECT_TRUE(STM104EXE());
  EXPECT_TRUE(keys_.done());
  EXPECT_EQ(warnings, (std::vector<QString>{QStringLiteral("Function disable !"),
                                            QStringLiteral("Function disable !")}));
  // GEM is saved after the help box, so the edit went on; both warnings carry the same text.
  EXPECT_EQ(codes(), (std::vector<std::string>{"GEM", "SEC", "WAR"}));
}

}  // namespace
}  // namespace params
