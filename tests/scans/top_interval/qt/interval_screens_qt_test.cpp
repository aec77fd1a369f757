// Top Interval in real (offscreen) Qt windows: the fall chosen by a click, and pictures in both
// languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "common/app_state.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scans/scan_fixture.h"
#include "scans/screen_pictures.h"
#include "scans/top_interval/interval_screens.h"
#include "scans/top_interval/interval_tables.h"
#include "scans/top_interval/stm636.h"
#include "scans/top_interval/stm636e.h"
#include "scans/top_interval/stm636f.h"

namespace scans::top_interval {
namespace {

using namespace kit::literals;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;

// Two stocks with closes on two days: stock 1 goes from 1.0 to 1.5 and stock 2 from 2.0 to 1.75,
// so only stock 2 falls.
class IntervalScreensQtTest : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({top_interval::registerTables}, {"PRN636"});
    seedShippedTexts(testing_support::programTexts());
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDays({day("15/03/2019")});
    addStock(1, "CHEUNG KONG", "SEC", "長江實業"_b5);
    addStock(2, "CLP HOLDINGS", "SEC", "中電控股"_b5);
    // In each pair, the first close falls on the earlier day and the second on the later one.
    const std::pair<double, double> closes[] = {{1.0, 1.5}, {2.0, 1.75}};
    for (int i = 0; i < 2; ++i) {
      append("DLYSUMY", {{"StCode2", common::STENCODE(i + 1)},
                         {"TxDate", day("01/06/2018")},
                         {"DlyClo", closes[i].first}});
      append("DLYSUMY", {{"StCode2", common::STENCODE(i + 1)},
                         {"TxDate", day("01/09/2018")},
                         {"DlyClo", closes[i].second}});
    }
  }
  // Both the form's window and the editor's are dropped so later tests build them afresh, and then
  // the language is set back to English.
  void TearDown() override {
    kit::screenObject<Stm636f>().oWin.reset();
    STM636E().oWin.reset();
    kit::setHostFactory({});
    common::app().pSysLang = "ENG";
    ScanFixture::TearDown();
  }
};

TEST_F(IntervalScreensQtTest, DeclineChosenByClick) {
  // The Qt interface is put in for these steps, and the previous one is put back before the table
  // is read.
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  keys.then(
      "form: click Decline Interval",
      [](QWidget* w) { return w->findChild<QRadioButton*>("rdb0002") != nullptr; },
      [](QWidget* w) { postClick(w->findChild<QRadioButton*>("rdb0002")); });
  // F10 is only posted once the click has checked Decline Interval.
  keys.then(
      "Decline chosen: F10",
      [](QWidget* w) {
        auto* r = w->findChild<QRadioButton*>("rdb0002");
        return r != nullptr && r->isChecked();
      },
      [](QWidget* w) { postKey(w, Qt::Key_F10); });
  // The browser is told by its title. Esc leaves it and ends the run.
  keys.then(
      "browser: Esc",
      [](QWidget* w) { return w->windowTitle() == QStringLiteral("Top Interval Browse"); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  // The run is opened with RAISE, yet the result holds only stock 2, the one that falls: the click
  // chose the decline.
  EXPECT_TRUE(XSTM636("RAISE", false));
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(result("PRN636", {"StCode", "Percent2"}),
            (std::vector<std::vector<std::string>>{{"2", "12.0000"}}));
}

// Two inserts in the row editor by clicks: the first OK stores the blank row; the second is
// refused by the duplicate box, the form stays open and Quit leaves it.
TEST_F(IntervalScreensQtTest, EditorInsertsByClicks) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  auto editor = [](QWidget* w) {
    return w->windowTitle() == QStringLiteral("Edit PRN636") &&
           w->findChild<QPushButton*>("but0001") != nullptr;
  };
  // There are two separate step lists, one for each editor run. The first stores a blank row; the
  // second meets the same blank key again.
  testing_support::UserSteps first(leaveWindows);
  first.then("editor: click OK", editor,
             [](QWidget* w) { postClick(w->findChild<QPushButton*>("but0001")); });
  first.start();
  // The editor is opened with "a" for an insert, and the OK click stores a row with StCode 0.
  EXPECT_TRUE(STM636EEXE("a"));
  EXPECT_TRUE(first.done());

  testing_support::UserSteps second(leaveWindows);
  second.then("editor: click OK", editor,
              [](QWidget* w) { postClick(w->findChild<QPushButton*>("but0001")); });
  // The duplicate box is dismissed with Enter. The editor is then still open, and the next step
  // quits it.
  second.then("duplicate box: Enter", isKitBox, [](QWidget* w) { postKey(w, Qt::Key_Return); });
  second.then("editor again: click Quit", editor,
              [](QWidget* w) { postClick(w->findChild<QPushButton*>("but0002")); });
  second.start();
  EXPECT_TRUE(STM636EEXE("a"));
  EXPECT_TRUE(second.done());
  kit::setUi(std::move(previous));
  // Only the first blank row is stored: code 0 and percentage 0.0000.
  EXPECT_EQ(result("PRN636", {"StCode", "Percent2"}),
            (std::vector<std::vector<std::string>>{{"0", "0.0000"}}));
}

// A rise run fills PRN636 before the browse is pictured. The editor's title is the same text in
// both languages, and both windows are dropped for each language.
TEST_F(IntervalScreensQtTest, PicturesInBothLanguages) {
  ASSERT_TRUE(autoSTM636A());
  testing_support::picturesInBothLanguages(
      {
          {"STM636F", [] { XSTM636("RAISE", false); }, "Top Interval", "最大差距參數"_b5},
          {"STM636B", [] { STM636BEXE(); }, "Top Interval Browse", "最大差距瀏覽"_b5},
          {"STM636E", [] { STM636EEXE(); }, "Edit PRN636", "Edit PRN636"},
      },
      [] {
        kit::screenObject<Stm636f>().oWin.reset();
        STM636E().oWin.reset();
      });
}

}  // namespace
}  // namespace scans::top_interval
