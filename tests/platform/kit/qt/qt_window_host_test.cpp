// The Qt window host keeps what the user does while the window is not waiting for it.
#include "platform/kit/qt/qt_window_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/window.h"
#include "platform/kit/window_host.h"

namespace kit {
namespace {

class QtWindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    useQtWindows();
    window_ = TBBRWNEW(GridRect{2, 2, 10, 40}, WindowType::kForm);
    window_->W_TITLE = "Host";
    Control ok;
    ok.kind = ControlKind::kButton;
    ok.id = "ok";
    ok.text = "OK";
    ok.row = 2;
    ok.col = 2;
    ok.bottom = 2;
    ok.right = 10;
    ok.run = [] { DBACT2KBD("ok1"); };
    window_->W_CONTROL.push_back(ok);
    TBCONFIG(*window_);
    // Should a wait block, a close a few seconds later ends it with "esc" and a failure.
    failsafe_.setSingleShot(true);
    failsafe_.setInterval(3000);
    QObject::connect(&failsafe_, &QTimer::timeout, [this] {
      ADD_FAILURE() << "the wait did not end by itself";
      clickOk();
    });
  }
  void TearDown() override {
    window_.reset();
    setHostFactory({});
  }
  void clickOk() {
    if (QWidget* w = widgetOf(*window_)) {
      if (auto* button = w->findChild<QPushButton*>()) {
        button->click();
      }
    }
  }
  void pressKey(int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widgetOf(*window_), &event);
  }

  Context context_;
  ContextScope scope_{context_};
  std::unique_ptr<Window> window_;
  QTimer failsafe_;
};

TEST_F(QtWindowHostTest, KeyPressedBetweenTwoWaitsEndsTheNextWait) {
  window_->host()->show();
  pressKey(Qt::Key_Escape);  // the program is busy: nothing waits yet
  failsafe_.start();
  EXPECT_EQ(window_->host()->waitAction(), "esc");
  failsafe_.stop();
  // A later wait waits for the user again.
  QTimer::singleShot(50, [this] { clickOk(); });
  EXPECT_EQ(window_->host()->waitAction(), "ok1");
}

TEST_F(QtWindowHostTest, KeyPressedBeforeTheWindowIsShownAgainIsForgotten) {
  window_->host()->show();
  QWidget* widget = widgetOf(*window_);
  window_->host()->end();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(widget, &escape);  // the window is closed: the key belongs to nobody
  window_->host()->show();
  QTimer::singleShot(50, [this] { clickOk(); });
  EXPECT_EQ(window_->host()->waitAction(), "ok1");
}

}  // namespace
}  // namespace kit
