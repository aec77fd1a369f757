// MA Crossover in real (offscreen) Qt windows: the numerator's check box hidden and shown again
// by clicks, the browser's two row colours, and pictures in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <string>

#include "common/app_state.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scans/ma_crossover/crossover_fixture.h"
#include "scans/ma_crossover/stm640.h"
#include "scans/ma_crossover/stm640f.h"
#include "scans/screen_pictures.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;

// Both stocks pass with a band of ±100 and prices up to 99. Stock 1 is at 2.2 against an MA1 of
// 2.1, and stock 2 is at 3.2 against 2.6, about 23 %. The result therefore has a header and two
// rows, enough to show both colours.
class CrossoverScreensQtTest : public CrossoverFixture {
 protected:
  void SetUp() override {
    CrossoverFixture::SetUp();
    seedTexts();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDays({day("10/01/2024")});
    setParams({{"CkBox1Val", 2}, {"FmToler", -100}, {"ToToler", 100}, {"MaPriceTo", 99}});
    const char* names[][2] = {{"CHEUNG KONG", "長江實業"}, {"CLP HOLDINGS", "中電控股"}};
    for (int i = 0; i < 2; ++i) {
      const double code = i + 1;
      // The Chinese name is converted to Big5 before it is stored.
      addStock(code, names[i][0], "SEC", kit::utf8ToBig5(names[i][1]));
      close(code, "09/01/2024", 2.0);
      close(code, "10/01/2024", 2.2 + i);
    }
  }
  void TearDown() override {
    kit::screenObject<Stm640f>().oWin.reset();
    kit::setHostFactory({});
    common::app().pSysLang = "ENG";
    CrossoverFixture::TearDown();
  }
};

// Clicking MA1 as numerator hides MA1's check box, and clicking the close radio shows it again
// with its tick kept. F10 then confirms the form. In the browser, the first cells of rows 0 to 2
// give their colours before Esc leaves it.
TEST_F(CrossoverScreensQtTest, NumeratorHidesItsOwnCheckBoxAndRowsAlternate) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  auto box = [](QWidget* w) { return w->findChild<QCheckBox*>("ckb0118"); };
  bool hidden = false;
  bool tickKept = false;
  QColor header;
  QColor first;
  QColor second;
  keys.then(
      "form: click MA1 as numerator",
      [&](QWidget* w) { return box(w) != nullptr && box(w)->isVisible(); },
      [](QWidget* w) { postClick(w->findChild<QRadioButton*>("rdb0103")); });
  keys.then(
      "MA1 box hidden: click the close",
      [&](QWidget* w) { return box(w) != nullptr && !box(w)->isVisible(); },
      [&](QWidget* w) {
        hidden = true;
        postClick(w->findChild<QRadioButton*>("rdb0102"));
      });
  keys.then(
      "MA1 box back: F10", [&](QWidget* w) { return box(w) != nullptr && box(w)->isVisible(); },
      [&](QWidget* w) {
        tickKept = box(w)->isChecked();
        postKey(w, Qt::Key_F10);
      });
  keys.then(
      "browser: Esc",
      [](QWidget* w) {
        return w->windowTitle() == QStringLiteral("MA Crossover Browser") &&
               w->findChild<QTableWidget*>() != nullptr;
      },
      [&](QWidget* w) {
        // The body table is the one not named "footer" that has at least three rows; if more than
        // one qualifies, the last one wins.
        for (QTableWidget* table : w->findChildren<QTableWidget*>()) {
          if (table->objectName() != QStringLiteral("footer") && table->rowCount() >= 3 &&
              table->item(2, 0) != nullptr) {
            header = table->item(0, 0)->foreground().color();
            first = table->item(1, 0)->foreground().color();
            second = table->item(2, 0)->foreground().color();
          }
        }
        postKey(w, Qt::Key_Escape);
      });
  keys.start();
  EXPECT_TRUE(XSTM640());
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(tickKept);
  // The tags 1, 2, 1 match the colours read from the grid: tag 1 gives red on the header and the
  // second stock, and tag 2 gives pink on the first stock.
  EXPECT_EQ(result("PRN640", {"StCode", "TagTag"}),
            (std::vector<std::vector<std::string>>{{"0", "1"}, {"1", "2"}, {"2", "1"}}));
  EXPECT_EQ(header, kit::GridStyle::platformColour(kit::kColourRed));
  EXPECT_EQ(first, kit::GridStyle::platformColour(kit::kColourPink));
  EXPECT_EQ(second, header);
}

TEST_F(CrossoverScreensQtTest, PicturesInBothLanguages) {
  {
    // The script drives one run inside this block, so PRN640 has rows before the pictures. The
    // browser picture then shows them, and the scope ends before the Qt pictures are taken.
    kit::Script script;
    kit::ScriptScope scope(script);
    script.act("wri");
    script.act("esc");
    ASSERT_TRUE(XSTM640());
  }
  // Each entry gives a screen name, how to open it, and its English and Big5 titles. The last
  // lambda drops the form's window between shots.
  testing_support::picturesInBothLanguages(
      {
          {"STM640F", [] { XSTM640(); }, "MA Crossover Entry", "平均線交叉輸入"_b5},
          {"STM640B", [] { STM640BEXE(); }, "MA Crossover Browser", "平均線交叉瀏覽"_b5},
      },
      [] { kit::screenObject<Stm640f>().oWin.reset(); });
}

}  // namespace
}  // namespace scans::ma_crossover
