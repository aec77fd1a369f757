// Crossover Scanning in real (offscreen) Qt windows: typing and a click in the entry form, left
// with Cancel, and pictures of the form and the browser in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "common/app_state.h"
#include "editors/qt/form_steps.h"
#include "platform/kit/param_form.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scans/ma_crossover/crossover_fixture.h"
#include "scans/ma_crossover/stm624f.h"
#include "scans/screen_pictures.h"

namespace scans::ma_crossover {
namespace {

using namespace kit::literals;
using testing_support::leaveWindows;
using testing_support::postClick;

// These tests open real Qt windows, so the screenshot folder must exist before any pictures are
// taken. TearDown clears the host factory so that later tests do not get Qt windows.
class CrossoverScanningQtTest : public ScanningFixture {
 protected:
  void SetUp() override {
    ScanningFixture::SetUp();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    kit::setHostFactory({});
    ScanningFixture::TearDown();
  }
};

// PrivateScope binds the names the form reads and writes to these locals, which lets the test see
// whether Cancel left the caller's values alone.
TEST_F(CrossoverScanningQtTest, TypedAndClickedThenCancelled) {
  // Dates given, so that leaving the date field after the stock type raises no refusal.
  xbase::Value xTypeCode("   "), xCrossGrp("MACD"), xRet(false);
  xbase::Value xFmDate{xbase::Date::fromYmd(2019, 3, 1)}, xToDate{xbase::Date::fromYmd(2019, 3, 5)};
  kit::PrivateScope scope{{"xTypeCode", &xTypeCode},
                          {"xFmDate", &xFmDate},
                          {"xToDate", &xToDate},
                          {"xCrossGrp", &xCrossGrp},
                          {"xRet", &xRet}};
  // setUi returns the Ui it replaces, and that Ui is put back once the window has ended.
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  // The steps run in the order given. Each one acts once its check holds on a shown window.
  testing_support::UserSteps steps(leaveWindows);
  // The form stores the typed "abc" upper-cased, as the check after the run shows.
  steps.then("form: type the stock type", testing_support::typingIn(STM624F(), "sTypeCode"),
             [](QWidget*) { testing_support::typeAndTab("abc"); });
  steps.then(
      "click RSI", [](QWidget* w) { return w->findChild<QRadioButton*>("rdb0052") != nullptr; },
      [](QWidget* w) { postClick(w->findChild<QRadioButton*>("rdb0052")); });
  steps.then(
      "RSI chosen: Cancel",
      [](QWidget* w) {
        auto* r = w->findChild<QRadioButton*>("rdb0052");
        return r != nullptr && r->isChecked();
      },
      [](QWidget* w) { postClick(w->findChild<QPushButton*>("but0002")); });
  steps.start();
  EXPECT_TRUE(STM624FEXE("a"));  // the window ran
  EXPECT_TRUE(steps.done());
  kit::setUi(std::move(previous));
  // Even after Cancel the form object keeps what was typed and clicked, while the caller's bound
  // values stay as they were.
  EXPECT_EQ(STM624F().sTypeCode.text(), "ABC");
  EXPECT_EQ(STM624F().sCrossGrp.text(), "RSI");
  // Cancelled: the caller's values stay.
  EXPECT_EQ(xTypeCode.text(), "   ");
  EXPECT_EQ(xCrossGrp.text(), "MACD");
  EXPECT_FALSE(xRet.logical());
}

TEST_F(CrossoverScanningQtTest, PicturesInBothLanguages) {
  // One PRN625 row gives the browser picture something to show.
  append("PRN625", {{"StCode", 5.0},
                    {"StName", std::string("HSBC")},
                    {"DlyClo", 61.25},
                    {"ShaTrade", 1234567.0}});
  testing_support::picturesInBothLanguages(
      {
          {"STM624F", [] { STM624FEXE(); }, "Crossover Entry", "交叉輸入"_b5},
          {"STM625", [] { STM625EXE(); }, "Crossover Browser", "交叉瀏覽"_b5},
      },
      [] { STM624F().oWin.reset(); });
}

}  // namespace
}  // namespace scans::ma_crossover
