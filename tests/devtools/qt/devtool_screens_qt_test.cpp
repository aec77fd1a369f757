// The developer tools and the missing data screens in real (offscreen) Qt windows: pictures in
// both languages, and a result of the date calculator asked for by a click on its button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "checks/stm505.h"
#include "common/app_state.h"
#include "common/small_dialogs.h"
#include "devtools/devtool_tables.h"
#include "devtools/stm018.h"
#include "devtools/stm520.h"
#include "devtools/stm522.h"
#include "devtools/stm902.h"
#include "devtools/stm905f.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "utilities/utilities_fixture.h"

namespace devtools {
namespace {

using testing_support::boxText;
using testing_support::isKitBox;
using testing_support::leaveWindows;
using testing_support::postClick;
using testing_support::postKey;

std::string shot(const std::string& name) {
  return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
}

// The steps after a result button of the date calculator: the result's box answered with Enter
// (its text into `*told`), then the form left with Esc.
void resultThenLeave(testing_support::UserSteps& steps, QString* told) {
  steps.then("the result: Enter", isKitBox, [told](QWidget* w) {
    *told = boxText(w);
    postKey(w, Qt::Key_Return);
  });
  steps.then(
      "form again: Esc",
      [](QWidget* w) {
        return !isKitBox(w) && w->windowTitle() == QStringLiteral("Date Different");
      },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
}

class DevToolScreensQtTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    addTradingDay(xbase::Date::fromYmd(2024, 3, 15));
    addRow("STMAST", "STMAST1", {{"StCode", 6}, {"TypeCode", "SEC"}, {"StEngName", "HK ELECTRIC"}});
  }
  void TearDown() override {
    STM902().oWin.reset();
    STM908().oWin.reset();
    STM522F().oWin.reset();
    STM520F().oWin.reset();
    STM018F().oWin.reset();
    STM905F().oWin.reset();
    checks::STM505F().oWin.reset();
    checks::STM505B().oWin.reset();
    checks::STM505E().oWin.reset();
    kit::setHostFactory({});
    UtilityFolderFixture::TearDown();
  }
};

TEST_F(DevToolScreensQtTest, FormsAndBrowseInBothLanguages) {
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    const std::string suffix = std::string(lang) == "ENG" ? "_en.png" : "_zh.png";
    auto picture = [&](const char* name, const std::function<void()>& run,
                       const std::function<void(kit::Script&)>& more = {}) {
      kit::Script script;
      kit::ScriptScope scope(script);
      script.screenshot(shot(name + suffix));
      if (more) {
        more(script);
      }
      script.act("esc");
      run();
      EXPECT_FALSE(QImage(QString::fromStdString(shot(name + suffix))).isNull()) << name;
      // A title in the language: the developer's forms keep theirs in both languages, Search
      // and Extract follows the language.
      ASSERT_FALSE(script.shownScreens.empty()) << name;
      for (const std::string& title : script.shownScreens) {
        EXPECT_FALSE(title.empty()) << name;
        EXPECT_EQ(title.find("??"), std::string::npos) << name;
      }
      if (std::string(name) == "search_extract_form") {
        EXPECT_EQ(script.shownScreens[0], testing_support::shippedText("Search And Extract"));
      }
    };
    picture("date_different", [] { STM902EXE("a"); });
    picture("daily_data_path", [] { STM908EXE("a"); });
    picture("stock_list_form", [] { XSTM522(); });
    picture("search_extract_form", [] { XSTM018(); });
    ASSERT_TRUE(registerTables(xbase::DataDictionary::global()).ok());
    ASSERT_TRUE(seedTables(folder()).ok());
    picture("link_list_form", [] { XSTM520(); });
    picture("new_stock_name_form", [] { STM905F().EXE("a"); });
    // The individual check's form, then (confirmed) its browse and the editor of its row.
    picture(
        "individual_missing_form", [] { checks::XSTM505(); },
        [&](kit::Script& s) {
          s.act("wri");
          s.screenshot(shot("missing_data_browse" + suffix));
          s.act("mcr");
          s.screenshot(shot("missing_data_editor" + suffix));
          s.act("esc");
        });
  }
}

TEST_F(DevToolScreensQtTest, ClickOnAResultButtonShowsItsBoxAndTheListWindowShowsInChinese) {
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  QString told;
  testing_support::UserSteps steps(leaveWindows);
  steps.then(
      "form: click the plain difference",
      [](QWidget* w) { return w->windowTitle() == QStringLiteral("Date Different"); },
      [](QWidget* w) { postClick(w->findChild<QPushButton*>(QStringLiteral("but0014"))); });
  resultThenLeave(steps, &told);
  steps.start();
  STM902EXE("a");
  EXPECT_TRUE(steps.done());
  EXPECT_EQ(told, QStringLiteral("0"));  // Date 1 empty: no span is counted

  common::app().pSysLang = "CHI";
  testing_support::UserSteps list(leaveWindows);
  list.then(
      "the list: picture, Esc",
      [](QWidget* w) { return w->objectName() == QStringLiteral("kitText"); },
      [](QWidget* w) {
        w->grab().save(QString::fromStdString(shot("missing_data_list_zh.png")));
        postKey(w, Qt::Key_Escape);
      });
  list.start();
  common::SAYERRORS({"A", "B", "C"});
  EXPECT_TRUE(list.done());
  kit::setUi(std::move(previousUi));
}

// The date calculator's dates typed as digits alone: the slashes belong to the field, a digit
// past the template does not go in, and a day that does not exist is refused with the kit's box
// while the text typed stays in the field.
TEST_F(DevToolScreensQtTest, DatesAreTypedIntoTheirTemplateAndAnImpossibleDayIsRefused) {
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  using testing_support::editingField;
  using testing_support::postText;
  QString fromShown;
  QString refusal;
  QString toShown;
  QString days;
  QPointer<QWidget> box;
  testing_support::UserSteps steps(leaveWindows);
  steps.then(
      "date 1: nine digits, Tab", [](QWidget*) { return editingField("sFmDate"); },
      [](QWidget* w) {
        postText(w, "010120256");
        postKey(w, Qt::Key_Tab);
      });
  steps.then(
      "date 2: 31 February, Tab", [](QWidget*) { return editingField("sToDate"); },
      [&](QWidget* w) {
        fromShown = w->findChild<QLineEdit*>(QStringLiteral("sFmDate"))->displayText();
        postText(w, "31022025");
        postKey(w, Qt::Key_Tab);
      });
  steps.then("error box: Enter", isKitBox, [&](QWidget* w) {
    box = w;
    refusal = boxText(w);
    postKey(w, Qt::Key_Return);
  });
  steps.then(
      "date 2 again: a real day, Tab",
      [&](QWidget*) { return box.isNull() && editingField("sToDate"); },
      [&](QWidget* w) {
        toShown = w->findChild<QLineEdit*>(QStringLiteral("sToDate"))->displayText();
        postKey(w, Qt::Key_A, {}, Qt::ControlModifier);
        postText(w, "08012025");
        postKey(w, Qt::Key_Tab);
      });
  steps.then(
      "form: click the plain difference", [](QWidget*) { return editingField("sTotPassDy"); },
      [](QWidget* w) { postClick(w->findChild<QPushButton*>(QStringLiteral("but0014"))); });
  resultThenLeave(steps, &days);
  steps.start();
  STM902EXE("a");
  EXPECT_TRUE(steps.done());
  kit::setUi(std::move(previousUi));
  EXPECT_EQ(fromShown, QStringLiteral("01/01/2025"));
  EXPECT_EQ(refusal, QStringLiteral("Invalid date !"));
  EXPECT_EQ(toShown, QStringLiteral("31/02/2025"));
  EXPECT_EQ(days, QStringLiteral("7"));
}

// The folder check tells the folder it accepts once on leaving the field and once more on the
// confirmation, not again before it.
TEST_F(DevToolScreensQtTest, FolderCheckTellsItsFolderOnLeavingAndOnConfirmingOnly) {
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  using testing_support::editingField;
  std::filesystem::create_directories("daily");  // in the program's folder, the current one
  std::vector<QString> told;
  QPointer<QWidget> box;
  testing_support::UserSteps steps(leaveWindows);
  auto warning = [&](QWidget* w) {
    box = w;
    told.push_back(boxText(w));
    postKey(w, Qt::Key_Return);
  };
  steps.then(
      "folder: daily/, Enter", [](QWidget*) { return editingField("sInFile"); },
      [](QWidget* w) {
        testing_support::postText(w, "daily/");
        postKey(w, Qt::Key_Return);
      });
  steps.then("warning: Enter", isKitBox, warning);
  steps.then(
      "folder still: F10", [&](QWidget*) { return box.isNull() && editingField("sInFile"); },
      [](QWidget* w) { postKey(w, Qt::Key_F10); });
  steps.then("warning on confirming: Enter", isKitBox, warning);
  steps.start();
  EXPECT_TRUE(STM908EXE("a"));
  EXPECT_TRUE(steps.done());
  kit::setUi(std::move(previousUi));
  EXPECT_EQ(common::app().pDlyDatDir, "daily/");
  EXPECT_EQ(told, std::vector<QString>(2, QStringLiteral("New data path is set to daily/")));
}

}  // namespace
}  // namespace devtools
