// The import forms and the data-file pick list in real (offscreen) Qt windows: a manual summary
// import whose file is picked with posted mouse clicks, and pictures of every form and of the
// pick list in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <string>

#include "import/import_fixture.h"
#include "import/import_forms.h"
#include "import/import_runs.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"

namespace import {
namespace {

using namespace kit::literals;
using testing_support::leaveWindows;
using testing_support::postClick;
using xbase::Date;

// Fixture for the import forms in real Qt windows. Each test starts with summary and detail files
// for two days in the data folder, and each form's window is dropped afterwards, so that the next
// test builds it afresh.
class ImportFormsQtTest : public ImportFixture {
 protected:
  void SetUp() override {
    // The base fixture runs first, because the files below go into its data folder.
    ImportFixture::SetUp();
    openTexts();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    // Writes two summary files, one stock each, and two empty detail files. The pick list of the
    // summary kind then holds exactly S240304.DAT and S240305.DAT, which the mouse test expects in
    // that order.
    for (Date day : {Date::fromYmd(2024, 3, 4), Date::fromYmd(2024, 3, 5)}) {
      download::SummaryData d;
      d.stocks = {stockOf(5, day, "HSBC HOLDINGS")};
      ASSERT_TRUE(download::writeSummaryFile(dataFolder(), day, d).ok());
      ASSERT_TRUE(download::writeDetailFile(dataFolder(), day, {}).ok());
    }
  }
  void TearDown() override {
    // Resetting oWin on all five forms releases windows built on the Qt host. Clearing the host
    // factory afterwards keeps later tests from building Qt windows.
    for (kit::GeneratedScreen* form : std::initializer_list<kit::GeneratedScreen*>{
             &STM300F(), &STM301F(), &STM108F(), &STM109F(), &STM106F()}) {
      form->oWin.reset();
    }
    kit::setHostFactory({});
    ImportFixture::TearDown();
  }
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
  // A window counts as a form only once its named button exists and is enabled. A step therefore
  // waits until the form takes input, not merely until it appears.
  static bool isForm(QWidget* w, const char* button) {
    auto* b = w->findChild<QPushButton*>(button);
    return b != nullptr && b->isEnabled();
  }
  // The pick list is recognised by its object name alone, whatever its language or title.
  static bool isPickList(QWidget* w) {
    return w->objectName() == QStringLiteral("XbpPicklistDialog");
  }
};

// "Select day" opens the pick list; the older file is moved to the chosen list with clicks and
// confirmed; the form shows its name; Ok imports that file alone.
TEST_F(ImportFormsQtTest, SummaryImportOfAFilePickedWithTheMouse) {
  // setUi hands back the UI in force, and the test restores it once the run is over.
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  testing_support::UserSteps user(leaveWindows);
  QString selection;
  QString leftItems;
  // Each step pairs a name, a test on a window, and the action taken when that test first holds.
  // The steps run in the order given.
  user.then(
      "form: Select day", [](QWidget* w) { return isForm(w, "but0003"); },
      [](QWidget* w) { postClick(w->findChild<QPushButton*>("but0003")); });
  // Records the left list as shown, space-separated, before moving its first row (the older file)
  // to the right and confirming.
  user.then("pick list: the first file to the right, Ok", isPickList, [&](QWidget* w) {
    auto* left = w->findChild<QListWidget*>("pickLeftList");
    for (int i = 0; i < left->count(); ++i) {
      leftItems += left->item(i)->text() + " ";
    }
    left->setCurrentRow(0);
    postClick(w->findChild<QPushButton*>("pickToRight"));
    postClick(w->findChild<QPushButton*>("pickOk"));
  });
  user.then(
      "form again: Ok",
      [](QWidget* w) {
        auto* line = w->findChild<QLabel*>("exp0003");
        // The form reappears after the pick list. This waits until its label carries the picked
        // name, so Ok is not clicked on the form as first shown.
        return !isPickList(w) && line != nullptr && line->text().contains("S240304");
      },
      [&](QWidget* w) {
        selection = w->findChild<QLabel*>("exp0003")->text();
        postClick(w->findChild<QPushButton*>("but0001"));
      });
  user.start();
  // XSTM300 runs the form loop that the posted clicks drive. done() then proves that every step
  // was reached.
  EXPECT_TRUE(XSTM300());
  EXPECT_TRUE(user.done());
  kit::setUi(std::move(previous));
  EXPECT_EQ(leftItems, QStringLiteral("S240304.DAT S240305.DAT "));
  EXPECT_EQ(selection.trimmed(), QStringLiteral("S240304.DAT"));
  // Only the 4 March row is present, so the unpicked 5 March file was left alone.
  EXPECT_EQ(rows("DLYSUMY", {"TxDate"}), std::vector<std::string>{"20240304"});
}

// The CSV form with the mouse: "Check Only" cleared, "Append Mode" ticked, "Line Feed LF" chosen,
// Ok; the next opening starts from the defaults again, and Cancel hands nothing back.
TEST_F(ImportFormsQtTest, CsvFormTakesItsChoicesFromTheMouse) {
  // The privates the CSV form reads and writes, starting from Check Only ticked, Append Mode
  // cleared and line mode CRLF.
  xbase::Value xRet{false}, xLineMode{std::string("CRLF")}, xCheckOnly{true}, xIsReplace{false};
  xbase::Value xInFile{folder() + "00005.CSV"};
  kit::PrivateScope privates{{"xRet", &xRet},
                             {"xLineMode", &xLineMode},
                             {"xCheckOnly", &xCheckOnly},
                             {"xIsReplace", &xIsReplace},
                             {"xInFile", &xInFile}};
  // The form is editable once the Check Only box is enabled and its Ok button (but0020) is ready.
  auto editing = [](QWidget* w) {
    auto* box = w->findChild<QCheckBox*>("sCheckOnly");
    return box != nullptr && box->isEnabled() && isForm(w, "but0020");
  };
  std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
  {
    testing_support::UserSteps user(leaveWindows);
    user.then("form: the choices, then Ok", editing, [](QWidget* w) {
      postClick(w->findChild<QCheckBox*>("sCheckOnly"));
      postClick(w->findChild<QCheckBox*>("sIsReplace"));
      // rdb0029 is the radio button whose choice comes back as "LF", as the check of xLineMode
      // below shows.
      postClick(w->findChild<QRadioButton*>("rdb0029"));
      postClick(w->findChild<QPushButton*>("but0020"));
    });
    user.start();
    EXPECT_TRUE(STM108F().EXE("a"));
    EXPECT_TRUE(user.done());
  }
  EXPECT_TRUE(xRet.logical());
  EXPECT_FALSE(xCheckOnly.logical());
  EXPECT_TRUE(xIsReplace.logical());
  EXPECT_EQ(xLineMode, xbase::Value(std::string("LF")));

  // xRet is cleared, and the two flags start opposite to the expected values. A step that never
  // ran, or a Cancel that handed back a value, then fails the checks.
  xRet = false;
  bool ticked = false;
  bool appendTicked = true;
  {
    testing_support::UserSteps user(leaveWindows);
    user.then("form again: look, change, Cancel", editing, [&](QWidget* w) {
      ticked = w->findChild<QCheckBox*>("sCheckOnly")->isChecked();
      appendTicked = w->findChild<QCheckBox*>("sIsReplace")->isChecked();
      // Picks rdb0028 before Cancel (but0002). xLineMode staying "LF" shows that Cancel discards
      // the change.
      postClick(w->findChild<QRadioButton*>("rdb0028"));
      postClick(w->findChild<QPushButton*>("but0002"));
    });
    user.start();
    EXPECT_TRUE(STM108F().EXE("a"));
    EXPECT_TRUE(user.done());
  }
  kit::setUi(std::move(previous));
  // Check Only shows ticked even though xCheckOnly came in false. Each opening therefore starts
  // from the defaults, not from the previous answer.
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(appendTicked);
  EXPECT_FALSE(xRet.logical());
  EXPECT_EQ(xLineMode, xbase::Value(std::string("LF")));
}

// Each form, opened as its process opens it, and the pick list, in English and in Chinese.
TEST_F(ImportFormsQtTest, PicturesOfTheFormsAndThePickListInBothLanguages) {
  xbase::Value xTotImp{1}, xCheckDataOnly{false}, xRet{false}, xLineMode{std::string("CRLF")};
  xbase::Value xInFile{folder() + "00005.CSV"};
  xbase::Value xMsgLine1{"YYYY-MM-DD,Dummy,High,Low,Close,Volume,Dummy"};
  xbase::Value xMsgLine2{"(Import start from second row)"};
  xbase::Value xMsgLine3{"(Please run CheckOnly once before import)"};
  // Every private that any of the five forms reads is bound here, so each form can open as its
  // process opens it.
  kit::PrivateScope privates{{"xTotImp", &xTotImp},     {"xCheckDataOnly", &xCheckDataOnly},
                             {"xRet", &xRet},           {"xLineMode", &xLineMode},
                             {"xInFile", &xInFile},     {"xMsgLine1", &xMsgLine1},
                             {"xMsgLine2", &xMsgLine2}, {"xMsgLine3", &xMsgLine3}};
  // One choice over the summary files serves both day forms. It points at this local, hence the
  // reset to null at the end of the test.
  ImportFileChoice choice{dataFilesOf(dataFolder(), 'S'), {}};
  STM300F().choice = &choice;
  STM301F().choice = &choice;
  for (const char* lang : {"ENG", "CHI"}) {
    // The language is set before any form is rebuilt. This is why each window is reset inside the
    // loop.
    common::app().pSysLang = lang;
    const std::string suffix = std::string(lang) == "ENG" ? "_en.png" : "_zh.png";
    struct Form {
      kit::ParamForm* form;
      const char* name;
      std::string title;
    };
    const Form forms[] = {
        {&STM300F(), "import_summary_form",
         lang[0] == 'E' ? "Import Daily Sales Summary" : "匯入每日收市數據"_b5},
        {&STM301F(), "import_detail_form",
         lang[0] == 'E' ? "Import Daily Sales Detail" : "匯入每日買賣明細"_b5},
        {&STM108F(), "import_price_csv_form",
         lang[0] == 'E' ? "Import price from CSV" : "從 CSV 匯入股價"_b5},
        {&STM109F(), "import_index_csv_form",
         lang[0] == 'E' ? "Import HSI from CSV" : "從 CSV 匯入恆指"_b5},
        {&STM106F(), "import_news_form", lang[0] == 'E' ? "Import Daily News" : "匯入每日新聞"_b5},
    };
    for (const Form& f : forms) {
      SCOPED_TRACE(std::string(f.name) + suffix);
      f.form->oWin.reset();  // built again in the language now in force
      kit::Script script;
      kit::ScriptScope scope(script);
      // The script saves a picture of the form and then sends Esc. The form therefore closes
      // without an answer, and xRet stays false.
      script.screenshot(shot(f.name + suffix));
      script.act("esc");
      EXPECT_TRUE(f.form->EXE("a"));
      EXPECT_FALSE(xRet.logical());
      EXPECT_FALSE(QImage(QString::fromStdString(shot(f.name + suffix))).isNull());
      // The last screen shown carries the form's title in the language now in force.
      EXPECT_EQ(script.shownScreens.back(), f.title);
    }

    // The pick list of the summary kind, in the language's captions.
    std::unique_ptr<kit::Ui> previous = kit::setUi(std::make_unique<kit::QtUi>());
    testing_support::UserSteps user(leaveWindows);
    QString title;
    user.then("pick list: picture, Cancel", isPickList, [&](QWidget* w) {
      title = w->windowTitle();
      w->grab().save(QString::fromStdString(shot("import_pick_list" + suffix)));
      postClick(w->findChild<QPushButton*>("pickCancel"));
    });
    user.start();
    // Cancel on the pick list makes XSTM320 return no files.
    EXPECT_EQ(XSTM320("SUMMARY"), std::vector<std::string>{});
    EXPECT_TRUE(user.done());
    kit::setUi(std::move(previous));
    // The title is compared in UTF-8. It joins the caption with the data folder, which is
    // converted along with it.
    EXPECT_EQ(title.toStdString(),
              kit::big5ToUtf8((lang[0] == 'E' ? "File List " : "檔案列表 "_b5) + dataFolder()));
    EXPECT_FALSE(QImage(QString::fromStdString(shot("import_pick_list" + suffix))).isNull());
  }
  // Clears the pointers to the local choice before it goes out of scope.
  STM300F().choice = nullptr;
  STM301F().choice = nullptr;
}

}  // namespace
}  // namespace import
