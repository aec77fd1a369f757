// The main window, its menu bar and the About and Disclaimer windows in real (offscreen) Qt
// windows, with pictures saved for review.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "common/error_log.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "shell/shell_fixture.h"

namespace shell {
namespace {

using namespace kit::literals;

std::string shot(const std::string& name) {
  return std::string(TOLVO_SCREENSHOT_DIR) + "/" + name;
}

void expectPicture(const std::string& path, int minWidth) {
  QImage image(QString::fromStdString(path));
  EXPECT_FALSE(image.isNull()) << path;
  EXPECT_GT(image.width(), minWidth) << path;
}

class MainWindowTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    kit::useQtWindows();
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
  }
  void TearDown() override {
    kit::ScreenRegistry::global().add("SEEERRORLOG", [] { common::SEEERRORLOG(); });
    ShellFixture::TearDown();
    kit::setHostFactory({});
  }

  // "9.See Error Log" runs `probe` for this test, so that the test can look at the main window
  // while it is shown.
  void probeFromTheMenu(std::function<void()> probe) {
    kit::ScreenRegistry::global().add("SEEERRORLOG", std::move(probe));
  }

  // The group prompts on the main window's menu bar, as shown.
  static std::vector<std::string> barPrompts() {
    std::vector<std::string> prompts;
    QWidget* w = kit::widgetOf(*menu().oWin);
    auto* bar = w != nullptr ? w->findChild<QMenuBar*>(QStringLiteral("menuBar")) : nullptr;
    if (bar == nullptr) {
      return prompts;
    }
    for (QAction* a : bar->actions()) {
      if (!a->isSeparator() && a->isVisible()) {
        prompts.push_back(kit::utf8ToBig5(a->text().toStdString()));
      }
    }
    return prompts;
  }
};

TEST_F(MainWindowTest, MenuBarInBothLanguagesWithAMenuOpen) {
  std::vector<std::vector<std::string>> seen;
  std::vector<bool> saved;
  int pictures = 0;
  probeFromTheMenu([&] {
    seen.push_back(barPrompts());
    const std::string name =
        std::string("main_window_menu_") + (pictures++ == 0 ? "en" : "zh") + ".png";
    saved.push_back(
        kit::saveScreenshotWithMenu(*menu().oWin, "21", QString::fromStdString(shot(name))));
  });
  script().screenshot(shot("main_window_en.png"));
  script().act(kit::menuChoiceAction("69"));
  script().act(kit::menuChoiceAction("75"));
  script().act(kit::menuChoiceAction("69"));
  ASSERT_EQ(start(), 0);

  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"A.Tree", "D.Adezid", "C.Daily", "D.Table",
                                               "E.Constant", "F.Utility", "G.About"}));
  EXPECT_EQ(seen[1],
            (std::vector<std::string>{"A.股票"_b5, "D.市場掃描"_b5, "C.每日數據"_b5, "D.資料表"_b5,
                                      "E.常數"_b5, "F.工具"_b5, "G.關於"_b5}));
  EXPECT_EQ(saved, (std::vector<bool>{true, true}));
  expectPicture(shot("main_window_en.png"), 400);
  expectPicture(shot("main_window_menu_en.png"), 400);
  expectPicture(shot("main_window_menu_zh.png"), 400);
}

TEST_F(MainWindowTest, AboutAndDisclaimerPictures) {
  for (const char* lang : {"en", "zh"}) {
    SCOPED_TRACE(lang);
    const std::string suffix = std::string(lang) + ".png";
    probeFromTheMenu([] { DISCLAMEXE("i"); });
    script().act(kit::menuChoiceAction("73"));
    script().screenshot(shot("about_" + suffix));
    script().act("esc");
    script().act(kit::menuChoiceAction("69"));
    script().screenshot(shot("disclaimer_" + suffix));
    script().act("esc");
    script().act(kit::menuChoiceAction("75"));  // the next pass in the other language
    ASSERT_EQ(start(), 0);
    expectPicture(shot("about_" + suffix), 300);
    expectPicture(shot("disclaimer_" + suffix), 300);
  }
}

// The About window's button opens the Disclaimer window over it; when that closes, the About
// window is still open. (Closing is posted as the windows' next action, which is what their
// buttons do, so that it does not matter whether a window already waits.)
TEST_F(MainWindowTest, DisclaimerButtonOpensTheDisclaimerOverTheAboutWindow) {
  ASSERT_EQ(start(), 0);
  driver_.reset();  // real Qt event loops from here on, without a script
  kit::useQtWindows();
  kit::OpenStack texts;
  ASSERT_TRUE(kit::DFUSE("StLang", 0, texts));
  bool disclaimerShown = false;
  bool aboutOpenAfterwards = false;
  std::string firstLine;
  QTimer::singleShot(0, [&] {
    QWidget* about = kit::widgetOf(*ABOUT().oWin);
    ASSERT_NE(about, nullptr);
    QTimer::singleShot(0, [&] {
      QWidget* disclaimer = kit::widgetOf(*DISCLAIMER().oWin);
      disclaimerShown = disclaimer != nullptr && disclaimer->isVisible();
      firstLine = DISCLAIMER().xStr[0];
      kit::DBACT2KBD("esc");
    });
    about->findChild<QPushButton*>(QStringLiteral("but0019"))->click();
    aboutOpenAfterwards = about->isVisible();
    kit::DBACT2KBD("esc");
  });
  EXPECT_TRUE(ABOUTEXE());
  EXPECT_TRUE(disclaimerShown);
  EXPECT_TRUE(aboutOpenAfterwards);
  EXPECT_EQ(firstLine, "Tolvo Stock endeavour to ensure the accuracy");
  EXPECT_EQ(DISCLAIMER().openCount, 0);
  kit::DFCLOSE(texts);
}

// The Reindex form in a real window: the box "Need Rebuild" can be ticked once the edit has
// begun, and Ok then hands the rebuild back to DOINDEX.
TEST_F(MainWindowTest, NeedRebuildTickedInTheWindowRebuilds) {
  ASSERT_EQ(start(), 0);
  driver_.reset();
  kit::useQtWindows();
  kit::OpenStack texts;
  ASSERT_TRUE(kit::DFUSE("StLang", 0, texts));
  STM450F().xDoIndex = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&poll] {
    QWidget* form = STM450F().oWin ? kit::widgetOf(*STM450F().oWin) : nullptr;
    auto* box = form != nullptr ? form->findChild<QCheckBox*>(QStringLiteral("ckb0003")) : nullptr;
    if (box == nullptr || !box->isEnabled()) {
      return;  // the edit has not begun yet
    }
    poll.stop();
    box->click();
    form->findChild<QPushButton*>(QStringLiteral("but0001"))->click();
  });
  poll.start(0);
  EXPECT_TRUE(STM450FEXE("a"));
  EXPECT_EQ(STM450F().sAction, "Y");
  EXPECT_TRUE(STM450F().xDoIndex);
  kit::DFCLOSE(texts);
}

}  // namespace
}  // namespace shell
