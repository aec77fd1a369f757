// Check Missing Daily Data in real (offscreen) Qt windows: the form in both layouts and both
// languages, and a check confirmed by its key whose list window is read and closed by the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <memory>
#include <string>

#include "checks/stm502.h"
#include "common/clock.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/shown_whole.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "screen_size.h"
#include "utilities/utilities_fixture.h"

namespace checks {
namespace {

using testing_support::leaveWindows;
using testing_support::postKey;

// Joins a file name to the screenshot folder given by the build's TOLVO_SCREENSHOT_DIR. The first
// test reads its picture back from there to prove the picture was written.
std::string shot(const std::string& name) {
  return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
}

class MissingCheckQtTest : public testing_support::UtilityFolderFixture {
 protected:
  // Freezes the clock at Friday 15/03/2024 20:00:00, so the date shown on the form and the
  // ninety-day range of the list are the same on every run. The clock source in force before is
  // kept so TearDown can put it back.
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    saved_ = common::clockSource();
    common::clockSource() = [] {
      return common::ClockReading{xbase::Date::fromYmd(2024, 3, 15), "20:00:00"};
    };
  }
  // Undoes SetUp in reverse order. Dropping the form's window makes the next test build a new form
  // instead of reusing one drawn for another language or layout.
  void TearDown() override {
    common::clockSource() = saved_;
    STM502F().oWin.reset();
    kit::setHostFactory({});
    UtilityFolderFixture::TearDown();
  }
  std::function<common::ClockReading()> saved_;
};

// Runs four times, once for each pair of language and layout. The picture name ends in "en" or
// "zh", so no run overwrites another's picture.
TEST_F(MissingCheckQtTest, FormInBothLayoutsAndLanguages) {
  for (const char* lang : {"ENG", "CHI"}) {
    for (const char* type : {"PUBLISH", "DEVELOP"}) {
      SCOPED_TRACE(std::string(lang) + " " + type);
      common::app().pSysLang = lang;
      const std::string name = std::string("missing_data_form_") + type + "_" +
                               (std::string(lang) == "ENG" ? "en" : "zh") + ".png";
      // The script takes the screenshot while the form is up and then presses Esc, which lets
      // XSTM502 return.
      kit::Script script;
      kit::ScriptScope scope(script);
      script.screenshot(shot(name));
      script.act("esc");
      XSTM502(type);
      // QImage is null when the file cannot be read, so this shows the screenshot reached the
      // disk.
      EXPECT_FALSE(QImage(QString::fromStdString(shot(name))).isNull());
      ASSERT_FALSE(script.shownScreens.empty());
      EXPECT_EQ(script.shownScreens[0], testing_support::shippedText("Check Missing Daily Data"));
    }
  }
}

// At the larger sizes the font settings offer, the form's labels ("Check Code", "Date From"),
// today's date and its weekday show whole in both languages, none over another.
TEST_F(MissingCheckQtTest, FormShowsWholeInLargeFonts) {
  // setUi hands back the Ui it replaces; it is restored once the loops end.
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  for (const char* lang : {"ENG", "CHI"}) {
    for (int size : {13, 16}) {
      SCOPED_TRACE(std::string(lang) + " " + std::to_string(size));
      common::app().pSysLang = lang;
      testing_support::KitFontSizeScope fonts(size);
      // Drops the window of the previous round, so the form is rebuilt with this round's font size
      // and language.
      STM502F().oWin.reset();
      // On the usual desktop: a smaller one draws a form's rows and columns closer together.
      testing_support::ScreenSize screen(QSize(1280, 1024));
      // looked holds the count that expectFormShownWhole returns. today holds the text of label
      // exp0017, which must show the frozen date.
      int looked = 0;
      QString today;
      testing_support::UserSteps keys(leaveWindows);
      // The step waits until the form window exists and its innermost wait level has not finished,
      // that is, until the form is waiting for a key. Only then does it check the layout, save a
      // picture named by size and language, and press Esc.
      keys.then(
          "form: look, Esc",
          [](QWidget*) {
            kit::WaitLevel* level =
                STM502F().oWin ? kit::WaitLevel::innermost(*STM502F().oWin) : nullptr;
            return level != nullptr && !level->finished();
          },
          [&](QWidget* w) {
            looked = testing_support::expectFormShownWhole(w);
            today = w->findChild<QLabel*>(QStringLiteral("exp0017"))->text();
            w->grab().save(QString::fromStdString(
                shot("missing_data_form_" + std::to_string(size) + "pt_" + lang + ".png")));
            postKey(w, Qt::Key_Escape);
          });
      keys.start();
      XSTM502("PUBLISH");
      EXPECT_TRUE(keys.done());
      EXPECT_GE(looked, 15);
      EXPECT_EQ(today, QStringLiteral("15/03/2024"));
    }
  }
  STM502F().oWin.reset();
  kit::setUi(std::move(previousUi));
}

TEST_F(MissingCheckQtTest, ConfirmedCheckShowsItsListUntilTheUserClosesIt) {
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  // True only while the form window exists and its innermost wait level is still open. Both form
  // steps use it so that no key is posted before the form waits.
  auto formWaits = [] {
    kit::WaitLevel* level = STM502F().oWin ? kit::WaitLevel::innermost(*STM502F().oWin) : nullptr;
    return level != nullptr && !level->finished();
  };
  // The list window is recognised by its object name "kitText". The third step requires "not the
  // list", so the list itself cannot satisfy "form again".
  auto isList = [](QWidget* w) { return w->objectName() == QStringLiteral("kitText"); };
  QString listed;
  int forms = 0;
  testing_support::UserSteps keys(leaveWindows);
  // The steps run in this order: F10 on the form confirms the check, the list is read,
  // photographed and closed with Esc, and Esc on the returning form ends the run.
  keys.then(
      "form: F10", [&](QWidget*) { return formWaits(); },
      [&](QWidget* w) {
        ++forms;
        postKey(w, Qt::Key_F10);
      });
  keys.then("the list: picture, Esc", isList, [&](QWidget* w) {
    listed = w->findChild<QPlainTextEdit*>()->toPlainText();
    w->grab().save(QString::fromStdString(shot("missing_data_list_en.png")));
    postKey(w, Qt::Key_Escape);
  });
  keys.then(
      "form again: Esc", [&](QWidget* w) { return !isList(w) && formWaits(); },
      [&](QWidget* w) {
        ++forms;
        postKey(w, Qt::Key_Escape);
      });
  keys.start();
  XSTM502("PUBLISH");
  EXPECT_TRUE(keys.done());
  // Two counts: the form before the list and the same form again after the list is closed.
  EXPECT_EQ(forms, 2);
  // Ninety days back from Friday 15/03/2024: 16/12/2023 to 15/03/2024, 65 weekdays, none with
  // data of the check stock.
  EXPECT_TRUE(listed.startsWith(QStringLiteral("Summary 18/12/2023\n"))) << listed.toStdString();
  EXPECT_TRUE(listed.endsWith(QStringLiteral("Summary 15/03/2024\nTotal:65")))
      << listed.toStdString();
  kit::setUi(std::move(previousUi));
}

}  // namespace
}  // namespace checks
