// Bid Freely in real (offscreen) Qt windows: a side chosen by a click, the browser left with
// Esc, and pictures in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <functional>
#include <memory>
#include <string>

#include "common/app_state.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scans/bid_freely/bid_fixture.h"
#include "scans/bid_freely/stm622.h"
#include "scans/bid_freely/stm622f.h"
#include "scans/screen_pictures.h"

namespace scans::bid_freely {
namespace {

using namespace kit::literals;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;

class BidScreensQtTest : public BidFixture {
 protected:
  void SetUp() override {
    BidFixture::SetUp();
    // Screens now open as real Qt windows. The picture folder must exist before any picture is
    // saved.
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addStock(1, "CHEUNG KONG", "SEC", "長江實業"_b5);
    quote(1, "15/01/2019", 0.500, 0.650);
    // Stock 2 has no bid, so it is the only ask-only stock. The Chinese names are used in the
    // Chinese pictures.
    addStock(2, "CLP HOLDINGS", "SEC", "中電控股"_b5);
    quote(2, "15/01/2019", 0, 0.650);
  }
  void TearDown() override {
    kit::screenObject<Stm622f>().oWin.reset();
    // Clears the host factory that useQtWindows set, so later tests get the default windows again.
    kit::setHostFactory({});
    common::app().pSysLang = "ENG";
    BidFixture::TearDown();
  }
};

TEST_F(BidScreensQtTest, AskOnlyChosenByClick) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  keys.then(
      "form: click Ask Only",
      [](QWidget* w) { return w->findChild<QRadioButton*>("rdb0036") != nullptr; },
      [](QWidget* w) { postClick(w->findChild<QRadioButton*>("rdb0036")); });
  // F10 waits until the button shows as checked, so the click has been handled before the form is
  // accepted.
  keys.then(
      "Ask Only chosen: F10",
      [](QWidget* w) {
        auto* r = w->findChild<QRadioButton*>("rdb0036");
        return r != nullptr && r->isChecked();
      },
      [](QWidget* w) { postKey(w, Qt::Key_F10); });
  keys.then(
      "browser: Esc",
      [](QWidget* w) { return w->windowTitle() == QStringLiteral("Bid Freely Browser"); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  // The steps are started before the run, and done() is checked afterwards, so every step must
  // have happened while XSTM622 ran.
  keys.start();
  EXPECT_TRUE(XSTM622(false));
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(result("PRN623", {"StCode", "AskClo"}),
            (std::vector<std::vector<std::string>>{{"2", "0.650"}}));
}

TEST_F(BidScreensQtTest, PicturesInBothLanguages) {
  // Fills PRN623 first so that the browser picture has rows. The lambda passed last drops the
  // form's window between pictures.
  ASSERT_TRUE(autoSTM622());
  testing_support::picturesInBothLanguages(
      {
          {"STM622F", [] { XSTM622(false); }, "Bid Freely Entry", "買賣差價輸入"_b5},
          {"STM623", [] { STM623EXE(); }, "Bid Freely Browser", "買賣差價瀏覽"_b5},
      },
      [] { kit::screenObject<Stm622f>().oWin.reset(); });
}

}  // namespace
}  // namespace scans::bid_freely
