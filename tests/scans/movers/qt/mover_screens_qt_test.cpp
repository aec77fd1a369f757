// The mover scans' screens in real (offscreen) Qt windows: the browser driven by posted keys
// inside its own loop (footers following the cursor, the chart hand-over), and pictures of the
// forms and browsers in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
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
#include "scans/movers/mover_screens.h"
#include "scans/movers/movers_fixture.h"
#include "scans/movers/result_copies.h"
#include "scans/movers/stm602.h"
#include "scans/movers/stm602f.h"
#include "scans/movers/stm604.h"
#include "scans/movers/stm604f.h"
#include "scans/movers/stm610.h"
#include "scans/movers/stm610f.h"

namespace scans::movers {
namespace {

using namespace kit::literals;
using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;
using testing_support::postText;

// Each test gets the seeded screen texts, Qt windows and two trading days on which stocks 1 to 4
// close at 10 on Thursday and at 10.5, 11.5, 12.5 and 13.5 on Friday. That is a rise of 5, 15, 25
// and 35 %, on three times the shares. Stock 5 goes from 60 to 61 (about 1.67 %), so a raise
// ranking lists 4, 3, 2, 1, 5.
class MoverScreensQtTest : public MoversFixture {
 protected:
  const xbase::Date friday = day("05/01/2024");
  const xbase::Date thursday = day("04/01/2024");

  void SetUp() override {
    MoversFixture::SetUp();
    seedTexts();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDays({thursday, friday});
    const char* names[][2] = {{"CHEUNG KONG", "長江實業"},
                              {"CLP HOLDINGS", "中電控股"},
                              {"HK & CHINA GAS", "香港中華煤氣"},
                              {"WHARF", "九龍倉集團"}};
    for (int i = 0; i < 4; ++i) {
      const double code = i + 1;
      // The Chinese names are stored as Big5 bytes: converted here at run time, and through the
      // _b5 literal for stock 5.
      addStock(code, names[i][0], "SEC", kit::utf8ToBig5(names[i][1]));
      addDaily({code, thursday, 10, 10, 1000.0 * (i + 1), 10000.0 * (i + 1)});
      addDaily({code, friday, 10, 10.5 + i, 3000.0 * (i + 1), 31500.0 * (i + 1)});
    }
    addStock(5, "HSBC HOLDINGS", "SEC", "匯豐控股"_b5);
    addDailies({{5, thursday, 60, 60, 100, 6000}, {5, friday, 60, 61, 400, 24400}});
    setParams({{"TotPassDy1", 2}, {"MovePcn1", 50}});
  }
  // The windows kept by the three form objects are dropped, and the chart hook and host factory
  // cleared, so nothing from one test reaches the next. The language goes back to ENG because
  // several tests switch it to CHI.
  void TearDown() override {
    kit::screenObject<Stm602f>().oWin.reset();
    kit::screenObject<Stm604f>().oWin.reset();
    kit::screenObject<Stm610f>().oWin.reset();
    kit::setHostFactory({});
    common::chartWindowHook() = nullptr;
    common::app().pSysLang = "ENG";
    MoversFixture::TearDown();
  }
  // TOLVO_SCREENSHOT_DIR is created in SetUp, so the picture can be saved there.
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
  // The footer is found by its object name. It is null on windows without one, which the step
  // predicates use to tell a browser from other windows.
  static QTableWidget* footer(QWidget* w) { return w->findChild<QTableWidget*>("footer"); }
  // Gives an empty string when there is no footer or no item in row 0 at that column, so
  // predicates can poll before the browser is filled.
  static QString footerText(QWidget* w, int column) {
    QTableWidget* f = footer(w);
    QTableWidgetItem* item = f != nullptr ? f->item(0, column) : nullptr;
    return item != nullptr ? item->text() : QString();
  }
};

TEST_F(MoverScreensQtTest, FootersFollowTheCursorAndChartGetsThePosition) {
  // Way 1 lists stocks 4, 3, 2, 1 and 5; the second row gets a description of its own, so that
  // its footer differs.
  ASSERT_TRUE(XSTM602A(true));
  {
    // Only the second row gets its own description, so a footer showing "SECOND ROW" proves the
    // footer moved with the cursor to row 2.
    auto prn = open("PRN602A");
    ASSERT_TRUE(prn->goTo(2).ok());
    ASSERT_TRUE(prn->replace("Descript", "SECOND ROW").ok());
    ASSERT_TRUE(prn->commit().ok());
  }
  std::vector<int> positions;
  std::vector<std::string> codes;
  // Records the code handed to the chart, and the position held in app state at the moment of the
  // call.
  common::chartWindowHook() = [&](const std::string& code) {
    codes.push_back(code);
    positions.push_back(common::app().p500CodePos);
  };
  // setUi returns the previous UI, which is put back after the browser closes.
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  QString first;
  QString second;
  auto browser = [](QWidget* w) {
    return w->windowTitle() == QStringLiteral("Top Something Browser") && footer(w) != nullptr;
  };
  // The steps run in order. Each one waits for a window that its predicate accepts, then posts
  // keys into it.
  keys.then("browser: Down", browser, [&](QWidget* w) {
    first = footerText(w, 2);
    postKey(w, Qt::Key_Down);
  });
  keys.then(
      "browser on row 2: F9",
      [&](QWidget* w) { return browser(w) && footerText(w, 2).trimmed() == "SECOND ROW"; },
      [&](QWidget* w) {
        second = footerText(w, 1);
        postKey(w, Qt::Key_F9);
      });
  // Codes are non-empty only after the chart hook ran, so Esc is sent once the F9 hand-over is
  // done. Closing the browser lets XSTM606 return.
  keys.then(
      "chart closed: Esc", [&](QWidget* w) { return browser(w) && !codes.empty(); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  // Started before XSTM606 because the browser blocks in its own loop; the posted keys are handled
  // inside that loop.
  keys.start();
  EXPECT_TRUE(XSTM606(1));
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(first.trimmed(), QStringLiteral("Top Raise 99"));
  // Column 1 of the footer shows the trade date of the row under the cursor, here Friday.
  EXPECT_EQ(second, QStringLiteral("Trade Date:05/01/2024"));
  // Row 2 is stock 3, whose code is handed over right-aligned in five characters. Its position is
  // 2 because the cursor moved down once from row 1.
  EXPECT_EQ(codes, std::vector<std::string>{"    3"});
  EXPECT_EQ(positions, std::vector<int>{2});
}

// The browser's footers, "Trade Date:05/01/2024" the longest, show whole in both languages.
TEST_F(MoverScreensQtTest, FootersShowWholeInBothLanguages) {
  ASSERT_TRUE(XSTM602A(true));
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    QString tradeDate;
    testing_support::UserSteps keys(leaveWindows);
    keys.then(
        "browser: look, Esc",
        [](QWidget* w) { return footer(w) != nullptr && !footerText(w, 1).isEmpty(); },
        [&](QWidget* w) {
          tradeDate = footerText(w, 1);
          testing_support::expectCellsWhole(footer(w));
          w->grab().save(
              QString::fromStdString(shot(std::string("top_something_footer_") + lang + ".png")));
          postKey(w, Qt::Key_Escape);
        });
    keys.start();
    EXPECT_TRUE(XSTM606(1));
    EXPECT_TRUE(keys.done());
    EXPECT_TRUE(tradeDate.endsWith(QStringLiteral(":05/01/2024"))) << tradeDate.toStdString();
  }
  kit::setUi(std::move(previous));
}

// The three scans run first, so each browser opens with rows. Each screen is then shown once in
// English and once in Chinese.
TEST_F(MoverScreensQtTest, PicturesInBothLanguages) {
  ASSERT_TRUE(XSTM602A(true));
  ASSERT_TRUE(XSTM604A(true));
  ASSERT_TRUE(XSTM610(true));
  struct Screen {
    const char* name;
    std::function<void()> open;
    const char* english;
    std::string chinese;
  };
  const Screen screens[] = {
      {"STM602F", [] { XSTM602A(false); }, "Top Something Entry", "最強股票參數"_b5},
      {"STM604F", [] { XSTM604A(false); }, "Slow Movement Entry", "慢速移動參數"_b5},
      {"STM610F", [] { XSTM610(false); }, "Top Suspect Transaction", "可疑成交參數"_b5},
      {"STM606B", [] { XSTM606(1); }, "Top Something Browser", "最強股票瀏覽"_b5},
      {"STM608", [] { XSTM607("R"); }, "Slow Movement Browser", "慢速移動瀏覽"_b5},
      {"STM612", [] { STM612EXE(); }, "Top Suspect Browser", "可疑成交瀏覽"_b5},
  };
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    const bool english = std::string(lang) == "ENG";
    for (const Screen& s : screens) {
      SCOPED_TRACE(std::string(lang) + " " + s.name);
      const std::string file = shot(std::string(s.name) + (english ? "_en" : "_zh") + ".png");
      kit::Script script;
      kit::ScriptScope scope(script);
      // The screenshot and the Esc are queued before open() because open() blocks until the screen
      // is left. The first screen shown is pictured, then closed.
      script.screenshot(file);
      script.act("esc");
      s.open();
      QImage image(QString::fromStdString(file));
      EXPECT_FALSE(image.isNull());
      // A width over 300 guards against a blank or collapsed grab.
      EXPECT_GT(image.width(), 300);
      ASSERT_FALSE(script.shownScreens.empty());
      // The first title shown must match the language: the English text, or the Big5 Chinese one.
      EXPECT_EQ(script.shownScreens.front(), english ? std::string(s.english) : s.chinese);
    }
  }
}

// The heading and format of column 4 follow PreTxDate. A set date gives the ratio with two
// decimals (0.3 shows "0.30"); an empty date gives the whole count (2 shows "2").
TEST_F(MoverScreensQtTest, SuspectBrowserTitlesAndShowsItsColumnByTheRun) {
  // One back day: the ratio, to two decimals; several: the whole number of days kept.
  struct Case {
    const char* lang;
    bool oneDay;
    QString heading;
    double value;
    QString shown;
  };
  const Case cases[] = {{"ENG", true, QStringLiteral("Inc %"), 0.3, QStringLiteral("0.30")},
                        {"CHI", true, QStringLiteral("增加 %"), 2.5, QStringLiteral("2.50")},
                        {"ENG", false, QStringLiteral("Total Present"), 2, QStringLiteral("2")},
                        {"CHI", false, QStringLiteral("上榜次數"), 3, QStringLiteral("3")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + (c.oneDay ? " one day" : " several"));
    common::app().pSysLang = c.lang;
    {
      // The table is opened exclusively and emptied in its own scope, so it is closed again before
      // the browser reads the one row appended next.
      auto prn = xbase::WorkArea::open(dir_.file("PRN610"), xbase::ShareMode::kExclusive);
      ASSERT_TRUE(prn.ok());
      ASSERT_TRUE((*prn)->zap().ok());
    }
    append(
        "PRN610",
        {{"StCode", 4}, {"PreTxDate", c.oneDay ? friday : xbase::Date()}, {"Percent2", c.value}});
    QString heading;
    QString shown;
    testing_support::UserSteps keys(leaveWindows);
    keys.then(
        "browser: Esc", [](QWidget* w) { return footer(w) != nullptr; },
        [&](QWidget* w) {
          auto* table = w->findChildren<QTableWidget*>().front();
          // Column 4 is the one whose heading and content change with the run.
          heading = table->horizontalHeaderItem(4)->text();
          shown = table->item(0, 4) != nullptr ? table->item(0, 4)->text().trimmed() : QString();
          postKey(w, Qt::Key_Escape);
        });
    keys.start();
    EXPECT_TRUE(STM612EXE());
    EXPECT_TRUE(keys.done());
    EXPECT_EQ(heading, c.heading);
    EXPECT_EQ(shown, c.shown);
  }
}

// Number of Top typed with keys: 1 is refused when the field is left and the focus stays; 5 is
// taken, and F10 runs the scan, whose browser follows.
TEST_F(MoverScreensQtTest, TopSomethingFormRefusesOneTypedWithKeys) {
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps keys(leaveWindows);
  QString refusal;
  // The form waits in its edit, the focus in the first field, before the user clicks.
  testing_support::refusedThenTaken(keys, "sTypeCode", "sTopTot", "1", "5", &refusal);
  keys.then(
      "browser: Esc",
      [](QWidget* w) { return w->windowTitle() == QStringLiteral("Top Something Browser"); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(XSTM602A(false));
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(refusal, QStringLiteral("Too small !"));
  // Five rows, because the number of Top was 5 and there are five stocks.
  EXPECT_EQ(result("PRN602A", {"StCode"}).size(), 5u);
  // The description carries the number of Top typed; without a form it reads "Top Raise 99".
  EXPECT_EQ(result("PRN602A", {"Descript"})[0][0], "Top Raise 5");
}

// A click on another action's radio button changes the Move Pcn label and the explanation line
// at once; the defaults stay those of the entry action.
TEST_F(MoverScreensQtTest, SlowMovementFormFollowsTheActionClicked) {
  testing_support::UserSteps keys(leaveWindows);
  QString label;
  QString line;
  auto expression = [](QWidget* w, const char* id) {
    auto* l = w->findChild<QLabel*>(id);
    return l != nullptr ? l->text() : QString();
  };
  // Found by object name. The click is posted so it is handled inside the form's own loop.
  keys.then(
      "form: click Horizontal Movement",
      [](QWidget* w) { return w->findChild<QRadioButton*>("rdb0003") != nullptr; },
      [](QWidget* w) { postClick(w->findChild<QRadioButton*>("rdb0003")); });
  // The predicate waits until the Move Pcn label reads "Max…", showing it changed on the click and
  // not only when the form was submitted.
  keys.then(
      "label changed: Esc",
      [&](QWidget* w) { return expression(w, "exp0001").startsWith(QStringLiteral("Max")); },
      [&](QWidget* w) {
        label = expression(w, "exp0001");
        line = expression(w, "exp0002");
        postKey(w, Qt::Key_Escape);
      });
  keys.start();
  // The form is left with Esc, so XSTM604A reports no run.
  EXPECT_FALSE(XSTM604A(false));
  EXPECT_TRUE(keys.done());
  EXPECT_EQ(label.trimmed(), QStringLiteral("Max Spread         :"));
  // The 50 is the value the form opened with. Clicking another action does not reset it.
  EXPECT_EQ(line.trimmed(), QStringLiteral("Within Max Of 50 Spread"));
}

}  // namespace
}  // namespace scans::movers
