// The alert list, its editor and the compare date form in real (offscreen) Qt windows: pictures
// in both languages, and Start Compare by its key with the match told in a box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableWidget>
#include <memory>
#include <string>

#include "alerts/price_compare.h"
#include "alerts/stm420.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "utilities/utilities_fixture.h"

namespace alerts {
namespace {

using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postKey;
using namespace kit::literals;

// Pictures go in the folder the build names; SetUp creates it so a screenshot always has a place
// to be written.
std::string shot(const std::string& name) {
  return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
}

// Every test starts from one trading day with a close of 10.0 for stock 5, its master row, and one
// alert on it with operand "=>" and target 9.5, which that close meets.
class AlertScreensQtTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    // TearDown undoes this by clearing the host factory after the windows are dropped.
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDay(day);
    addClose(5, day, 10.0);
    addRow("STMAST", "STMAST1", {{"StCode", 5}, {"StEngName", "HSBC HOLDINGS"}});
    addRow("STALERT", "STALERT1",
           {{"StCode", 5},
            {"NeedComp", "Y"},
            {"NeedPopup", "Y"},
            {"Operand", "=>"},
            {"StPrice", 9.5}});
  }
  void TearDown() override {
    // The screen objects keep their windows between calls, so these are dropped to make the next
    // test or language build them fresh.
    STM420().oWin.reset();
    STM420E().oWin.reset();
    STM425F().oWin.reset();
    kit::setHostFactory({});
    UtilityFolderFixture::TearDown();
  }
  // The compare is expected to stamp this same day into the alert's LastMatch.
  const xbase::Date day = xbase::Date::fromYmd(2024, 3, 15);
};

TEST_F(AlertScreensQtTest, ListEditorAndDateFormInBothLanguages) {
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    // Set before the script runs, so the three screens and their pictures come out in this
    // language.
    common::app().pSysLang = lang;
    const std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
    kit::Script script;
    kit::ScriptScope scope(script);
    script.screenshot(shot("price_alert_list_" + suffix + ".png"));
    // The picture taken after "mcr" is named as the editor's, and Esc returns to the list before
    // "wis" brings the date form.
    script.act("mcr");
    script.screenshot(shot("price_alert_editor_" + suffix + ".png"));
    script.act("esc");
    script.act("wis");
    script.screenshot(shot("price_compare_date_" + suffix + ".png"));
    script.act("esc");
    script.act("esc");
    EXPECT_TRUE(STM420EXE());
    const std::string title = testing_support::shippedText("Stock Price Compare");
    // An empty title would let the two comparisons below pass against empty screen names, so it
    // must be found.
    ASSERT_FALSE(title.empty());
    // The editor in the middle is counted but its title is not checked.
    EXPECT_EQ(script.shownScreens.size(), 3u);
    EXPECT_EQ(script.shownScreens.front(), title);  // the list
    EXPECT_EQ(script.shownScreens.back(), title);   // the compare date form
    for (const char* picture :
         {"price_alert_list_", "price_alert_editor_", "price_compare_date_"}) {
      // Loading each file back as an image shows the screenshot step wrote a readable picture.
      QImage image(QString::fromStdString(shot(picture + suffix + ".png")));
      EXPECT_FALSE(image.isNull()) << picture << suffix;
    }
  }
}

TEST_F(AlertScreensQtTest, StartCompareKeyTellsTheMatchAndStampsTheAlert) {
  // The previous UI is kept and put back at the end of the test.
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  // A window is waiting for keys only when it exists and its innermost wait level has not
  // finished; a missing window or level means not yet.
  auto waits = [](const std::unique_ptr<kit::Window>& w) {
    kit::WaitLevel* level = w ? kit::WaitLevel::innermost(*w) : nullptr;
    return level != nullptr && !level->finished();
  };
  QString told;
  // Each step has a name, a test on the widget and the key it sends; they are listed in the order
  // the screens come up.
  testing_support::UserSteps keys(leaveWindows);
  keys.then(
      "list: F8", [&](QWidget*) { return waits(STM420().oWin); },
      [](QWidget* w) { postKey(w, Qt::Key_F8); });
  keys.then(
      "date form with the newest day: F10", [&](QWidget*) { return waits(STM425F().oWin); },
      [](QWidget* w) { postKey(w, Qt::Key_F10); });
  keys.then("the match: Enter", isKitBox, [&](QWidget* w) {
    told = boxText(w);
    postKey(w, Qt::Key_Return);
  });
  keys.then(
      "list again: Esc", [&](QWidget* w) { return !isKitBox(w) && waits(STM420().oWin); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM420EXE());
  EXPECT_TRUE(keys.done());
  // The box names the stock by its code, 5.
  EXPECT_EQ(told, QStringLiteral("Stock 5 reach target price"));
  auto stalert = open("STALERT");
  // F10 took the form's newest day, so the stamp is the one trading day set up.
  EXPECT_EQ(stalert->field("LastMatch").value(), xbase::Value(day));
  kit::setUi(std::move(previousUi));
}

// On a desktop 1280 pixels wide the list shows all its columns, "Run Date" the last, without
// scrolling sideways, in both languages.
TEST_F(AlertScreensQtTest, ListShowsTheRunDateWithoutScrollingOnA1280WideDesktop) {
  auto waits = [](const std::unique_ptr<kit::Window>& w) {
    kit::WaitLevel* level = w ? kit::WaitLevel::innermost(*w) : nullptr;
    return level != nullptr && !level->finished();
  };
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    STM420().oWin.reset();  // built again in the language
    QString lastHeading;
    int lastRight = 0;
    int viewWidth = 0;
    // Starts at -1 so a run that finds no table fails the check for 0.
    int scrollRange = -1;
    testing_support::UserSteps keys(leaveWindows);
    keys.then(
        "list on the desktop", [&](QWidget*) { return waits(STM420().oWin); },
        [&](QWidget* w) {
          w->setGeometry(QRect(0, 0, 1280, 984));  // the working area of a 1280 x 1024 desktop
          // Lets the table lay itself out at the new size before it is measured.
          QApplication::processEvents();
          for (QTableWidget* table : w->findChildren<QTableWidget*>()) {
            // Tables with a hidden header, a hidden first column or no columns are passed over; if
            // several qualify, the last one found is measured.
            if (table->horizontalHeader()->isHidden() || table->isColumnHidden(0) ||
                table->columnCount() == 0) {
              continue;
            }
            const int last = table->columnCount() - 1;
            lastHeading = table->horizontalHeaderItem(last)->text();
            // The right edge of the last column in viewport pixels; it must not pass the
            // viewport's width.
            lastRight = table->columnViewportPosition(last) + table->columnWidth(last);
            viewWidth = table->viewport()->width();
            scrollRange = table->horizontalScrollBar()->maximum();
          }
          postKey(w, Qt::Key_Escape);
        });
    keys.start();
    EXPECT_TRUE(STM420EXE());
    EXPECT_TRUE(keys.done());
    // The heading is turned into Big5 to compare with the Chinese literal, which is Big5 too.
    EXPECT_EQ(kit::utf8ToBig5(lastHeading.toStdString()),
              std::string(lang) == "ENG" ? std::string("Run Date") : "執行日期"_b5);
    EXPECT_LE(lastRight, viewWidth);
    EXPECT_EQ(scrollRange, 0);
  }
}

}  // namespace
}  // namespace alerts
