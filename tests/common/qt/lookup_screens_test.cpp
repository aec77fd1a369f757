// The look-up windows in real (offscreen) Qt windows: keys move the cursor and Enter accepts,
// and the stock look-up is pictured in both languages for review.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>

#include "common/lookup_fixture.h"
#include "common/lookup_windows.h"
#include "platform/kit/qt/modal_window_helpers.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/window_host.h"

namespace common {
namespace {

class LookupScreensTest : public LookupFixture {
 protected:
  void SetUp() override {
    LookupFixture::SetUp();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    // The windows' Qt hosts go with the test, not with the program's static objects.
    for (LookupWindow* w : {&STMWIN(), &MONWIN(), &STTWIN()}) {
      w->oWin.reset();
    }
    kit::setHostFactory({});
    LookupFixture::TearDown();
  }
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
  static void press(QWidget* w, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
  }
  // Presses `key` until the window has gone: a key that ends the window's wait is taken only
  // once the window waits for the user.
  static void pressUntilClosed(QWidget* w, int key) {
    auto* timer = new QTimer(w);  // goes with the window
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, w, key] {
      if (!w->isVisible()) {
        timer->stop();
        timer->deleteLater();
        return;
      }
      press(w, key);
    });
    timer->start();
  }
};

TEST_F(LookupScreensTest, ArrowsMoveTheCursorAndEnterAccepts) {
  xbase::WorkArea* stmast = hold("StMast", 1);
  testing_support::whenModalWindow([](QWidget* w) {
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Down);
    press(w, Qt::Key_Up);
    pressUntilClosed(w, Qt::Key_Return);
  });
  ASSERT_TRUE(STMWINEXE(1));
  EXPECT_EQ(kit::Context::current().Act, "ret");
  EXPECT_EQ(code(stmast), 5);
}

TEST_F(LookupScreensTest, EscapeLeaves) {
  xbase::WorkArea* sttype = hold("StType", 1);
  testing_support::whenModalWindow([](QWidget* w) {
    press(w, Qt::Key_End);
    pressUntilClosed(w, Qt::Key_Escape);
  });
  ASSERT_TRUE(STTWINEXE(1));
  EXPECT_EQ(kit::Context::current().Act, "esc");
  EXPECT_EQ(sttype->field("TypeCode")->text(), "WAR");
}

TEST_F(LookupScreensTest, StockLookUpInBothLanguages) {
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    app().pSysLang = lang;
    const std::string file =
        shot(std::string("stock_lookup_") + (std::string(lang) == "ENG" ? "en" : "zh") + ".png");
    kit::Script script;
    kit::ScriptScope scope(script);
    script.screenshot(file);
    script.act("esc");
    ASSERT_TRUE(STMWINEXE(1));
    EXPECT_EQ(script.shownScreens, std::vector<std::string>{""});  // a look-up has no title
    QImage image(QString::fromStdString(file));
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 300);
  }
}

}  // namespace
}  // namespace common
