// The download's and the generation's confirmation forms in real (offscreen) Qt windows, with
// real mouse clicks and keys posted to the form that waits in its own nested loop; a picture of
// each form is saved in English and in Chinese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "download/download_forms.h"
#include "download/download_screens.h"
#include "download/run_support.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/shown_whole.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/qt/wait_level.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "table_folder_fixture.h"

namespace download {
namespace {

using namespace kit::literals;
using testing_support::postClick;
using testing_support::postKey;

// The form waits for the user in its edit.
std::function<bool(QWidget*)> waiting(kit::GeneratedScreen& form) {
  // True only while the form's window exists and its innermost wait level is still running, so a
  // step acts once the form sits in its nested loop waiting for input; before the form is built,
  // oWin is empty and this stays false.
  return [&form](QWidget*) {
    kit::WaitLevel* level = form.oWin ? kit::WaitLevel::innermost(*form.oWin) : nullptr;
    return level != nullptr && !level->finished();
  };
}

// Each test gets a table folder seeded with the shipped texts, Qt windows and a Qt UI. TearDown
// restores the previous UI, drops both forms' windows, sets the language back to English and
// clears the host factory, so later tests start from defaults.
class DownloadFormsQtTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(testing_support::programTexts()));
    kit::useQtWindows();
    // setUi returns the UI it replaces, which is kept here and put back in TearDown.
    previousUi_ = kit::setUi(std::make_unique<kit::QtUi>());
    // mkpath also succeeds when the screenshot folder already exists.
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    kit::setUi(std::move(previousUi_));
    // Dropping the windows makes the next test build both forms again, in its own language.
    STM303F().oWin.reset();
    STM325F().oWin.reset();
    common::app().pSysLang = "ENG";
    kit::setHostFactory({});
    TableFolderFixture::TearDown();
  }
  static std::string shot(const std::string& name) {
    return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
  }
  // Presses the push button `id` of the waiting form with a real mouse click.
  static void click(QWidget* w, const char* id) {
    // Buttons are found by object name, which is the form's control id such as "but0001".
    auto* button = w->findChild<QPushButton*>(QString::fromLatin1(id));
    ASSERT_NE(button, nullptr) << id;
    postClick(button);
  }

  std::unique_ptr<kit::Ui> previousUi_;
};

TEST_F(DownloadFormsQtTest, DownloadConfirmationOkGoesOnCancelStops) {
  DownloadConfirmation values;
  values.from = xbase::Date::fromYmd(2024, 3, 4);
  values.to = xbase::Date::fromYmd(2024, 3, 7);
  values.mainPattern = "https://www.example.com/chi/stat/smstat/dayquot/dYYMMDDc.htm";
  values.gemPattern = "http://www.example.com/statistics/daily/tc_GYYMMDD.htm";
  // For each language the form is built anew, its title is checked against the shipped text, a
  // picture is saved and but0001 is clicked; confirmDownload must then return true.
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    STM303F().oWin.reset();  // built again in the language
    const std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
    // Eight notice lines with blanks in the middle; the Chinese ones are Big5.
    values.notice =
        std::string(lang) == "ENG"
            ? std::vector<std::string>{"Data Source : HKEX Daily Report", "", "", "", "", "", "",
                                       "(Include capture sales record)"}
            : std::vector<std::string>{"資料來源 : 香港交易所日報表 "_b5,
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "(同時抓取買賣數據)"_b5};
    // The step is armed with start() before confirmDownload blocks in the form's nested loop, and
    // it runs on the form's window once waiting() holds.
    testing_support::UserSteps ok(testing_support::leaveWindows);
    ok.then("Ok", waiting(STM303F()), [suffix](QWidget* w) {
      EXPECT_EQ(kit::utf8ToBig5(w->windowTitle().toStdString()),
                testing_support::shippedText("Download Daily Report"));
      EXPECT_TRUE(
          w->grab().save(QString::fromStdString(shot("download_confirm_" + suffix + ".png"))));
      click(w, "but0001");
    });
    ok.start();
    // The call returns only after the posted click ends the form's loop; done() shows the step
    // really ran.
    EXPECT_TRUE(confirmDownload(values)) << lang;
    EXPECT_TRUE(ok.done());
    // The saved picture must load back and be wider than 600 pixels.
    QImage image(QString::fromStdString(shot("download_confirm_" + suffix + ".png")));
    EXPECT_GT(image.width(), 600);
  }
  // Both the second button and Escape cancel, so confirmDownload returns false; the form is not
  // rebuilt here, so it stays in Chinese from the last pass.
  for (const char* button : {"but0002", "esc"}) {
    testing_support::UserSteps cancel(testing_support::leaveWindows);
    cancel.then(button, waiting(STM303F()), [button](QWidget* w) {
      if (std::string(button) == "esc") {
        postKey(w, Qt::Key_Escape);
      } else {
        click(w, button);
      }
    });
    cancel.start();
    EXPECT_FALSE(confirmDownload(values)) << button;
    EXPECT_TRUE(cancel.done());
  }
}

TEST_F(DownloadFormsQtTest, GenerationConfirmationShowsTheProcessList) {
  GenerationConfirmation values;
  values.rawFolder = "/home/user/tolvo/app/RAWHTM/";
  values.dataFolder = "/home/user/tolvo/DLYDAT/";
  values.backupFolder = "/home/user/tolvo/app/syshtmbk/";
  // Each row gives the date, the main-board page, the growth-board page and the data files; a lone
  // blank stands for a missing page.
  values.rows = {{"05/03/2024", "d240305c.htm", "g240305.htm", "S240305.DAT D240305.DAT"},
                 {"04/03/2024", "d240304c.htm", " ", "S240304.DAT D240304.DAT"}};
  // As with the download form, each language rebuilds STM325F, checks its title, saves a picture
  // and confirms with but0001.
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    STM325F().oWin.reset();
    const std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
    values.message =
        std::string(lang) == "ENG" ? "Confirm generate daily data" : "確認製作每日資料檔案"_b5;
    testing_support::UserSteps ok(testing_support::leaveWindows);
    ok.then("Ok", waiting(STM325F()), [suffix](QWidget* w) {
      EXPECT_EQ(kit::utf8ToBig5(w->windowTitle().toStdString()),
                testing_support::shippedText("Confirm Generate"));
      EXPECT_TRUE(
          w->grab().save(QString::fromStdString(shot("generate_confirm_" + suffix + ".png"))));
      click(w, "but0001");
    });
    ok.start();
    EXPECT_TRUE(confirmGeneration(values)) << lang;
    EXPECT_TRUE(ok.done());
  }
  testing_support::UserSteps cancel(testing_support::leaveWindows);
  // Cancelling with but0002 makes confirmGeneration return false.
  cancel.then("Cancel", waiting(STM325F()), [](QWidget* w) { click(w, "but0002"); });
  cancel.start();
  EXPECT_FALSE(confirmGeneration(values));
  EXPECT_TRUE(cancel.done());
}

// Every pair found is in the list, which scrolls when the pairs are more than its rows; the
// missing page shows as a blank.
TEST_F(DownloadFormsQtTest, GenerationConfirmationListsEveryPairInAScrollingList) {
  GenerationConfirmation values;
  values.message = "Confirm generate daily data";
  values.rawFolder = "/home/user/tolvo/app/RAWHTM/";
  values.dataFolder = "/home/user/tolvo/DLYDAT/";
  values.backupFolder = "/home/user/tolvo/app/syshtmbk/";
  // Thirty rows, newest first, from 30/01 down to 01/01; only day 2 lacks its growth page and gets
  // a blank.
  for (int day = 30; day >= 1; --day) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/01/2024", day);
    char yymmdd[8];
    std::snprintf(yymmdd, sizeof yymmdd, "2401%02d", day);
    values.rows.push_back({date, "d" + std::string(yymmdd) + "c.htm",
                           day == 2 ? " " : "g" + std::string(yymmdd) + ".htm",
                           "S" + std::string(yymmdd) + ".DAT D" + std::string(yymmdd) + ".DAT"});
  }
  // These are filled by the step while the form waits and read after confirmGeneration returns.
  QStringList shown;
  int scrollMaximum = -1;
  bool readOnly = false;
  testing_support::UserSteps cancel(testing_support::leaveWindows);
  cancel.then("the list, then Cancel", waiting(STM325F()), [&](QWidget* w) {
    auto* list = w->findChild<QPlainTextEdit*>(QStringLiteral("lsb0003"));
    ASSERT_NE(list, nullptr);
    // The list is a plain text edit, so each row is one text line.
    shown = list->toPlainText().split(QLatin1Char('\n'));
    scrollMaximum = list->verticalScrollBar()->maximum();
    readOnly = list->isReadOnly();
    EXPECT_TRUE(w->grab().save(QString::fromStdString(shot("generate_confirm_30_days.png"))));
    click(w, "but0002");
  });
  cancel.start();
  EXPECT_FALSE(confirmGeneration(values));
  EXPECT_TRUE(cancel.done());
  // All 30 rows are in the text, more than the list shows at once, so its vertical scroll bar must
  // have a positive maximum.
  ASSERT_EQ(shown.size(), 30);
  // The columns have fixed widths: 12 for the date and its two blanks, 17 for each page name and
  // 27 for the data files. Day 2's missing page therefore fills characters 29 to 46 with blanks.
  EXPECT_EQ(shown[0].toStdString(),
            "30/01/2024  d240130c.htm     g240130.htm      S240130.DAT D240130.DAT    ");
  EXPECT_EQ(shown[28].toStdString().substr(0, 46),
            "02/01/2024  d240102c.htm                      ");
  EXPECT_EQ(shown[29].toStdString().substr(0, 11), "01/01/2024 ");
  EXPECT_GT(scrollMaximum, 0);
  EXPECT_TRUE(readOnly);
}

// A run by hand gathers its failures and shows them once, at its end, in one scrolling list;
// the error log has one line for each.
TEST_F(DownloadFormsQtTest, ARunByHandShowsItsFailuresOnceInAList) {
  // std::exchange points the error log into the test folder and returns the old path, which is
  // restored at the end, so the line count sees only this run.
  const std::string savedLog =
      std::exchange(common::app().pErrorLogFile, dir_.file("AllError.log"));
  QString listed;
  int windows = 0;
  bool scrolls = false;
  int width = 0;
  // The failure list is the kit's text window, recognised by its object name.
  auto isList = [](QWidget* w) { return w->objectName() == QStringLiteral("kitText"); };
  testing_support::UserSteps keys(testing_support::leaveWindows);
  keys.then("the list: read, Esc", isList, [&](QWidget* w) {
    ++windows;
    auto* text = w->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    listed = text->toPlainText();
    scrolls = text->verticalScrollBar()->maximum() > 0;
    width = w->width();
    EXPECT_TRUE(w->grab().save(QString::fromStdString(shot("download_failures_en.png"))));
    postKey(w, Qt::Key_Escape);
  });
  keys.start();
  {
    RunReporter reporter(/*automatic=*/false);
    for (int i = 1; i <= 40; ++i) {
      // i is not padded, so the addresses run from d24031c.htm to d240340c.htm.
      reporter.fail("Cannot download http://127.0.0.1/d2403" + std::to_string(i) + "c.htm");
    }
    reporter.note(
        "04/03/2024: STM900 Error:The report is cut short\r\nM20240304.htm has error, "
        "please download again !");
    reporter.note(
        "Both MainBoard and GemBoard files must exist on the same date !//Check the "
        "files and try again !");
    EXPECT_EQ(windows, 0);  // nothing until the end of the run
    reporter.showSummary();
  }
  EXPECT_TRUE(keys.done());
  EXPECT_EQ(windows, 1);
  const QStringList lines = listed.split(QLatin1Char('\n'));
  // The 45 lines are made up as follows: 40 failures; the first note, split at its CRLF into two
  // lines; the second note, split at "//" into two; and a closing Total line. Total counts 42
  // entries, not 44 lines.
  ASSERT_EQ(lines.size(), 44 + 1);
  EXPECT_EQ(lines[0].toStdString(), "Cannot download http://127.0.0.1/d24031c.htm");
  EXPECT_EQ(lines[41].toStdString(), "M20240304.htm has error, please download again !");
  EXPECT_EQ(lines[42].toStdString(),
            "Both MainBoard and GemBoard files must exist on the same date !");
  EXPECT_EQ(lines[43].toStdString(), "Check the files and try again !");
  EXPECT_EQ(lines[44].toStdString(), "Total:42");
  EXPECT_TRUE(scrolls);
  EXPECT_EQ(width, 640);  // wide enough for an address
  std::ifstream in(dir_.file("AllError.log"), std::ios::binary);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Only the 40 failures reach the error log, one line each; the two notes do not.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 40) << log;
  common::app().pErrorLogFile = savedLog;
}

// The end of a download by hand: one line a day, date first, in a list window whose long lines
// wrap at its width, so that no line is cut and nothing scrolls sideways; a line gathered during
// the run follows the days. So at the default size and at the largest offered, with a Chinese
// day line among them, the window on the desktop.
TEST_F(DownloadFormsQtTest, ADownloadByHandEndsWithItsDaysReadableAtTheWindowsWidth) {
  // The days as a download run reports them: the first and fourth run past the window's width, and
  // the last is Big5 text.
  const std::vector<std::string> days = {
      "04/03/2024 failed: STM900 Error:The report is cut short, check "
      "/home/investor/TolvoStock/app/RAWHTM/tmp866221.txt - will be fetched again",
      "05/03/2024 imported: 1523 stocks, 298331 deals",
      "06/03/2024 holiday: the exchange's holiday report, not fetched again",
      "07/03/2024 not yet published (http://www.example-exchange.com/eng/stat/dmstat/dayrpt/"
      "d240307c.htm: 404 Not Found) - will be fetched again",
      "08/03/2024 失敗: 沒有數據檔案, 請看錯誤日誌 - 會再下載"_b5};
  const std::string gathered =
      "05/03/2024: STM900 Error:stock 388: the bid 1299.800 does not fit its field";
  for (int points : {11, 16}) {
    SCOPED_TRACE(points);
    // Each pass sets the kit font size through a scoped object, 11 points and then 16.
    testing_support::KitFontSizeScope fonts(points);
    QString title;
    QStringList blocks;
    std::vector<int> linesOfBlock;
    int sideways = -1;
    bool wraps = false;
    int width = 0;
    bool onDesktop = false;
    auto isList = [](QWidget* w) { return w->objectName() == QStringLiteral("kitText"); };
    testing_support::UserSteps keys(testing_support::leaveWindows);
    keys.then("the days: read, Esc", isList, [&](QWidget* w) {
      title = w->windowTitle();
      auto* text = w->findChild<QPlainTextEdit*>();
      ASSERT_NE(text, nullptr);
      // Wrapping at the widget's width together with a zero horizontal maximum shows that no line
      // needs sideways scrolling.
      wraps = text->lineWrapMode() == QPlainTextEdit::WidgetWidth;
      sideways = text->horizontalScrollBar()->maximum();
      // Each day is one text block; the line count of its layout tells whether it wrapped, and a
      // block without a layout counts as zero lines.
      for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
        blocks << b.text();
        linesOfBlock.push_back(b.layout() != nullptr ? b.layout()->lineCount() : 0);
      }
      width = w->width();
      // The whole frame, title bar included, must fit inside the screen's available area.
      onDesktop = w->screen()->availableGeometry().contains(w->frameGeometry());
      EXPECT_TRUE(w->grab().save(
          QString::fromStdString(shot("download_days_" + std::to_string(points) + "pt.png"))));
      postKey(w, Qt::Key_Escape);
    });
    keys.start();
    {
      // The gathered line is noted before showDays, yet it still follows the days in the window.
      RunReporter reporter(/*automatic=*/false);
      reporter.note(gathered);
      reporter.showDays("Download Daily Report ", days);
    }
    EXPECT_TRUE(keys.done());
    EXPECT_EQ(title.toStdString(), "Download Daily Report ");
    // At least the five days plus the gathered line must be present; the widget's UTF-8 is turned
    // back into Big5 to compare the Chinese day.
    ASSERT_GE(blocks.size(), static_cast<int>(days.size()) + 1);
    for (size_t i = 0; i < days.size(); ++i) {
      EXPECT_EQ(kit::utf8ToBig5(blocks[static_cast<int>(i)].toStdString()), days[i]);
    }
    EXPECT_EQ(blocks[static_cast<int>(days.size())].toStdString(), gathered);
    EXPECT_TRUE(wraps);
    EXPECT_EQ(sideways, 0);
    EXPECT_GT(linesOfBlock[0], 1);  // the long line wraps
    // The second day is short and takes a single line.
    EXPECT_EQ(linesOfBlock[1], 1);
    // The width stays 640 at both font sizes, the same as the failure list's.
    EXPECT_EQ(width, 640);
    EXPECT_TRUE(onDesktop);
  }
}

}  // namespace
}  // namespace download
