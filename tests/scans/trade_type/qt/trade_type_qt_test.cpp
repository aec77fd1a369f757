// The Trade Type screens in real (offscreen) Qt windows: the trade type typed with keys and
// refused, the browser's chart on the row the cursor went to, and pictures in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "scans/screen_pictures.h"
#include "scans/trade_type/stm620.h"
#include "scans/trade_type/stm620f.h"
#include "scans/trade_type/trade_type_fixture.h"

namespace scans::trade_type {
namespace {

using namespace kit::literals;
using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;
using testing_support::postText;

// Two stocks on the one trading day, each with one deal marked U and one marked Y. A U scan
// therefore writes two rows, and a scan of every marked deal writes four.
class TradeTypeQtTest : public TradeTypeFixture {
 protected:
  void SetUp() override {
    TradeTypeFixture::SetUp();
    seedTexts();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDays({friday});
    const char* names[][2] = {{"CHEUNG KONG", "長江實業"}, {"CLP HOLDINGS", "中電控股"}};
    for (int i = 0; i < 2; ++i) {
      const double code = i + 1;
      addStock(code, names[i][0], "SEC", kit::utf8ToBig5(names[i][1]));
      addDeal({code, friday, 1, 2000000, 10, "U"});
      addDeal({code, friday, 2, 1000000, 10, "Y"});
    }
  }
  void TearDown() override {
    // The form's window, the host factory and the chart hook are cleared and English is set back,
    // so no window or capturing hook outlives the test.
    kit::screenObject<Stm620f>().oWin.reset();
    kit::setHostFactory({});
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    TradeTypeFixture::TearDown();
  }
  // Builds a path inside the picture folder for a file name.
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
  // This member is initialised when the fixture is built, so it is already set when SetUp uses it.
  const xbase::Date friday = day("05/01/2024");
};

// "Q" typed in the trade type is refused when the field is left and the focus stays; "u" is
// taken as "U", and F10 runs the scan, whose report's print menu is cancelled.
TEST_F(TradeTypeQtTest, TradeTypeTypedWithKeys) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  QString refusal;
  // The helper's steps type Q into the trade type, which is refused, then u, which is taken. The
  // refusal text is captured into refusal.
  testing_support::refusedThenTaken(keys, "sStockType", "sTypeCode", "Q", "u", &refusal);
  // The print menu is told from the form by the trade type field being gone.
  keys.then(
      "print menu: Esc", [](QWidget* w) { return w->findChild<QWidget*>("sTypeCode") == nullptr; },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(XSTM620(false));
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  // The refusal lists the trade types the field takes.
  EXPECT_EQ(refusal, QStringLiteral("ALL-SPE-U-Y-X-P-D-M-C"));
  // Only the U deals were found: one row per stock.
  EXPECT_EQ(result("PRN620", {"StCode", "TxType"}),
            (std::vector<std::vector<std::string>>{{"1", "U"}, {"2", "U"}}));
}

// A trade type stored trimmed by its check does not narrow the field: the next text typed is
// taken whole, to the three places of its picture. "Q" refused, then "ALL" with no stock code
// asks for one; "U" taken, then "SPE" finds every marked deal.
TEST_F(TradeTypeQtTest, TradeTypeTypedAgainTakesTheWholeText) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  QString refusal;
  QString needCode;
  {
    // First run: Q is refused, then ALL is taken, but with no stock code the form shows an error
    // box.
    testing_support::UserSteps keys(leaveWindows);
    testing_support::refusedThenTaken(keys, "sStockType", "sTypeCode", "Q", "ALL", &refusal);
    keys.then("error box: Enter", isKitBox, [&](QWidget* w) {
      // The box's text is read before Enter closes it.
      needCode = boxText(w);
      postKey(w, Qt::Key_Return);
    });
    keys.start();
    XSTM620(false);
    EXPECT_TRUE(keys.done());
  }
  EXPECT_EQ(refusal, QStringLiteral("ALL-SPE-U-Y-X-P-D-M-C"));
  EXPECT_EQ(needCode, QStringLiteral("Need stock code !"));
  {
    testing_support::UserSteps keys(leaveWindows);
    keys.then(
        "form: click the trade type",
        [](QWidget*) { return testing_support::editingField("sStockType"); },
        [](QWidget* w) { postClick(w->findChild<QLineEdit*>("sTypeCode")); });
    keys.then(
        "trade type: U, Enter", [](QWidget*) { return testing_support::editingField("sTypeCode"); },
        [](QWidget* w) {
          // Ctrl+A selects the text already in the field, so U replaces it rather than being added
          // to it.
          postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
          postText(w, "U");
          postKey(w, Qt::Key_Return);
        });
    // Enter moved the focus on to the share value, and the click brings it back to the trade type.
    keys.then(
        "share value: click the trade type",
        [](QWidget*) { return testing_support::editingField("sShareVal"); },
        [](QWidget* w) { postClick(w->findChild<QLineEdit*>("sTypeCode")); });
    keys.then(
        "trade type: SPE over it, F10",
        [](QWidget*) { return testing_support::editingField("sTypeCode"); },
        [](QWidget* w) {
          // SPE is typed over the stored U. All three letters are taken, as the four rows below
          // show.
          postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
          postText(w, "SPE");
          postKey(w, Qt::Key_F10);
        });
    keys.then(
        "print menu: Esc",
        [](QWidget* w) { return w->findChild<QWidget*>("sTypeCode") == nullptr; },
        [](QWidget* w) { postKey(w, Qt::Key_Escape); });
    keys.start();
    EXPECT_TRUE(XSTM620(false));
    EXPECT_TRUE(keys.done());
  }
  kit::setUi(std::move(previous));
  // SPE found all four deals: both types for both stocks.
  EXPECT_EQ(
      result("PRN620", {"StCode", "TxType"}),
      (std::vector<std::vector<std::string>>{{"1", "U"}, {"1", "Y"}, {"2", "U"}, {"2", "Y"}}));
}

TEST_F(TradeTypeQtTest, ChartOfTheRowTheCursorWentTo) {
  // A run with the argument true fills PRN620 first, so the browser has rows.
  ASSERT_TRUE(XSTM620(true));
  std::vector<std::string> codes;
  std::vector<int> positions;
  // Records each handed-over code and the code position in the app state at that moment.
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    positions.push_back(common::app().p500CodePos);
  };
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  auto browser = [](QWidget* w) {
    return w->windowTitle() == QStringLiteral("Trade Type Browser");
  };
  // Down moves the cursor to the second row before F9 asks for the chart.
  keys.then("browser: Down, F9", browser, [](QWidget* w) {
    postKey(w, Qt::Key_Down);
    postKey(w, Qt::Key_F9);
  });
  // Esc waits until the hook has recorded a code and the browser window is found again.
  keys.then(
      "chart closed: Esc", [&](QWidget* w) { return browser(w) && !codes.empty(); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM621EXE());
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  // There is one hand-over, for stock 2 at position 2.
  EXPECT_EQ(codes, std::vector<std::string>{"    2"});
  EXPECT_EQ(positions, std::vector<int>{2});
}

TEST_F(TradeTypeQtTest, PicturesInBothLanguages) {
  // The scan is run first so the browser picture shows rows. No function is given to run between
  // the two languages.
  ASSERT_TRUE(XSTM620(true));
  testing_support::picturesInBothLanguages({
      {"STM620F", [] { XSTM620(false); }, "Trade Type Entry", "交易類別輸入"_b5},
      {"STM621", [] { STM621EXE(); }, "Trade Type Browser", "交易類別瀏覽"_b5},
  });
}

}  // namespace
}  // namespace scans::trade_type
