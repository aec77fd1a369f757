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
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "params/params_fixture.h"
#include "params/stm104.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"

namespace params {
namespace {

// The user at the keyboard: each step waits until its window is the active modal window (shown,
// exposed, active) and then acts on it. A run that does not get through its steps in time fails
// and leaves every window with Esc, so that the test ends.
class Keyboard {
 public:
  using Match = std::function<bool(QWidget*)>;
  using Act = std::function<void(QWidget*)>;

  Keyboard() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  }
  void then(Match match, Act act) { steps_.push_back({std::move(match), std::move(act)}); }
  void start() {
    ticks_ = 0;
    timer_.start();
  }
  bool done() const { return steps_.empty(); }

  static void post(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   const QString& text = {}) {
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  }
  // Types `text` into the widget that has the focus, one key at a time.
  static void type(const QString& text) {
    for (QChar c : text) {
      post(QApplication::focusWidget(), c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
  }
  static bool isBox(QWidget* w) { return w->objectName() == QStringLiteral("kitBox"); }
  static QString boxText(QWidget* w) {
    auto* label = w->findChild<QLabel*>(QStringLiteral("kitBoxText"));
    return label != nullptr ? label->text() : QString();
  }

 private:
  struct Step {
    Match match;
    Act act;
  };
  void tick() {
    if (++ticks_ > 2000) {  // about 20 seconds
      if (!steps_.empty()) {
        ADD_FAILURE() << "the windows did not reach step " << steps_.size() << " from the end";
        steps_.clear();
      }
      if (QWidget* w = QApplication::activeModalWidget()) {
        post(w, Qt::Key_Escape);
      }
      return;
    }
    if (steps_.empty()) {
      timer_.stop();
      return;
    }
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || !w->isVisible() || w->windowHandle() == nullptr ||
        !w->windowHandle()->isExposed()) {
      return;
    }
    if (QApplication::activeWindow() != w) {
      w->activateWindow();  // as the window system gives the focus back when a box closes
      return;
    }
    if (!steps_.front().match(w)) {
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step.act(w);
  }

  QTimer timer_;
  std::deque<Step> steps_;
  int ticks_ = 0;
};

class StockTypeKeysQtTest : public ParamsFixture {
 protected:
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
    kit::setUi(std::move(previousUi_));
    STM104().oWin.reset();
    STM104E().oWin.reset();
    kit::setHostFactory({});
    ParamsFixture::TearDown();
  }
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (const auto& row : rows("STTYPE", "STTYPE1")) {
      out.push_back(row[0]);
    }
    return out;
  }

  // A window waits for the user (keys come while it waits, as a user's keys do).
  static bool waiting(const std::unique_ptr<kit::Window>& window) {
    kit::WaitLevel* level = window ? kit::WaitLevel::innermost(*window) : nullptr;
    return level != nullptr && !level->finished();
  }
  static bool browse(QWidget* w) {
    return w->windowTitle() != QStringLiteral("STM104E") && waiting(STM104().oWin);
  }
  static bool editor(QWidget* w) {
    return w->windowTitle() == QStringLiteral("STM104E") && waiting(STM104E().oWin);
  }
  // The editor waits in a new add: the focus in the code field, which is blank.
  static bool newAdd(QWidget* w) {
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return editor(w) && focus != nullptr && focus->objectName() == QStringLiteral("TypeCode") &&
           focus->text().trimmed().isEmpty();
  }

  std::unique_ptr<kit::Ui> previousUi_;
  Keyboard keys_;
};

TEST_F(StockTypeKeysQtTest, EnterOnTheDeletionQuestionDeletesNothing) {
  QString question;
  QString focused;
  QPointer<QWidget> box;
  keys_.then(browse, [](QWidget* w) { Keyboard::post(w, Qt::Key_Delete); });
  keys_.then(Keyboard::isBox, [&](QWidget* w) {
    box = w;
    question = Keyboard::boxText(w);
    focused = QApplication::focusWidget()->objectName();
    Keyboard::post(QApplication::focusWidget(), Qt::Key_Return);
  });
  keys_.then([&](QWidget* w) { return box.isNull() && browse(w); },
             [](QWidget* w) { Keyboard::post(w, Qt::Key_Escape); });
  keys_.start();
  EXPECT_TRUE(STM104EXE());
  EXPECT_TRUE(keys_.done());
  EXPECT_EQ(question, QStringLiteral("Confirm RECORD deletion !"));
  EXPECT_EQ(focused, QStringLiteral("kitBoxButton2"));  // No
  EXPECT_EQ(codes(), (std::vector<std::string>{"SEC", "WAR"}));
}

TEST_F(StockTypeKeysQtTest, F9SavesAndStartsAnotherAdd) {
  keys_.then(browse, [](QWidget* w) { Keyboard::post(w, Qt::Key_Insert); });
  keys_.then(newAdd, [](QWidget*) {
    Keyboard::type("etf");
    Keyboard::post(QApplication::focusWidget(), Qt::Key_F9);
  });
  keys_.then(newAdd, [](QWidget*) {
    Keyboard::type("etn");
    Keyboard::post(QApplication::focusWidget(), Qt::Key_F10);
  });
  keys_.then(browse, [](QWidget* w) { Keyboard::post(w, Qt::Key_Escape); });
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
    warnings.push_back(Keyboard::boxText(w));
    Keyboard::post(QApplication::focusWidget(), Qt::Key_Return);
  };
  keys_.then(browse, [](QWidget* w) { Keyboard::post(w, Qt::Key_P, Qt::ControlModifier); });
  keys_.then(Keyboard::isBox, answer);
  keys_.then([&](QWidget* w) { return box.isNull() && browse(w); },
             [](QWidget* w) { Keyboard::post(w, Qt::Key_Insert); });
  keys_.then(newAdd, [](QWidget*) { Keyboard::post(QApplication::focusWidget(), Qt::Key_F1); });
  keys_.then(Keyboard::isBox, answer);
  // The edit goes on where it was.
  keys_.then([&](QWidget* w) { return box.isNull() && newAdd(w); },
             [](QWidget*) {
               Keyboard::type("gem");
               Keyboard::post(QApplication::focusWidget(), Qt::Key_F10);
             });
  keys_.then(browse, [](QWidget* w) { Keyboard::post(w, Qt::Key_Escape); });
  keys_.start();
  EXPECT_TRUE(STM104EXE());
  EXPECT_TRUE(keys_.done());
  EXPECT_EQ(warnings, (std::vector<QString>{QStringLiteral("Function disable !"),
                                            QStringLiteral("Function disable !")}));
  EXPECT_EQ(codes(), (std::vector<std::string>{"GEM", "SEC", "WAR"}));
}

}  // namespace
}  // namespace params
