// Period Highest or Lowest in real (offscreen) Qt windows: the form driven by clicks and keys,
// the browser's chart hand-over after a Down key, and pictures in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/shown_whole.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scans/period_high_low/period_fixture.h"
#include "scans/period_high_low/stm630.h"
#include "scans/period_high_low/stm630f.h"
#include "scans/screen_pictures.h"

namespace scans::period_high_low {
namespace {

using namespace kit::literals;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;

// Three stocks, coded 1 to 3, each close at 5.0 on an earlier day and at 1.0, 2.0 and 3.0 on the
// one trading day, so every stock ends below its earlier close.
class PeriodScreensQtTest : public PeriodFixture {
 protected:
  void SetUp() override {
    PeriodFixture::SetUp();
    seedTexts();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDays({day("15/03/2019")});
    // Each pair is an English and a Chinese name. The Chinese one is written here as UTF-8 and
    // turned into Big5 before it is stored.
    const char* names[][2] = {{"CHEUNG KONG", "長江實業"},
                              {"CLP HOLDINGS", "中電控股"},
                              {"HK & CHINA GAS", "香港中華煤氣"}};
    for (int i = 0; i < 3; ++i) {
      const double code = i + 1;
      addStock(code, names[i][0], "SEC", kit::utf8ToBig5(names[i][1]));
      close(code, "01/02/2019", 5.0);
      close(code, "15/03/2019", 1.0 + i);  // all new lows
    }
  }
  void TearDown() override {
    // The form's window is dropped so the next test builds it again. The chart hook is cleared
    // because the tests' hooks capture their local vectors by reference.
    kit::screenObject<Stm630f>().oWin.reset();
    kit::setHostFactory({});
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    PeriodFixture::TearDown();
  }
};

TEST_F(PeriodScreensQtTest, LowestChosenByClickAndChartOnTheSecondRow) {
  std::vector<std::string> codes;
  std::vector<int> positions;
  // Records the code the browser hands over, and the code position held in the app state at that
  // moment.
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    positions.push_back(common::app().p500CodePos);
  };
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  auto browser = [](QWidget* w) {
    return w->windowTitle() == QStringLiteral("Highest Lowest Browser") &&
           w->findChild<QTableWidget*>() != nullptr;
  };
  keys.then(
      "form: click Lowest Tree",
      [](QWidget* w) { return w->findChild<QRadioButton*>("rdb0002") != nullptr; },
      [](QWidget* w) { postClick(w->findChild<QRadioButton*>("rdb0002")); });
  // Waiting until the radio button is checked keeps F10 from being posted before the click has
  // taken effect.
  keys.then(
      "Lowest chosen: F10",
      [](QWidget* w) {
        auto* r = w->findChild<QRadioButton*>("rdb0002");
        return r != nullptr && r->isChecked();
      },
      [](QWidget* w) { postKey(w, Qt::Key_F10); });
  keys.then("browser: Down, F9", browser, [](QWidget* w) {
    postKey(w, Qt::Key_Down);
    postKey(w, Qt::Key_F9);
  });
  // Esc is only posted once the hook has recorded a code and the browser window is found again.
  keys.then(
      "chart closed: Esc", [&](QWidget* w) { return browser(w) && !codes.empty(); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  // The run is opened with "H", yet every row below holds L: the click on rdb0002 is what chose
  // Lowest.
  EXPECT_TRUE(XSTM630(false, "H"));
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(result("PRN630", {"StCode", "TreeType"}),
            (std::vector<std::vector<std::string>>{{"1", "L"}, {"2", "L"}, {"3", "L"}}));
  // Down moved the cursor from the first row to the second, so there is one hand-over: stock 2, at
  // position 2.
  EXPECT_EQ(codes, std::vector<std::string>{"    2"});
  EXPECT_EQ(positions, std::vector<int>{2});
}

// The form's OK and Cancel stand on the row under the tree dates: apart from that date line,
// with the form's texts whole, in both languages.
TEST_F(PeriodScreensQtTest, FormButtonsStandApartFromTheDateLine) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    kit::screenObject<Stm630f>().oWin.reset();
    std::vector<int> gaps;
    testing_support::UserSteps keys(leaveWindows);
    keys.then(
        "form: look, Esc",
        [](QWidget* w) { return w->findChild<QRadioButton*>("rdb0002") != nullptr; },
        [&](QWidget* w) {
          testing_support::expectFormShownWhole(w);
          // Only dates whose column span overlaps a button's are measured. A date standing beside
          // the button, not above it, cannot touch it.
          for (const char* button : {"but0001", "but0002"}) {
            const QRect b = w->findChild<QPushButton*>(button)->geometry();
            for (const char* date : {"say0008", "say0009", "sTreeFm", "say0010", "sTreeTo"}) {
              const QRect d = w->findChild<QWidget*>(date)->geometry();
              if (b.left() <= d.right() && d.left() <= b.right()) {
                // For example, a date field whose bottom is pixel row 100 and a button whose top
                // is row 103 leave a gap of 2, the least the test allows.
                gaps.push_back(b.top() - d.bottom() - 1);  // pixel rows between them
              }
            }
          }
          w->grab().save(QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) +
                                                "/period_form_buttons_" + lang + ".png"));
          postKey(w, Qt::Key_Escape);
        });
    keys.start();
    XSTM630(false, "H");
    EXPECT_TRUE(keys.done());
    // Without this check, a layout with no date above a button would pass the gap checks with
    // nothing measured.
    ASSERT_FALSE(gaps.empty());
    for (int gap : gaps) {
      EXPECT_GE(gap, 2);
    }
  }
  kit::setUi(std::move(previous));
}

// A run of the scan comes first so the browser has rows when it is pictured. The form's window is
// dropped for each language so it is built in that language.
TEST_F(PeriodScreensQtTest, PicturesInBothLanguages) {
  ASSERT_TRUE(autoSTM630B());
  testing_support::picturesInBothLanguages(
      {
          {"STM630F", [] { XSTM630(false, "H"); }, "Highest Tree Lowest Tree",
           "期間最高最低參數"_b5},
          {"STM632", [] { STM632EXE(); }, "Highest Lowest Browser", "最高最低瀏覽"_b5},
      },
      [] { kit::screenObject<Stm630f>().oWin.reset(); });
}

}  // namespace
}  // namespace scans::period_high_low
