// The New Stock, Monitor Level, Closing Price Compare and Board Meeting screens in real (offscreen)
// Qt windows: "Include" cleared with a click and the run confirmed with F10, and pictures of the
// forms and browsers in both languages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <memory>
#include <string>

#include "common/app_state.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scans/listings/listings_fixture.h"
#include "scans/listings/stm615.h"
#include "scans/listings/stm615f.h"
#include "scans/listings/stm616.h"
#include "scans/listings/stm618.h"
#include "scans/listings/stm618f.h"
#include "scans/listings/stm642.h"
#include "scans/listings/stm642f.h"
#include "scans/screen_pictures.h"

namespace scans::listings {
namespace {

using namespace kit::literals;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;

// The run uses real offscreen Qt windows and saves pictures to TOLVO_SCREENSHOT_DIR. Stock 1 is
// new, 2 is renamed, and 3 has an interim announcement a week ahead and level 9, so the board
// meeting and monitor level browsers have a row.
class ListingScreensQtTest : public ListingsFixture {
 protected:
  void SetUp() override {
    ListingsFixture::SetUp();
    seedTexts();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDays({day("05/01/2024")});
    // Ten days back falls inside the ninety-day window of the unattended New Stock run used by the
    // pictures test.
    const xbase::Date recent = xbase::Date::today().addDays(-10);
    addNamed(1, "NEW LISTING", kit::utf8ToBig5("新上市"), recent);
    addNamed(2, "RENAMED", kit::utf8ToBig5("改名"), recent);
    addFormerName(2, recent.addDays(-300), "FORMER NAME", kit::utf8ToBig5("舊名"));
    append("STMAST", {{"StCode", 3},
                      {"StEngName", "MEETING SOON"},
                      {"StChiName", kit::utf8ToBig5("將開會")},
                      {"IntAnnDate", xbase::Date::today().addDays(7)},
                      {"IntAnnDesc", "INTERIM RESULTS"},
                      {"Suggest", 9}});
  }
  void TearDown() override {
    kit::screenObject<Stm615f>().oWin.reset();
    kit::screenObject<Stm642f>().oWin.reset();
    kit::screenObject<Stm618f>().oWin.reset();
    kit::setHostFactory({});
    common::app().pSysLang = "ENG";
    ListingsFixture::TearDown();
  }
};

TEST_F(ListingScreensQtTest, IncludeClearedWithAClickLeavesOutRenamedStocks) {
  // setUi hands back the previous UI, and it is put back once the run is over.
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  // Each step waits until its check holds on a window and then posts its input. The second step
  // waits until the box is actually cleared, so F10 never confirms the form with Include still
  // ticked.
  keys.then(
      "form: click Include",
      [](QWidget* w) {
        auto* box = w->findChild<QAbstractButton*>("ckb0007");
        return box != nullptr && box->isChecked();
      },
      [](QWidget* w) { postClick(w->findChild<QAbstractButton*>("ckb0007")); });
  keys.then(
      "cleared: F10",
      [](QWidget* w) {
        auto* box = w->findChild<QAbstractButton*>("ckb0007");
        return box != nullptr && !box->isChecked();
      },
      [](QWidget* w) { postKey(w, Qt::Key_F10); });
  keys.then(
      "browser: Esc",
      [](QWidget* w) { return w->windowTitle() == QStringLiteral("New Stock Browser"); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(XSTM615(false));
  // Checks that the scripted steps were worked through.
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  // Stock 2 has a former name and is left out; stock 3 has no NameStart and is not listed.
  EXPECT_EQ(result("PRN614", {"StCode"}), (std::vector<std::vector<std::string>>{{"1"}}));
}

TEST_F(ListingScreensQtTest, PicturesInBothLanguages) {
  // Fills PRN614, the board meeting list (form confirmed, browser left) and the monitor level list
  // (reload answered Yes) before taking pictures, so the browsers show rows.
  ASSERT_TRUE(XSTM615(true));
  {
    kit::TestDriver driver;
    driver.script.act("wri");
    driver.script.act("esc");
    ASSERT_TRUE(XSTM642());
  }
  {
    kit::TestDriver driver;
    driver.script.act("esc");
    ui_->answerBoxes({1});
    ASSERT_TRUE(XSTM616());
  }
  // Each entry gives the picture name, a call that opens the screen, and its English and Chinese
  // titles.
  testing_support::picturesInBothLanguages({
      {"STM615F", [] { XSTM615(false); }, "New Stock Entry", "新股票輸入"_b5},
      {"STM614", [] { STM614EXE(); }, "New Stock Browser", "新股票瀏覽"_b5},
      {"STM617", [] { STM617EXE(); }, "Monitor Level Browser", "監察級別瀏覽"_b5},
      {"STM618F", [] { XSTM618(); }, "Closing Price Compare", "收市價比較參數"_b5},
      {"STM619", [] { STM619EXE(); }, "Closing Price Compare Browser", "收市價比較瀏覽"_b5},
      {"STM642F", [] { XSTM642(); }, "Meeting Date Entry", "董事會日期輸入"_b5},
      {"STM642B", [] { STM642BEXE(); }, "Board Meeting Date Browser", "董事會日期瀏覽"_b5},
  });
}

}  // namespace
}  // namespace scans::listings
