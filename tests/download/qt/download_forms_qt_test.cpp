// The download's and the generation's confirmation forms in real (offscreen) Qt windows, with
// real mouse clicks and keys posted to the form that waits in its own nested loop; a picture of
// each form is saved in English and in Chinese.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>

#include "download/download_forms.h"
#include "download/download_screens.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/qt_window_host.h"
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
  return [&form](QWidget*) {
    kit::WaitLevel* level = form.oWin ? kit::WaitLevel::innermost(*form.oWin) : nullptr;
    return level != nullptr && !level->finished();
  };
}

class DownloadFormsQtTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(testing_support::programTexts()));
    kit::useQtWindows();
    previousUi_ = kit::setUi(std::make_unique<kit::QtUi>());
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    kit::setUi(std::move(previousUi_));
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
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    STM303F().oWin.reset();  // built again in the language
    const std::string suffix = std::string(lang) == "ENG" ? "en" : "zh";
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
    testing_support::UserSteps ok(testing_support::leaveWindows);
    ok.then("Ok", waiting(STM303F()), [suffix](QWidget* w) {
      EXPECT_EQ(kit::utf8ToBig5(w->windowTitle().toStdString()),
                testing_support::shippedText("Download Daily Report"));
      EXPECT_TRUE(
          w->grab().save(QString::fromStdString(shot("download_confirm_" + suffix + ".png"))));
      click(w, "but0001");
    });
    ok.start();
    EXPECT_TRUE(confirmDownload(values)) << lang;
    EXPECT_TRUE(ok.done());
    QImage image(QString::fromStdString(shot("download_confirm_" + suffix + ".png")));
    EXPECT_GT(image.width(), 600);
  }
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
  values.rows = {{"05/03/2024", "d240305c.htm", "g240305.htm", "S240305.DAT D240305.DAT"},
                 {"04/03/2024", "d240304c.htm", " ", "S240304.DAT D240304.DAT"}};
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
  // The rows are shown as the list holds them, the missing page as a blank.
  kit::Control* row = STM325F().oWin->control("lsb0003r2");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->get().text().substr(0, 29), "04/03/2024  d240304c.htm     ");
  testing_support::UserSteps cancel(testing_support::leaveWindows);
  cancel.then("Cancel", waiting(STM325F()), [](QWidget* w) { click(w, "but0002"); });
  cancel.start();
  EXPECT_FALSE(confirmGeneration(values));
  EXPECT_TRUE(cancel.done());
}

}  // namespace
}  // namespace download
