// A parameter form in a real (offscreen) Qt window: its OK and Cancel buttons end the edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/kit/context.h"
#include "platform/kit/param_form_fixture.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "scripted_session.h"

namespace kit {
namespace {

using xbase::Date;

// Runs `act` on the form once its edit waits for input (its first field has become writable);
// a click before that would come before the edit's own wait. Gives up after about five seconds
// by closing the window, which leaves the edit.
void whenEditing(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer();
  auto* ticks = new int(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
    QWidget* w = QApplication::activeModalWidget();
    QLineEdit* first = w != nullptr ? w->findChild<QLineEdit*>("sFmDate") : nullptr;
    bool editing = first != nullptr && !first->isReadOnly();
    if (!editing && ++*ticks < 500) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete ticks;
    if (!editing) {
      ADD_FAILURE() << "the form's edit did not start";
      if (w != nullptr) {
        w->close();
      }
      return;
    }
    act(w);
  });
  timer->start();
}

class ParamFormWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { useQtWindows(); }
  void TearDown() override { setHostFactory({}); }

  xbase::Value xFmDate{Date::fromText("02/01/2024")};
  xbase::Value xToDate{Date::fromText("05/01/2024")};
  xbase::Value xLimit{5};
  xbase::Value xRet{false};
  PrivateScope privates_{
      {"xFmDate", &xFmDate}, {"xToDate", &xToDate}, {"xLimit", &xLimit}, {"xRet", &xRet}};
  Context context_;
  ContextScope scope_{context_};
  testing_support::ScriptedSession<QtUi> session_;
  RangeForm form_;
};

TEST_F(ParamFormWindowTest, OkTakesTheTypedValueCancelLeavesEverything) {
  whenEditing([](QWidget* window) {
    window->findChild<QLineEdit*>("sFmDate")->setText("09/01/2024");
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    window->grab().save(QStringLiteral(TOLVO_SCREENSHOT_DIR "/param_form.png"));
    window->findChild<QPushButton*>("but0001")->click();
  });
  EXPECT_TRUE(form_.EXE("a"));
  EXPECT_TRUE(xRet.logical());
  EXPECT_EQ(xFmDate, xbase::Value(Date::fromText("09/01/2024")));
  EXPECT_EQ(xLimit, xbase::Value(20));

  xRet = false;
  whenEditing([](QWidget* window) {
    window->findChild<QLineEdit*>("sFmDate")->setText("10/01/2024");
    window->findChild<QPushButton*>("but0002")->click();
  });
  EXPECT_TRUE(form_.EXE("a"));
  EXPECT_FALSE(xRet.logical());
  EXPECT_EQ(xFmDate, xbase::Value(Date::fromText("09/01/2024")));
}

}  // namespace
}  // namespace kit
