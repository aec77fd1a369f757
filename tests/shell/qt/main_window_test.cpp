// The main window, its menu bar and the About and Disclaimer windows in real (offscreen) Qt
// windows, with pictures saved for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "common/app_state.h"
#include "common/display_helpers.h"
#include "common/error_log.h"
#include "platform/kit/font_settings.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/menu_tree.h"
#include "platform/kit/qt/grid_style.h"
#include "platform/kit/qt/qt_application.h"
#include "platform/kit/qt/qt_window_host.h"
#include "platform/kit/qt/shown_whole.h"
#include "platform/kit/screen_registry.h"
#include "platform/text/big5.h"
#include "screen_size.h"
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

TEST_F(MainWindowTest, CoversTheDesktopInItsColours) {
  QRect window;
  QRect desktop;
  QColor background;
  probeFromTheMenu([&] {
    QWidget* w = kit::widgetOf(*menu().oWin);
    ASSERT_NE(w, nullptr);
    window = w->frameGeometry();
    desktop = w->screen()->availableGeometry();
    background = w->palette().color(QPalette::Window);
  });
  script().act(kit::menuChoiceAction("69"));
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(window, desktop);
  EXPECT_EQ(background, kit::GridStyle::colours("B+/G").second);
}

// On each desktop that the window's rows are laid out for, the window lies wholly on the desktop
// and shows its Today/Path box whole.
TEST_F(MainWindowTest, TheWindowAndItsTodayBoxLieOnTheDesktop) {
  const std::function<int()> heightBefore = common::desktopHeightHook();
  common::desktopHeightHook() = [] { return kit::desktopHeight(); };  // as the program does
  for (QSize size : {QSize(1280, 1024), QSize(1024, 768), QSize(800, 600)}) {
    SCOPED_TRACE(size.height());
    testing_support::ScreenSize screen(size);
    menu().oWin.reset();  // built anew for this desktop
    QRect desktop;
    QRect window;
    QRect client;
    std::vector<QRect> inside;  // the box, the date and the drive letter, on the desktop
    probeFromTheMenu([&] {
      QWidget* w = kit::widgetOf(*menu().oWin);
      ASSERT_NE(w, nullptr);
      desktop = w->screen()->availableGeometry();
      window = w->frameGeometry();
      client = w->geometry();
      for (const char* id : {"box0012", "exp0008", "exp0021"}) {
        QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(id));
        inside.push_back(c != nullptr ? QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) : QRect());
      }
    });
    const std::string name = "main_window_on_" + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()) + ".png";
    script().screenshot(shot(name));
    script().act(kit::menuChoiceAction("69"));
    ASSERT_EQ(start(), 0);
    EXPECT_TRUE(desktop.contains(window)) << "window " << window.width() << "x" << window.height()
                                          << " on a desktop " << desktop.height() << " high";
    ASSERT_EQ(inside.size(), 3u);
    for (const QRect& r : inside) {
      EXPECT_FALSE(r.isEmpty());
      EXPECT_TRUE(client.contains(r)) << r.y() << "+" << r.height() << " in " << client.height();
    }
    expectPicture(shot(name), 400);
  }
  common::desktopHeightHook() = heightBefore;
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

// Started with the larger sizes of the program's fonts file, the main window shows its Today and
// Path lines whole in both languages, none over another.
TEST_F(MainWindowTest, TodayAndPathShowWholeAtTheLargerSizes) {
  for (int size : {13, 16}) {
    SCOPED_TRACE(size);
    testing_support::KitFontSizeScope fonts(size);  // puts the fonts in use back afterwards
    // On the usual desktop: a smaller one draws a form's rows and columns closer together.
    testing_support::ScreenSize screen(QSize(1280, 1024));
    freshRoot();
    std::filesystem::create_directories(app());
    {
      std::ofstream out(file(kit::kFontSettingsFile), std::ios::binary);
      out << "[Fonts]\r\n";
      for (int i = 0; i < kit::kFontRoles; ++i) {
        out << kit::fontKey(static_cast<kit::FontRole>(i)) << "=" << size << ".Monospace\r\n";
      }
    }
    std::vector<QString> todays;
    std::vector<int> looked;
    // The lowest lines move down by the rows the screen has room for, as the program finds them.
    const std::function<int()> savedHeight = common::desktopHeightHook();
    common::desktopHeightHook() = [] { return kit::desktopHeight(); };
    probeFromTheMenu([&] {
      QWidget* w = kit::widgetOf(*menu().oWin);
      ASSERT_NE(w, nullptr);
      looked.push_back(testing_support::expectFormShownWhole(w));
      todays.push_back(w->findChild<QLabel*>(QStringLiteral("exp0008"))->text());
      w->grab().save(QString::fromStdString(shot("main_window_" + std::to_string(size) + "pt_" +
                                                 (todays.size() == 1 ? "en" : "zh") + ".png")));
    });
    script().act(kit::menuChoiceAction("69"));
    script().act(kit::menuChoiceAction("75"));  // Chinese
    script().act(kit::menuChoiceAction("69"));
    const int status = start();
    common::desktopHeightHook() = savedHeight;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(kit::kitFont(kit::FontRole::kControl).size, size);
    ASSERT_EQ(todays.size(), 2u);
    for (const QString& today : todays) {
      EXPECT_EQ(today.trimmed().size(), 14) << today.toStdString();  // "dd/mm/yyyy (d)"
    }
    EXPECT_EQ(looked, (std::vector<int>{6, 6}));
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

// What a window shows, as read from its widgets: the title, then each label and button named.
std::vector<std::string> shownTexts(QWidget* window, const std::vector<QString>& names) {
  std::vector<std::string> texts{window->windowTitle().toStdString()};
  for (const QString& name : names) {
    QWidget* w = window->findChild<QWidget*>(name);
    if (auto* label = qobject_cast<QLabel*>(w)) {
      texts.push_back(label->text().trimmed().toStdString());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      texts.push_back(button->text().toStdString());
    } else {
      texts.push_back("<no " + name.toStdString() + ">");
    }
  }
  return texts;
}

// A press and release of the left button in the middle of `w`, posted to the event loop.
void postClick(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(at);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QApplication::postEvent(
        w, new QMouseEvent(type, at, global, Qt::LeftButton,
                           type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                           Qt::NoModifier));
  }
}

// Runs `then` on the first turn of the event loop at which `condition` holds (checked every 10
// ms, given up after about five seconds so that a test cannot hang).
void whenTrue(std::function<bool()> condition, std::function<void()> then) {
  auto* timer = new QTimer();
  auto* ticks = new int(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, condition, then] {
    if (!condition() && ++*ticks < 500) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    delete ticks;
    then();
  });
  timer->start();
}

// True when the screen's window is built and shown.
bool shownWidget(kit::GeneratedScreen& screen) {
  QWidget* w = screen.oWin ? kit::widgetOf(*screen.oWin) : nullptr;
  return w != nullptr && w->isVisible();
}

// The About window and, through its button, the Disclaimer window, opened in each language in
// real windows with posted mouse clicks and keys: every text they show, read from the widgets.
TEST_F(MainWindowTest, AboutAndDisclaimerShowTheirTextsInBothLanguages) {
  ASSERT_EQ(start(), 0);
  driver_.reset();
  kit::useQtWindows();
  setFirstValue("FTPSRV", "DomName", "quotes.example.hk");
  kit::OpenStack texts;
  ASSERT_TRUE(kit::DFUSE("StLang", 0, texts));
  common::app().pVersion = "2.4";
  struct Case {
    const char* lang;
    std::vector<std::string> about;       // title, product, domain, version, button
    std::vector<std::string> disclaimer;  // title, nine lines, button
  };
  const Case cases[] = {
      {"ENG",
       {"", "Tolvo Stock", "quotes.example.hk", "Version: 2.4", "Disclaimer"},
       {"Disclaimer", "Tolvo Stock endeavour to ensure the accuracy",
        "and reliability of the information provided but do not",
        "guarantee its accuracy or reliability and accept no liability",
        "(Whether in tort or contract or otherwise) for any loss or",
        "damage arising from any inaccuracies or omission.", "", "", "", "", "OK"}},
      {"CHI",
       {"", "藍葉林股票系統", "quotes.example.hk", "版本: 2.4", "免責聲明"},
       {"免責聲明", "本軟件的一切有關資料均屬參考性質.",
        "我們會揭盡所能, 盡力確保提供之資料準確及可靠,",
        "但不保證該等資料百分百準確，亦不對任何資料不", "確或遺漏所引致的損失或損害承擔任何責任.",
        "(不論是民事侵權行為責任或合約責任或其他)", "",
        "森林狩獵, 驚險刺激. 在步入森林前, 請確保自己有充足的準備.", "", "", "確定"}},
  };
  std::vector<QString> disclaimerNames;
  for (int i = 2; i <= 10; ++i) {
    disclaimerNames.push_back(QStringLiteral("exp%1").arg(i, 4, 10, QLatin1Char('0')));
  }
  disclaimerNames.push_back(QStringLiteral("but0001"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    common::app().pSysLang = c.lang;
    std::vector<std::string> about;
    std::vector<std::string> disclaimer;
    bool aboutOpenAfterwards = false;
    QTimer::singleShot(0, [&] {
      QWidget* aboutWindow = kit::widgetOf(*ABOUT().oWin);
      ASSERT_NE(aboutWindow, nullptr);
      about = shownTexts(aboutWindow, {"exp0022", "DomName", "exp0042", "but0019"});
      postClick(aboutWindow->findChild<QPushButton*>(QStringLiteral("but0019")));
      // Once the Disclaimer window is shown, read it and press its OK button; once it is
      // closed, leave the About window with Esc.
      whenTrue([] { return DISCLAIMER().openCount == 1 && shownWidget(DISCLAIMER()); },
               [&, aboutWindow] {
                 QWidget* disclaimerWindow = kit::widgetOf(*DISCLAIMER().oWin);
                 disclaimer = shownTexts(disclaimerWindow, disclaimerNames);
                 postClick(disclaimerWindow->findChild<QPushButton*>(QStringLiteral("but0001")));
                 whenTrue([] { return DISCLAIMER().openCount == 0; },
                          [&, aboutWindow] {
                            aboutOpenAfterwards = aboutWindow->isVisible();
                            QApplication::postEvent(
                                aboutWindow,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                          });
               });
    });
    EXPECT_TRUE(ABOUTEXE());
    EXPECT_TRUE(aboutOpenAfterwards);
    EXPECT_EQ(about, c.about);
    EXPECT_EQ(disclaimer, c.disclaimer);
  }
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
  EXPECT_EQ(STM450F().sAction, xbase::Value("Y"));
  EXPECT_TRUE(STM450F().xDoIndex);
  kit::DFCLOSE(texts);
}

// Entries chosen from the real menu bar hand their fixed arguments to their features; Esc, a key
// posted to the window, then ends the program.
TEST_F(MainWindowTest, MenuActionsRunTheirFeaturesWithTheirArguments) {
  driver_.reset();  // real Qt event loops, without a script
  kit::useQtWindows();
  struct Choice {
    const char* code;
    const char* feature;
    kit::ScreenArgs arguments;
  };
  const std::vector<Choice> choices = {
      {"61", "STM502", {"PUBLISH"}},
      {"271", "STM630", {false, "H"}},
      {"291", "STM636", {"RAISE", false}},
  };
  // Triggers the menu bar's action of `code` once the main window waits for it.
  auto choose = [](const std::string& code) {
    QTimer::singleShot(0, [code] {
      QWidget* w = kit::widgetOf(*menu().oWin);
      ASSERT_NE(w, nullptr);
      for (QAction* a : w->findChildren<QAction*>()) {
        if (a->data().toString().toStdString() == code) {
          ASSERT_TRUE(a->isEnabled()) << code;
          a->trigger();
          return;
        }
      }
      ADD_FAILURE() << "no menu action " << code;
    });
  };
  std::vector<std::pair<std::string, kit::ScreenArgs>> ran;
  // The program's own entries of these features stand aside for the test's.
  std::vector<kit::ScreenEntryWithArgs> own;
  for (const Choice& c : choices) {
    const kit::ScreenEntryWithArgs* entry = kit::ScreenRegistry::global().find(c.feature);
    own.push_back(entry != nullptr ? *entry : kit::ScreenEntryWithArgs());
  }
  for (size_t i = 0; i < choices.size(); ++i) {
    kit::ScreenRegistry::global().addWithArgs(
        choices[i].feature, [&, i](const kit::ScreenArgs& args) {
          ran.emplace_back(choices[i].feature, args);
          if (i + 1 < choices.size()) {
            choose(choices[i + 1].code);
          } else {
            QTimer::singleShot(0, [] {
              QCoreApplication::postEvent(
                  kit::widgetOf(*menu().oWin),
                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            });
          }
        });
  }
  choose(choices[0].code);
  const int status = start();
  for (size_t i = 0; i < choices.size(); ++i) {
    kit::ScreenRegistry::global().addWithArgs(choices[i].feature, own[i]);
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lastRunEnd(), RunEnd::kQuit);
  ASSERT_EQ(ran.size(), choices.size());
  for (size_t i = 0; i < choices.size(); ++i) {
    SCOPED_TRACE(choices[i].code);
    EXPECT_EQ(ran[i].first, choices[i].feature);
    EXPECT_TRUE(ran[i].second == choices[i].arguments);
  }
}

}  // namespace
}  // namespace shell
