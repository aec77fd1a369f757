// The batch schedule list and editor in real (offscreen) Qt windows: pictures in both languages,
// and Start Batch from the list by its key, which keeps the highlighted row.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/kit/font_settings.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "test_support.h"
#include "utilities/batch_runner.h"
#include "utilities/purge.h"
#include "utilities/stm206.h"
#include "utilities/stm504.h"
#include "utilities/stm508.h"
#include "utilities/utilities_fixture.h"

namespace utilities {
namespace {

using testing_support::leaveWindows;
using testing_support::postKey;
using namespace kit::literals;

// Builds a path under TOLVO_SCREENSHOT_DIR, which SetUp creates so that saving the pictures does
// not fail on a missing folder.
std::string shot(const std::string& name) {
  return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
}

class BatchScreensQtTest : public testing_support::UtilityFolderFixture {
 protected:
  void SetUp() override {
    UtilityFolderFixture::SetUp();
    // Switches the screens to real Qt windows for these tests.
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    // Each screen these tests open has its window dropped, and the host factory is reset, so
    // nothing carries over to the next test.
    STM504().oWin.reset();
    STM504E().oWin.reset();
    STM206().oWin.reset();
    STM206E().oWin.reset();
    STM528F().oWin.reset();
    STM529F().oWin.reset();
    STM508F().oWin.reset();
    kit::setHostFactory({});
    UtilityFolderFixture::TearDown();
  }
};

TEST_F(BatchScreensQtTest, ListAndEditorInBothLanguages) {
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    // The pictures get an en or zh suffix, so both languages are saved side by side.
    const std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
    kit::Script script;
    kit::ScriptScope scope(script);
    script.screenshot(shot("batch_run_list_" + suffix + ".png"));
    // "mcr" opens the editor from the list. The two Esc steps then close the editor and the list,
    // so STM504EXE returns.
    script.act("mcr");
    script.screenshot(shot("batch_run_editor_" + suffix + ".png"));
    script.act("esc");
    script.act("esc");
    EXPECT_TRUE(STM504EXE());
    ASSERT_FALSE(script.shownScreens.empty());
    // The first screen shown is the list, titled with the shipped text of "Batch Run" in the
    // current language.
    EXPECT_EQ(script.shownScreens[0], testing_support::shippedText("Batch Run"));
    for (const char* picture : {"batch_run_list_", "batch_run_editor_"}) {
      // A null image means the screenshot was not written or could not be read back as a picture.
      QImage image(QString::fromStdString(shot(picture + suffix + ".png")));
      EXPECT_FALSE(image.isNull()) << picture << suffix;
    }
  }
}

TEST_F(BatchScreensQtTest, NoteBookAndDeletionFormsInBothLanguages) {
  // One note row is stored so the note list has an entry when its pictures are taken.
  addRow("NOTESTB", "NOTESTB1",
         {{"NoteDate", xbase::Date::fromYmd(2024, 3, 15)},
          {"NoteTime", "10:30:00"},
          {"NoteDesc", "Results day"},
          {"NoteRemark", "Interim results after the close."}});
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    const std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
    std::vector<std::string> pictures;
    {
      kit::Script script;
      kit::ScriptScope scope(script);
      script.screenshot(shot("note_list_" + suffix + ".png"));
      script.act("mcr");
      script.screenshot(shot("note_editor_" + suffix + ".png"));
      script.act("esc");
      script.act("esc");
      EXPECT_TRUE(STM206EXE());
      // The list and the editor both show the shipped "Note" title, so exactly two equal titles
      // are expected.
      EXPECT_EQ(script.shownScreens,
                std::vector<std::string>(2, testing_support::shippedText("Note")));
    }
    using Run = void (*)();
    struct Form {
      Run run;
      std::string name;
      const char* titleKey;
    };
    // Both deletion forms are only pictured and closed with Esc, so neither deletes anything. Each
    // must show its own shipped title.
    for (const Form& f : {Form{XSTM528, "delete_detail_form_", "Delete Daily Detail Data"},
                          Form{XSTM529, "delete_summary_form_", "Delete Daily Summary Data"}}) {
      kit::Script script;
      kit::ScriptScope scope(script);
      script.screenshot(shot(f.name + suffix + ".png"));
      script.act("esc");
      f.run();
      EXPECT_EQ(script.shownScreens,
                std::vector<std::string>{testing_support::shippedText(f.titleKey)});
    }
    for (const char* picture :
         {"note_list_", "note_editor_", "delete_detail_form_", "delete_summary_form_"}) {
      QImage image(QString::fromStdString(shot(picture + suffix + ".png")));
      EXPECT_FALSE(image.isNull()) << picture << suffix;
    }
  }
}

// The sizes of the settings file reach the widgets of the windows built after they are read.
TEST_F(BatchScreensQtTest, SettingsFileSizesReachTheWidgetsAndTheFontFormShows) {
  const std::string path = folder() + "/" + kit::kFontSettingsFile;
  // The settings are written with CRLF line ends. The 15 in ButtonFont is what the push buttons of
  // windows built afterwards must show.
  std::ofstream(path, std::ios::binary) << "[Fonts]\r\nButtonFont=15.Monospace\r\n";
  ASSERT_TRUE(kit::loadFontSettings(path).ok());
  // setUi returns the UI it replaces, which is put back before the scripted Chinese run.
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  int buttonPoints = 0;
  testing_support::UserSteps keys(leaveWindows);
  // A step runs its action once its predicate matches a widget. This one waits for the font form,
  // records its first push button's point size, saves a picture and closes the form with Esc.
  keys.then(
      "font form: picture, Esc", [](QWidget* w) { return w->windowTitle() == "Change Fonts Size"; },
      [&](QWidget* w) {
        buttonPoints = w->findChild<QPushButton*>()->font().pointSize();
        w->grab().save(QString::fromStdString(shot("font_size_form_en.png")));
        postKey(w, Qt::Key_Escape);
      });
  keys.start();
  XSTM508();
  EXPECT_TRUE(keys.done());
  EXPECT_EQ(buttonPoints, 15);
  // The push-button font is set back to its default, so the size read from the file does not reach
  // later windows.
  kit::setKitFont(kit::FontRole::kPushButton, kit::defaultFont(kit::FontRole::kPushButton));
  kit::setUi(std::move(previousUi));
  // The Chinese form, from the script.
  common::app().pSysLang = "CHI";
  kit::Script script;
  kit::ScriptScope scope(script);
  script.screenshot(shot("font_size_form_zh.png"));
  script.act("esc");
  XSTM508();
  EXPECT_FALSE(QImage(QString::fromStdString(shot("font_size_form_zh.png"))).isNull());
  EXPECT_EQ(script.shownScreens, std::vector<std::string>{"更改字體大小"_b5});
}

// "Need Batch Run" from the keyboard: the editor's walk starts on the box, Space ticks it, Tab
// goes on to the time and Shift+Tab back, and F10 stores the tick.
TEST_F(BatchScreensQtTest, NeedBatchRunIsTickedWithTheKeyboard) {
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  // A screen counts as waiting when its window exists and its innermost wait level has not
  // finished.
  auto waits = [](kit::GeneratedScreen& screen) {
    kit::WaitLevel* level = screen.oWin ? kit::WaitLevel::innermost(*screen.oWin) : nullptr;
    return level != nullptr && !level->finished();
  };
  auto focusIs = [&](const char* id) {
    // waits is captured by reference; it outlives every step, since the steps all run inside this
    // test.
    return [&waits, id](QWidget*) {
      QWidget* focus = QApplication::focusWidget();
      return waits(STM504E()) && focus != nullptr && focus->objectName() == QLatin1String(id);
    };
  };
  bool tickedBySpace = false;
  testing_support::UserSteps keys(leaveWindows);
  keys.then(
      "list: Enter", [&](QWidget*) { return waits(STM504()) && !STM504E().oWin; },
      [](QWidget* w) { postKey(w, Qt::Key_Return); });
  keys.then("editor on Need Batch Run: Space, Tab", focusIs("ckb0014"), [](QWidget* w) {
    // Space is posted with its text " " as well as its key code.
    postKey(w, Qt::Key_Space, QStringLiteral(" "));
    postKey(w, Qt::Key_Tab);
  });
  keys.then("time from: Shift+Tab", focusIs("TimeFm"), [&](QWidget* w) {
    // The tick is read while the focus is already on TimeFm, after Space and Tab. Shift+Tab then
    // returns to the box for F10.
    tickedBySpace = w->findChild<QAbstractButton*>(QStringLiteral("ckb0014"))->isChecked();
    postKey(w, Qt::Key_Backtab, {}, Qt::ShiftModifier);
  });
  keys.then("Need Batch Run again: F10", focusIs("ckb0014"),
            [](QWidget* w) { postKey(w, Qt::Key_F10); });
  keys.then(
      "list again: Esc", [&](QWidget*) { return waits(STM504()) && !waits(STM504E()); },
      [](QWidget* w) { postKey(w, Qt::Key_Escape); });
  keys.start();
  EXPECT_TRUE(STM504EXE());
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previousUi));
  EXPECT_TRUE(tickedBySpace);
  auto batrun = open("BATRUN");
  // Record 1 is the row the editor was opened on, and F10 must have stored Y in it.
  ASSERT_TRUE(batrun->goTo(1).ok());
  EXPECT_EQ(batrun->field("NeedRun")->text(), "Y");
}

// The note editor's memo box shows its caption "Content" on its first row, the text below it.
TEST_F(BatchScreensQtTest, NoteEditorShowsTheContentCaption) {
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  QString caption;
  bool shown = false;
  bool above = false;
  testing_support::UserSteps keys(leaveWindows);
  // The step waits for the widget that holds the NoteRemark memo. If the caption label is missing,
  // caption stays empty and the checks fail.
  keys.then(
      "editor: Esc",
      [](QWidget* w) { return w->findChild<QPlainTextEdit*>(QStringLiteral("NoteRemark")); },
      [&](QWidget* w) {
        auto* label = w->findChild<QLabel*>(QStringLiteral("NoteRemark_caption"));
        auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("NoteRemark"));
        if (label != nullptr) {
          caption = label->text();
          shown = label->isVisible();
          // The label's bottom edge must lie above the memo's top edge for the caption to count as
          // above the text.
          above = label->geometry().bottom() < memo->geometry().top();
        }
        postKey(w, Qt::Key_Escape);
      });
  keys.start();
  STM206E().EXE("a");
  EXPECT_TRUE(keys.done());
  kit::setUi(std::move(previousUi));
  EXPECT_EQ(caption, QStringLiteral("Content"));
  EXPECT_TRUE(shown);
  EXPECT_TRUE(above);
}

TEST_F(BatchScreensQtTest, StartBatchKeyRunsAPassAndKeepsTheHighlightedRow) {
  auto previousUi = kit::setUi(std::make_unique<kit::QtUi>());
  // The batch bindings are set aside for the test, so only the STM303 binding below is reached.
  testing_support::BatchBindingsSetAside bindings;
  std::vector<std::string> calls;
  // The callback records whether it was called as automatic, and returns true.
  bindBatchProcess("STM303", [&calls](bool automatic, const std::string&) {
    calls.push_back(automatic ? "STM303 auto" : "STM303");
    return true;
  });
  {
    // The work area is closed at the end of this block, after the commit and before the list
    // opens.
    auto batrun = open("BATRUN");
    ASSERT_TRUE(batrun->replace("NeedRun", "Y").ok());  // the first shipped row
    ASSERT_TRUE(batrun->commit().ok());
  }
  auto listWaits = [] {
    kit::WaitLevel* level = STM504().oWin ? kit::WaitLevel::innermost(*STM504().oWin) : nullptr;
    return level != nullptr && !level->finished();
  };
  auto row = [] {
    xbase::WorkArea* a = xbase::Workspace::active().find("BatRun");
    // Gives the record number of the BatRun work area, or 0 while no such area is open.
    return a != nullptr ? a->recno() : 0u;
  };
  uint32_t before = 0;
  testing_support::UserSteps keys(leaveWindows);
  keys.then(
      "list: Down, Down", [&](QWidget*) { return listWaits(); },
      [](QWidget* w) {
        // Two Downs from the first row bring the highlight to record 3, which the next step waits
        // for.
        postKey(w, Qt::Key_Down);
        postKey(w, Qt::Key_Down);
      });
  keys.then(
      "list on the third row: F9", [&](QWidget*) { return listWaits() && row() == 3; },
      [&](QWidget* w) {
        before = row();
        postKey(w, Qt::Key_F9);
      });
  keys.then(
      "list again after the pass: Esc", [&](QWidget*) { return listWaits() && !calls.empty(); },
      [&](QWidget* w) {
        EXPECT_EQ(row(), before);
        postKey(w, Qt::Key_Escape);
      });
  keys.start();
  EXPECT_TRUE(STM504EXE());
  EXPECT_TRUE(keys.done());
  // The pass calls the bound process exactly once, as automatic.
  EXPECT_EQ(calls, (std::vector<std::string>{"STM303 auto"}));
  EXPECT_EQ(before, 3u);
  kit::setUi(std::move(previousUi));
}

}  // namespace
}  // namespace utilities
