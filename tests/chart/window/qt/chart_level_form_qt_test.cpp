// The monitor level form in a real (offscreen) Qt window: a level clicked and confirmed goes back
// to the caller; Cancel leaves the caller's level and confirmation alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "chart/engine/chart_tables_fixture.h"
#include "chart/window/chart_level_form.h"
#include "platform/kit/generated_screen.h"
#include "platform/kit/param_form.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/ui.h"
#include "platform/xbase/workspace.h"
#include "test_support.h"
#include "texts/keyed_texts.h"

namespace chart {
namespace {

using testing_support::leaveWindows;

class ChartLevelFormQtTest : public ChartTablesFixture {
 protected:
  // SetUp fails early if the fixture's tables fail or the StLang work area is missing, because the
  // form's labels read the keyed texts seeded there; setUi hands back the Ui it replaces, which
  // TearDown puts back.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartTablesFixture::SetUp());
    xbase::WorkArea* stlang = xbase::Workspace::active().find("StLang");
    ASSERT_NE(stlang, nullptr);
    ASSERT_TRUE(texts::seedKeyedTexts(*stlang, testing_support::programTexts()).ok());
    kit::useQtWindows();
    m_previousUi = kit::setUi(std::make_unique<kit::QtUi>());
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    // The form's window is released before the previous Ui and the default host factory return.
    STM500G().oWin.reset();
    kit::setUi(std::move(m_previousUi));
    kit::setHostFactory({});
    ChartTablesFixture::TearDown();
  }

  std::unique_ptr<kit::Ui> m_previousUi;
};

// Searches all of w's descendants by object name and gives nullptr when none matches.
QRadioButton* radio(QWidget* w, const char* id) {
  return w->findChild<QRadioButton*>(QString::fromLatin1(id));
}

TEST_F(ChartLevelFormQtTest, ALevelClickedAndConfirmedGoesBackToTheCaller) {
  struct Case {
    const char* what;
    int start;
    const char* clicked;  // the radio button of the level chosen
    const char* button;   // "but0001" Ok, "but0002" Cancel
    int level;            // xMonLevel afterwards
    bool confirmed;
  };
  // The Cancel case clicks rdb0003 (level 9) yet expects the start level 2 and an unconfirmed
  // result.
  const Case cases[] = {
      {"7 chosen, Ok", 3, "rdb0005", "but0001", 7, true},
      {"0 chosen, Ok", 9, "rdb0012", "but0001", 0, true},
      {"9 chosen, Cancel", 2, "rdb0003", "but0002", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xbase::Value xMonLevel{static_cast<double>(c.start)};
    xbase::Value xRet{false};
    // The form reads and writes the caller's level and result through these names.
    kit::PrivateScope scope{{"xMonLevel", &xMonLevel}, {"xRet", &xRet}};
    bool startShown = false;
    testing_support::UserSteps steps(leaveWindows);
    steps
        .then(
            "the form with the caller's level",
            [](QWidget* w) {
              QRadioButton* top = radio(w, "rdb0003");
              return top != nullptr && top->isEnabled();
            },
            [&](QWidget* w) {
              // Buttons run downward from rdb0003 for level 9, so level L is button 12 - L: start
              // 3 gives rdb0009, start 9 gives rdb0003, and level 0 gives rdb0012.
              int n = 3 + 9 - c.start;
              // Two-digit numbers take one zero fewer, so 9 gives "rdb0009" and 12 gives
              // "rdb0012".
              std::string id = (n < 10 ? "rdb000" : "rdb00") + std::to_string(n);
              startShown = radio(w, id.c_str())->isChecked();
              w->grab().save(QStringLiteral(TOLVO_SCREENSHOT_DIR "/chart_level_form.png"));
              QRadioButton* r = radio(w, c.clicked);  // a click on its round mark
              // A point half the button's height in from its top left lands on the round mark
              // rather than the label text.
              testing_support::postClickAt(r, QPointF(r->height() / 2.0, r->height() / 2.0));
            })
        .then(
            "the level chosen", [&](QWidget* w) { return radio(w, c.clicked)->isChecked(); },
            [&](QWidget* w) {
              testing_support::postClick(w->findChild<QPushButton*>(QString::fromLatin1(c.button)));
            });
    // The steps must be started before the form runs, because they act from inside the nested wait
    // of the call below.
    steps.start();
    STM500GEXE("m");
    // This is false when some step's condition never held before the form closed.
    EXPECT_TRUE(steps.done());
    EXPECT_TRUE(startShown);
    EXPECT_EQ(xMonLevel, xbase::Value(static_cast<double>(c.level)));
    EXPECT_EQ(xRet.logical(), c.confirmed);
  }
}

}  // namespace
}  // namespace chart
