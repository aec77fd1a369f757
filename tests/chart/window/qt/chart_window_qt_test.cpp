// The chart window in a real (offscreen) Qt window: keys posted to the picture as the window
// system would deliver them, the window's own nested wait, the kit's box answered with its key;
// pictures of the window at two desktop sizes in English and Chinese.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "chart/engine/chart_tables.h"
#include "chart/engine/chart_tables_fixture.h"
#include "chart/window/chart_window.h"
#include "chart/window/scripted_picture_display.h"
#include "common/app_state.h"
#include "common/chart_handover.h"
#include "common/stock_code_scrambler.h"
#include "platform/gfx/palette.h"
#include "platform/kit/picture_window.h"
#include "platform/kit/qt/qt_picture_window.h"
#include "platform/kit/qt/qt_ui.h"
#include "platform/kit/qt/user_steps.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/ui.h"
#include "platform/xbase/workspace.h"
#include "screen_size.h"

namespace chart {
namespace {

// The Qt display with a desktop of a chosen size.
class SizedDisplay : public kit::PictureDisplay {
 public:
  SizedDisplay(kit::PictureDisplay& inner, int width, int height)
      : m_inner(inner), m_width(width), m_height(height) {}
  int desktopWidth() const override { return m_width; }
  int desktopHeight() const override { return m_height; }
  std::unique_ptr<kit::PictureWindow> open(const kit::PictureWindowSpec& spec) override {
    return m_inner.open(spec);
  }

 private:
  kit::PictureDisplay& m_inner;
  int m_width;
  int m_height;
};

QWidget* picture() {
  QWidget* w = kit::lastPictureWindow();
  return w == nullptr ? nullptr : w->findChild<QWidget*>(QStringLiteral("picture"));
}

// True for a chart window (as against a box or window it opened).
bool isChart(QWidget* w) {
  return w->objectName() == QStringLiteral("pictureWindow");
}

// True when no box or window of the chart stands in front of it.
bool chartInFront() {
  QWidget* front = QApplication::activeModalWidget();
  return front != nullptr && isChart(front);
}

void postKey(int key, const QString& text = {}) {
  QWidget* target = picture();
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

void type(const QString& text) {
  for (QChar c : text) {
    postKey(c.unicode(), QString(c));
  }
  postKey(Qt::Key_Return, QStringLiteral("\r"));
}

// Steps on the chart's picture; a failed step leaves any box and closes the chart.
class ChartSteps : public testing_support::UserSteps {
 public:
  ChartSteps()
      : UserSteps(
            [] {
              testing_support::leaveWindows();
              if (picture() != nullptr) {
                postKey(Qt::Key_Escape);
              }
            },
            [] { return picture(); }) {}
};

// Types "5" into the empty chart, then, once stock 5 is drawn, runs `then`.
void openFive(ChartSteps& steps, ChartWindow& window, std::function<void()> then) {
  steps.then(
      "the empty chart", [](QWidget* w) { return w->isVisible(); }, [](QWidget*) { type("5"); });
  steps.then(
      "stock 5 drawn", [&window](QWidget*) { return window.prevCode() == "5"; },
      [then](QWidget*) { then(); });
}

// The desktop sizes and languages the window is pictured in.
struct Look {
  struct Size {
    int width;
    int height;
  };
  Size size;
  const char* lang;
  std::string tag;  // "1024x768_ENG"
};
const Look kLooks[] = {{{1024, 768}, "ENG", "1024x768_ENG"},
                       {{1024, 768}, "CHI", "1024x768_CHI"},
                       {{1920, 1080}, "ENG", "1920x1080_ENG"},
                       {{1920, 1080}, "CHI", "1920x1080_CHI"}};

class ChartWindowQtTest : public ChartTablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartTablesFixture::SetUp());
    kit::useQtPictureWindows();
    m_previousUi = kit::setUi(std::make_unique<kit::QtUi>());
    QDir().mkpath(TOLVO_SCREENSHOT_DIR);
    std::vector<xbase::Date> days = weekdays(xbase::Date::fromText("01/07/2019"), 400);
    for (int code : {5, 7, 11}) {
      addStock(code, "STOCK " + std::to_string(code), 0);
    }
    ASSERT_NO_FATAL_FAILURE(addDays(5, days));
  }
  void TearDown() override {
    kit::setUi(std::move(m_previousUi));
    kit::setPictureDisplay(nullptr);
    common::app().pSysLang = "ENG";
    ChartTablesFixture::TearDown();
  }

  void run(ChartWindow& window, kit::PictureDisplay& display, ChartSteps& steps) {
    ChartTables tables;
    tables.CHKPREOPEN();
    ASSERT_TRUE(tables.OPENDBF());
    tables.OPENNTX();
    steps.start();
    window.run(display, {}, &tables);
    tables.RESPREOPEN();
    tables.CLOSEDBF();
    EXPECT_TRUE(steps.done());
  }

  // Stores a chart setting the next window opens with.
  void storeParam(const char* field, int value) {
    auto p = open("STPARAM", "");
    ASSERT_TRUE(p->goTop().ok());
    ASSERT_TRUE(p->replace(field, value).ok());
    ASSERT_TRUE(p->commit().ok());
  }
  void addFlatStocks() {
    std::vector<xbase::Date> days = weekdays(xbase::Date::fromText("01/07/2019"), 400);
    ASSERT_NO_FATAL_FAILURE(addFlatDays(7, days, 0.02));
    ASSERT_NO_FATAL_FAILURE(addFlatDays(11, days, -0.01));
  }

  std::unique_ptr<kit::Ui> m_previousUi;
};

// The picture shown is the chart drawn: "5" and Enter load stock 5; the window shows exactly the
// chart's picture, at both desktop sizes and in both languages.
TEST_F(ChartWindowQtTest, TypedCodeLoadsTheStockAndTheWindowShowsItsPicture) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.tag);
    common::app().pSysLang = look.lang;
    SizedDisplay display(*kit::pictureDisplay(), look.size.width, look.size.height);
    ChartWindow window({}, 0);
    QImage shown;
    ChartSteps steps;
    openFive(steps, window, [&] {
      QApplication::processEvents();
      shown = picture()->grab().toImage();
      picture()->grab().save(QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) +
                                                    "/chart_window_" + look.tag + ".png"));
      postKey(Qt::Key_Escape);
    });
    ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
    EXPECT_EQ(window.state().xStName, "STOCK 5");
    EXPECT_FALSE(window.state().xDlyAry.empty());
    const QImage& drawn = window.state().oPs.space().image();
    EXPECT_EQ(drawn.width(), look.size.width);
    ASSERT_FALSE(shown.isNull());
    // The panels as the window shows them are the chart's picture.
    const ChartState& st = window.state();
    QRect panels(st.xInnerX1, drawn.height() - st.xInnerY4, st.xInnerX2 - st.xInnerX1,
                 st.xInnerY4 - st.xInnerY1);
    EXPECT_EQ(shown.copy(panels).convertToFormat(QImage::Format_RGB32), drawn.copy(panels));
  }
}

// Posts a mouse event at the chart point (x, y) (origin at the picture's bottom left).
void postMouse(QEvent::Type type, int x, int y) {
  QWidget* p = picture();
  QPointF local(x, p->height() - 1 - y);
  Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  if (type == QEvent::MouseMove) {
    held = Qt::NoButton;
  }
  QCoreApplication::postEvent(
      p, new QMouseEvent(type, local, p->mapToGlobal(local), button, held, Qt::NoModifier));
}

// Picks item `index` of the pick list `id`, as a click in its list does.
void pick(const char* id, int index) {
  auto* box = picture()->findChild<QComboBox*>(QString::fromLatin1(id));
  box->setCurrentIndex(index);
  emit box->activated(index);
}

void shoot(QWidget* w, const std::string& name) {
  QApplication::processEvents();
  EXPECT_TRUE(
      w->grab().save(QString::fromStdString(std::string(TOLVO_SCREENSHOT_DIR) + "/" + name)));
}

// Pictures of the pens at work: a trend line, the magnifier, the deal list and the news of a day,
// at two desktop sizes and in both languages.
TEST_F(ChartWindowQtTest, ScreenshotsOfThePensAndTheMagnifier) {
  std::vector<xbase::Date> days = weekdays(xbase::Date::fromText("01/07/2019"), 400);
  addNews(5, days[395], days[396]);
  {
    auto news = open("DLYNEWS", "DLYNEWS1");
    ASSERT_TRUE(news->goTop().ok());
    ASSERT_TRUE(news->replace("NewsDesc", "Interim results; dividend unchanged").ok());
    ASSERT_TRUE(news->commit().ok());
    auto detail = open("DLYDETL", "DLYDETL1");
    for (int seq = 1; seq <= 4; ++seq) {
      ASSERT_TRUE(detail->append().ok());
      ASSERT_TRUE(detail->replace("StCode2", common::STENCODE(5)).ok());
      ASSERT_TRUE(detail->replace("TxDate", days[390]).ok());
      ASSERT_TRUE(detail->replace("Seq2", seq).ok());
      ASSERT_TRUE(detail->replace("StPrice", 13.9 + 0.01 * (seq % 2)).ok());
      ASSERT_TRUE(detail->replace("ShaTrade", 1000 * seq).ok());
      ASSERT_TRUE(detail->replace("TurnOver", 13900 * seq).ok());
      ASSERT_TRUE(detail->replace("AmPm", seq < 3 ? "AM" : "PM").ok());
    }
    ASSERT_TRUE(detail->commit().ok());
  }
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.tag);
    common::app().pSysLang = look.lang;
    SizedDisplay display(*kit::pictureDisplay(), look.size.width, look.size.height);
    ChartWindow window({}, 0);
    const ChartState& s = window.state();
    auto barOf = [&](xbase::Date day) {
      for (const BarAryRow& bar : s.xBarAry) {
        if (bar.date == day) {
          return bar.x1;
        }
      }
      return s.xInnerX1;
    };
    auto loadedWith = [&](const char* pen) {
      return [&window, pen](QWidget*) {
        return window.prevCode() == "5" && window.state().xPenType == pen &&
               !window.state().xDlyAry.empty();
      };
    };
    bool dealsShown = false;
    testing_support::UserSteps boxes;
    boxes
        .then(
            "the deal list", [&](QWidget* w) { return !isChart(w) && s.xPenType == "TX"; },
            [&](QWidget* w) {
              shoot(w, "chart_deals_" + look.tag + ".png");
              dealsShown = true;
              testing_support::postKey(w, Qt::Key_Escape);
            })
        .then(
            "the news", [&](QWidget* w) { return !isChart(w) && s.xPenType == "RN"; },
            [&](QWidget* w) {
              shoot(w, "chart_news_" + look.tag + ".png");
              w->close();  // its title-bar close
            });
    ChartSteps steps;
    openFive(steps, window, [] { pick("oCboPen", 2); });
    steps
        .then("the line pen", loadedWith("LN"),
              [&](QWidget*) {
                int x = s.xInnerX1 + 60;
                postMouse(QEvent::MouseButtonPress, x, s.xInnerY3 + 40);
                postMouse(QEvent::MouseMove, x + 300, s.xInnerY4 - 30);
                postMouse(QEvent::MouseButtonRelease, x + 300, s.xInnerY4 - 30);
              })
        .then(
            "a trend line", [&](QWidget*) { return !s.oScrFull.isNull(); },
            [&](QWidget* w) {
              shoot(w, "chart_trend_line_" + look.tag + ".png");
              pick("oCboPen", 0);
            })
        .then("the close-price pen", loadedWith("CO"),
              [&](QWidget*) {
                picture()->findChild<QSpinBox*>(QStringLiteral("oSpinMagnify"))->setValue(3);
                postMouse(QEvent::MouseMove, s.xInnerX2 - 120, s.xInnerY3 + 200);
              })
        .then(
            "the magnifier", [&](QWidget*) { return s.xMagnifyRatio == 3; },
            [&](QWidget* w) {
              QApplication::processEvents();
              shoot(w, "chart_magnifier_" + look.tag + ".png");
              pick("oCboPen", 1);
            })
        .then("the deal pen", loadedWith("TX"),
              [&](QWidget*) {
                boxes.start();
                postMouse(QEvent::MouseButtonPress, barOf(days[390]), s.xInnerY3 + 100);
                postMouse(QEvent::MouseButtonRelease, barOf(days[390]), s.xInnerY3 + 100);
              })
        .then(
            "the deal list closed", [&](QWidget*) { return dealsShown && chartInFront(); },
            [&](QWidget*) { pick("oCboPen", 3); })
        .then("the read-news pen", loadedWith("RN"),
              [&](QWidget*) {
                postMouse(QEvent::MouseButtonPress, barOf(days[395]), s.xInnerY3 + 100);
                postMouse(QEvent::MouseButtonRelease, barOf(days[395]), s.xInnerY3 + 100);
              })
        .then(
            "the news read", [&](QWidget*) { return boxes.done() && chartInFront(); },
            [](QWidget*) { postKey(Qt::Key_Escape); });
    ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
    EXPECT_TRUE(boxes.done());
  }
}

// The panels as the window shows them.
QImage shownPanels(const ChartState& s) {
  QImage shown = picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  return shown.copy(QRect(s.xInnerX1, shown.height() - s.xInnerY4, s.xInnerX2 - s.xInnerX1,
                          s.xInnerY4 - s.xInnerY1));
}

QImage panelsOf(const ChartState& s, const QImage& whole) {
  return whole.copy(QRect(s.xInnerX1, whole.height() - s.xInnerY4, s.xInnerX2 - s.xInnerX1,
                          s.xInnerY4 - s.xInnerY1));
}

// Minimises the chart window and restores it to the state it had, as the window system does.
void minimiseAndRestore() {
  QWidget* frame = kit::lastPictureWindow();
  frame->showMinimized();
  frame->setWindowState(frame->windowState() & ~Qt::WindowMinimized);
}

// A window restored from minimised shows the saved whole picture: a trend line undone stays gone,
// and the cursor line of a click (not part of the saved picture) is wiped.
TEST_F(ChartWindowQtTest, RestoreFromMinimisedShowsTheSavedWholePicture) {
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window({}, 0);
  const ChartState& s = window.state();
  QImage beforeLine;
  auto loadedWith = [&](const char* pen) {
    return [&window, pen](QWidget*) {
      return window.prevCode() == "5" && window.state().xPenType == pen &&
             !window.state().xDlyAry.empty();
    };
  };
  auto full = [&s] { return s.oScrFull.image(); };
  ChartSteps steps;
  openFive(steps, window, [] { pick("oCboPen", 2); });
  steps
      .then("the line pen", loadedWith("LN"),
            [&](QWidget*) {
              beforeLine = full();
              postMouse(QEvent::MouseButtonPress, s.xInnerX1 + 40, s.xInnerY3 + 40);
              postMouse(QEvent::MouseMove, s.xInnerX1 + 400, s.xInnerY4 - 30);
              postMouse(QEvent::MouseButtonRelease, s.xInnerX1 + 400, s.xInnerY4 - 30);
            })
      .then(
          "a trend line", [&](QWidget*) { return panelsOf(s, full()) != panelsOf(s, beforeLine); },
          [](QWidget*) {
            picture()->findChild<QAbstractButton*>(QStringLiteral("oPbUndoPen"))->click();
          })
      .then(
          "the line undone",
          [&](QWidget*) { return panelsOf(s, full()) == panelsOf(s, beforeLine); },
          [](QWidget*) { minimiseAndRestore(); })
      .then(
          "restored without the line",
          [&](QWidget* w) {
            return !w->isMinimized() && shownPanels(s) == panelsOf(s, beforeLine);
          },
          [](QWidget*) { pick("oCboPen", 0); })
      .then("the close-price pen", loadedWith("CO"),
            [&](QWidget*) {
              int x = s.xBarAry[s.xBarAry.size() / 2].x1;
              postMouse(QEvent::MouseButtonPress, x, s.xInnerY3 + 100);
              postMouse(QEvent::MouseButtonRelease, x, s.xInnerY3 + 100);
            })
      .then(
          "the cursor line shown", [&](QWidget*) { return shownPanels(s) != panelsOf(s, full()); },
          [](QWidget*) { minimiseAndRestore(); })
      .then(
          "restored to the saved picture",
          [&](QWidget* w) { return !w->isMinimized() && shownPanels(s) == panelsOf(s, full()); },
          [](QWidget*) { postKey(Qt::Key_Escape); });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
}

// The chart window opens maximised, the picture scrolling inside it where it is larger.
TEST_F(ChartWindowQtTest, TheWindowOpensMaximised) {
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window({}, 0);
  bool maximised = false;
  ChartSteps steps;
  openFive(steps, window, [&] {
    maximised = kit::lastPictureWindow()->isMaximized();
    postKey(Qt::Key_Escape);
  });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  EXPECT_TRUE(maximised);
}

// The window lies wholly on the desktop. On the desktops the layout is made for it shows every
// row of its picture (the read-out line at the bottom too) without a scroll bar; on a desktop
// lower than the fixed layout's 768 rows (800 x 600) the picture scrolls inside it.
TEST_F(ChartWindowQtTest, TheWindowAndItsWholePictureFitTheDesktop) {
  struct Case {
    QSize size;
    bool whole;
  };
  for (const Case& c :
       {Case{{1280, 1024}, true}, Case{{1024, 768}, true}, Case{{800, 600}, false}}) {
    const QSize size = c.size;
    SCOPED_TRACE(size.width());
    testing_support::ScreenSize screen(size);
    ChartWindow window({}, 0);
    QRect desktop;
    QRect frame;
    bool scrollBar = true;
    QRect pictureShown;
    int pictureHeight = 0;
    ChartSteps steps;
    openFive(steps, window, [&] {
      QApplication::processEvents();
      auto* w = qobject_cast<QAbstractScrollArea*>(kit::lastPictureWindow());
      ASSERT_NE(w, nullptr);
      desktop = w->screen()->availableGeometry();
      frame = w->frameGeometry();
      scrollBar = w->horizontalScrollBar()->isVisible() || w->verticalScrollBar()->isVisible();
      pictureShown = picture()->visibleRegion().boundingRect();
      pictureHeight = picture()->height();
      shoot(w, "chart_window_on_" + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()) + ".png");
      postKey(Qt::Key_Escape);
    });
    ASSERT_NO_FATAL_FAILURE(run(window, *kit::pictureDisplay(), steps));
    EXPECT_TRUE(desktop.contains(frame)) << frame.width() << "x" << frame.height();
    EXPECT_EQ(window.state().xOuterX2, size.width());  // the layout's desktop width stays
    if (c.whole) {
      EXPECT_FALSE(scrollBar);
      EXPECT_EQ(pictureShown.top(), 0);
      EXPECT_EQ(pictureShown.bottom(), pictureHeight - 1);
    }
  }
}

// A picture of four stocks drawn over one another, the sync chart switched on by a click on its
// box, in both languages at both sizes.
TEST_F(ChartWindowQtTest, ScreenshotsOfASyncChartOfFourStocks) {
  std::vector<xbase::Date> days = weekdays(xbase::Date::fromText("01/07/2019"), 400);
  addStock(13, "STOCK 13", 0);
  ASSERT_NO_FATAL_FAILURE(addFlatDays(7, days, 0.02));
  ASSERT_NO_FATAL_FAILURE(addFlatDays(11, days, -0.01));
  ASSERT_NO_FATAL_FAILURE(addFlatDays(13, days, 0.005));
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.tag);
    common::app().pSysLang = look.lang;
    SizedDisplay display(*kit::pictureDisplay(), look.size.width, look.size.height);
    ChartWindow window({}, 0);
    ChartSteps steps;
    steps
        .then(
            "the empty chart", [](QWidget* w) { return w->isVisible(); },
            [](QWidget* w) {
              testing_support::postClick(w->findChild<QWidget*>(QStringLiteral("oCkbSyncCh")));
            })
        .then(
            "sync chart on", [&](QWidget*) { return window.state().xIsSyncChart; },
            [](QWidget*) {
              for (const char* code : {"5", "7", "11", "13"}) {
                type(code);
              }
            })
        .then(
            "four stocks", [&](QWidget*) { return window.state().xSyncChCt == 5; },
            [&](QWidget* w) {
              shoot(w, "chart_sync_" + look.tag + ".png");
              postKey(Qt::Key_Escape);
            });
    ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  }
}

// Page Down at the end of a three-code list shows "Bottom Reach !" in the kit's box and loads
// nothing; the box's Enter goes to the box, not to the chart.
TEST_F(ChartWindowQtTest, PageDownAtTheEndOfTheListPromptsAndLoadsNothing) {
  ChartWindow window({"    5", "    7", "   11"}, 3);
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  std::string said;
  testing_support::UserSteps box;
  box.then(
      "the prompt", [](QWidget* w) { return testing_support::isKitBox(w); },
      [&](QWidget* w) {
        said = testing_support::boxText(w).toStdString();
        testing_support::postKey(w, Qt::Key_Return, QStringLiteral("\r"));
      });
  ChartSteps steps;
  openFive(steps, window, [&] {
    box.start();
    postKey(Qt::Key_PageDown);
  });
  steps.then(
      "the prompt answered", [&](QWidget*) { return box.done() && !said.empty(); },
      [](QWidget*) { postKey(Qt::Key_Escape); });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  EXPECT_EQ(said, "Bottom Reach !");
  EXPECT_EQ(window.prevCode(), "5");
  EXPECT_EQ(window.codePos(), 3);
}

// The entry: the chart opens beside the caller's tables and leaves them as they were, the shared
// list is emptied, and a window opens only where there is a display.
TEST_F(ChartWindowQtTest, EntryPutsTheCallersTablesBackAndEmptiesTheList) {
  auto caller = open("STMAST", "STMAST1");
  ASSERT_TRUE(caller->goBottom().ok());
  uint32_t record = caller->recno();
  auto display = std::make_unique<ScriptedPictureDisplay>(1280, 1024);
  ScriptedPictureDisplay* shown = display.get();
  display->type("5");
  kit::setPictureDisplay(std::move(display));
  installChartWindow();
  common::app().p500CodeAry = {"    5"};
  common::app().p500CodePos = 1;
  common::chartWindowHook()("    5");
  ASSERT_EQ(shown->titles.size(), 1u);
  EXPECT_EQ(shown->titles[0], "TolvoStock-Chart");
  EXPECT_TRUE(common::app().p500CodeAry.empty());
  EXPECT_EQ(common::app().p500CodePos, 0);
  EXPECT_EQ(caller->recno(), record);
  EXPECT_EQ(xbase::Workspace::active().find("DLYSUMY"), nullptr);
  common::chartWindowHook() = nullptr;
}

// The picture window open now with `title`.
QWidget* windowTitled(const std::string& title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == QStringLiteral("pictureWindow") && w->isVisible() &&
        w->windowTitle() == QString::fromStdString(title)) {
      return w;
    }
  }
  return nullptr;
}

// Runs the program's events until `done` holds, for at most about five seconds.
bool waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return done();
}

void typeInto(QWidget* frame, const QString& text) {
  QWidget* target = frame->findChild<QWidget*>(QStringLiteral("picture"));
  for (QChar c : text + QChar('\r')) {
    int key = c == QChar('\r') ? int(Qt::Key_Return) : int(c.unicode());
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, c));
  }
}

// Multi Chart opens windows beside one another, each titled with the next letter and with its
// own state; closing one leaves the other working, and its tables and list are its own.
TEST_F(ChartWindowQtTest, MultiChartWindowsLiveSideBySide) {
  installChartWindow();
  ASSERT_TRUE(kit::ScreenRegistry::global().run("STM550"));
  ASSERT_TRUE(kit::ScreenRegistry::global().run("STM550"));
  std::vector<ChartWindow*> charts = openMultiCharts();
  ASSERT_EQ(charts.size(), 2u);
  const std::string& a = charts[0]->title();
  const std::string& b = charts[1]->title();
  ASSERT_EQ(a.size(), 7u);
  EXPECT_EQ(a.substr(0, 6), "Chart ");
  EXPECT_EQ(b, "Chart " + std::string(1, a.back() == 'Z' ? 'A' : static_cast<char>(a.back() + 1)));
  QWidget* first = windowTitled(a);
  QWidget* second = windowTitled(b);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  typeInto(first, QStringLiteral("5"));
  typeInto(second, QStringLiteral("7"));
  EXPECT_TRUE(
      waitUntil([&] { return charts[0]->prevCode() == "5" && charts[1]->prevCode() == "7"; }));
  EXPECT_EQ(charts[0]->state().xStName, "STOCK 5");
  EXPECT_EQ(charts[1]->state().xStName, "STOCK 7");
  EXPECT_EQ(xbase::Workspace::active().find("DLYSUMY"), nullptr) << "the charts' own tables";
  first->close();
  EXPECT_TRUE(waitUntil([] { return openMultiCharts().size() == 1; }));
  EXPECT_EQ(openMultiCharts().at(0), charts[1]);
  typeInto(second, QStringLiteral("11"));
  EXPECT_TRUE(waitUntil([&] { return charts[1]->prevCode() == "11"; }));
  EXPECT_EQ(charts[1]->state().xStName, "STOCK 11");
  QCoreApplication::postEvent(second->findChild<QWidget*>(QStringLiteral("picture")),
                              new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  EXPECT_TRUE(waitUntil([] { return openMultiCharts().empty(); }));
  common::chartWindowHook() = nullptr;
}

// Pixels of palette colour `color` in the rectangle `r` (y up) of the picture `image`.
int countColour(const QImage& image, gfx::Rect r, int color) {
  QRgb want = gfx::paletteColor(color).rgb();
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      n += (image.pixel(x, image.height() - 1 - y) | 0xff000000) == (want | 0xff000000) ? 1 : 0;
    }
  }
  return n;
}

QImage shownPicture() {
  QApplication::processEvents();
  return picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The last text written at `at`.
std::string lastTextAt(const std::vector<WrittenText>& texts, gfx::Point at) {
  for (auto t = texts.rbegin(); t != texts.rend(); ++t) {
    if (t->at == at) {
      return t->text;
    }
  }
  return {};
}

// Opened from a browser on the third of 99 stocks, two Page Downs typed into the running window
// show the fifth, and the name line counts it so, though another chart has emptied the shared
// list meanwhile.
TEST_F(ChartWindowQtTest, TheNameLineFollowsPageDown) {
  ASSERT_NO_FATAL_FAILURE(addFlatStocks());
  std::vector<std::string> codes(99, "   99");
  codes[2] = "    5";
  codes[3] = "    7";
  codes[4] = "   11";
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window(codes, 3);
  std::vector<WrittenText> texts;
  window.takeTextsDown(&texts);
  ChartSteps steps;
  openFive(steps, window, [] {
    common::app().p500CodeAry.clear();
    postKey(Qt::Key_PageDown);
    postKey(Qt::Key_PageDown);
  });
  steps.then(
      "the fifth stock", [&](QWidget*) { return window.prevCode() == "11"; },
      [](QWidget*) { postKey(Qt::Key_Escape); });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  const ChartState& s = window.state();
  EXPECT_EQ(lastTextAt(texts, {s.xInnerX1, s.xInnerY1 - 40}), "5/99 STOCK 11");
}

// "White" picked on a black chart: the window shows a white chart with its name line in black,
// and the next stock is drawn on a clean frame, without the first one's cyan bars under it.
TEST_F(ChartWindowQtTest, WhitePaintsTheChartWhite) {
  ASSERT_NO_FATAL_FAILURE(addFlatStocks());
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window({}, 0);
  const ChartState& s = window.state();
  QImage shown;
  ChartSteps steps;
  openFive(steps, window, [] { pick("oCboColor", 1); });
  steps
      .then(
          "white chosen", [&](QWidget*) { return s.xBgColor == 0; },
          [](QWidget*) { type(QStringLiteral("7")); })
      .then(
          "stock 7 on white", [&](QWidget*) { return window.prevCode() == "7"; },
          [&](QWidget*) {
            shown = shownPicture();
            postKey(Qt::Key_Escape);
          });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  ASSERT_FALSE(shown.isNull());
  gfx::Rect panels{s.xInnerX1 + 1, s.xInnerY1 + 1, s.xInnerX2 - 1, s.xInnerY4 - 1};
  gfx::Rect nameLine{s.xInnerX1, s.xInnerY1 - 45, s.xInnerX1 + 150, s.xInnerY1 - 25};
  EXPECT_EQ(shown.pixel(0, 0) | 0xff000000, gfx::paletteColor(color::kWhite).rgb() | 0xff000000);
  EXPECT_GT(countColour(shown, panels, 11), 100) << "stock 7's bars in dark pink";
  EXPECT_EQ(countColour(shown, panels, 6), 0) << "nothing of stock 5's cyan bars";
  EXPECT_GT(countColour(shown, nameLine, 1), 20) << "the name line in black";
}

// Page Down after a code not found: "End of file !" shows, under the wait pointer, and then the
// last stock of the stock master is loaded; the arrow is back when that is done.
TEST_F(ChartWindowQtTest, PageDownAfterACodeNotFoundLoadsTheLastStock) {
  ASSERT_NO_FATAL_FAILURE(addFlatStocks());
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window({}, 0);
  std::string said;
  Qt::CursorShape pointer = Qt::ArrowCursor;
  testing_support::UserSteps box;
  box.then(
      "the prompt", [](QWidget* w) { return testing_support::isKitBox(w); },
      [&](QWidget* w) {
        said = testing_support::boxText(w).toStdString();
        pointer = kit::lastPictureWindow()->cursor().shape();
        testing_support::postKey(w, Qt::Key_Return, QStringLiteral("\r"));
      });
  ChartSteps steps;
  steps
      .then(
          "the empty chart", [](QWidget* w) { return w->isVisible(); },
          [](QWidget*) { type(QStringLiteral("99")); })
      .then(
          "99 not found", [&](QWidget*) { return window.prevCode() == "99"; },
          [&](QWidget*) {
            box.start();
            postKey(Qt::Key_PageDown);
          })
      .then(
          "the last stock", [&](QWidget*) { return window.prevCode() == "11" && box.done(); },
          [](QWidget*) { postKey(Qt::Key_Escape); });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  EXPECT_EQ(said, "End of file !");
  EXPECT_EQ(pointer, Qt::WaitCursor);
  EXPECT_EQ(window.state().xStName, "STOCK 11");
  EXPECT_FALSE(window.state().xDlyAry.empty());
}

// A close-price click while the magnifier is on turns it off, and its spin box shows 0.
TEST_F(ChartWindowQtTest, ACloseClickTurnsTheMagnifierAndItsSpinBoxOff) {
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window({}, 0);
  const ChartState& s = window.state();
  auto spin = [] { return picture()->findChild<QSpinBox*>(QStringLiteral("oSpinMagnify")); };
  int spinShown = -1;
  ChartSteps steps;
  openFive(steps, window, [&] {
    spin()->setValue(3);
    postMouse(QEvent::MouseMove, s.xInnerX2 - 120, s.xInnerY3 + 200);
  });
  steps
      .then(
          "the magnifier on", [&](QWidget*) { return s.xMagnifyRatio == 3; },
          [&](QWidget*) {
            int x = s.xBarAry[s.xBarAry.size() / 2].x1;
            postMouse(QEvent::MouseButtonPress, x, s.xInnerY3 + 100);
            postMouse(QEvent::MouseButtonRelease, x, s.xInnerY3 + 100);
          })
      .then(
          "the click read", [&](QWidget*) { return s.xOldCursorX != 0; },
          [&](QWidget*) {
            spinShown = spin()->value();
            postKey(Qt::Key_Escape);
          });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  EXPECT_EQ(s.xMagnifyRatio, 0);
  EXPECT_EQ(spinShown, 0);
}

// In the sync chart a drag with the trend-line pen, chosen before, draws nothing: the two stocks
// drawn afterwards look exactly as without the drag.
TEST_F(ChartWindowQtTest, TheSyncChartIgnoresATrendLineDrag) {
  ASSERT_NO_FATAL_FAILURE(addFlatStocks());
  QImage pictures[2];
  for (bool drag : {false, true}) {
    SCOPED_TRACE(drag);
    SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
    ChartWindow window({}, 0);
    const ChartState& s = window.state();
    ChartSteps steps;
    steps
        .then(
            "the empty chart", [](QWidget* w) { return w->isVisible(); },
            [](QWidget*) { pick("oCboPen", 2); })
        .then(
            "the trend-line pen", [&](QWidget*) { return s.xPenType == "LN"; },
            [](QWidget* w) {
              testing_support::postClick(w->findChild<QWidget*>(QStringLiteral("oCkbSyncCh")));
            })
        .then(
            "sync chart on", [&](QWidget*) { return s.xIsSyncChart; },
            [](QWidget*) { type(QStringLiteral("5")); })
        .then(
            "stock 5", [&](QWidget*) { return s.xSyncChCt == 2; },
            [&](QWidget*) {
              if (drag) {
                postMouse(QEvent::MouseButtonPress, s.xInnerX1 + 40, s.xInnerY3 + 40);
                postMouse(QEvent::MouseMove, s.xInnerX1 + 400, s.xInnerY4 - 30);
                postMouse(QEvent::MouseButtonRelease, s.xInnerX1 + 400, s.xInnerY4 - 30);
              }
              type(QStringLiteral("7"));
            })
        .then(
            "stock 7 over it", [&](QWidget*) { return s.xSyncChCt == 3; },
            [&](QWidget*) {
              pictures[drag ? 1 : 0] = shownPicture();
              postKey(Qt::Key_Escape);
            });
    ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  }
  ASSERT_FALSE(pictures[0].isNull());
  EXPECT_TRUE(pictures[1] == pictures[0]);
}

// MACD periods that break the rule: the message stands in panel A of the window after the load,
// when the message line has been written again.
TEST_F(ChartWindowQtTest, TheMacdErrorStaysInItsPanel) {
  ASSERT_NO_FATAL_FAILURE(storeParam("CkbTa3Val", 30));
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window({}, 0);
  const ChartState& s = window.state();
  QImage shown;
  ChartSteps steps;
  openFive(steps, window, [] { pick("oCboTaA", 1); });
  steps
      .then(
          "MACD picked", [&](QWidget*) { return s.xTaTypeA == "MACD"; },
          [](QWidget* w) {
            testing_support::postClick(w->findChild<QWidget*>(QStringLiteral("oCkbTa3A")));
          })
      .then(
          "its lines switched on", [&](QWidget*) { return s.xL3TaAvgOnA; },
          // Queued behind the reload the switch asked for: the cursor one bar right.
          [](QWidget*) { postKey(Qt::Key_Right); })
      .then(
          "drawn again", [&](QWidget*) { return s.xCursorX == s.xInnerX2; },
          [&](QWidget*) {
            shown = shownPicture();
            postKey(Qt::Key_Escape);
          });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  ASSERT_FALSE(shown.isNull());
  int middle = (s.xInnerY2 + s.xInnerY3) / 2;
  gfx::Rect message{s.xInnerX1 + 375, middle - 3, s.xInnerX1 + 560, middle + 10};
  EXPECT_GT(countColour(shown, message, color::kRed), 20);
}

// The box for a moving average's period is 240 pixels wide in the line's colour (green for the
// second); the right panel's radio groups stand in drawn frames.
TEST_F(ChartWindowQtTest, PeriodBoxesAndGroupFramesShow) {
  SizedDisplay display(*kit::pictureDisplay(), 1024, 768);
  ChartWindow window({}, 0);
  int boxWidth = 0;
  QColor boxColour;
  testing_support::UserSteps box;
  box.then(
      "the period box", [](QWidget* w) { return w->objectName() == QLatin1String("kitInputLine"); },
      [&](QWidget* w) {
        boxWidth = w->width();
        boxColour = w->grab().toImage().pixelColor(2, 2);
        testing_support::postKey(w, Qt::Key_Escape);
      });
  bool framed = true;
  int frameLines = 0;
  ChartSteps steps;
  steps
      .then(
          "the empty chart", [](QWidget* w) { return w->isVisible(); },
          [&](QWidget* w) {
            for (const char* group : {"oStcChScale", "oStcChType", "oStcLine", "oStcNews"}) {
              auto* frame = w->findChild<QWidget*>(QString::fromLatin1(group));
              if (frame == nullptr || !frame->isVisible()) {
                framed = false;
                continue;
              }
              QImage drawn = frame->grab().toImage();
              QColor fill = frame->palette().color(QPalette::Window);
              frameLines += drawn.pixelColor(0, drawn.height() / 2) != fill ? 1 : 0;
            }
            for (const char* radio : {"oRdoScalE", "oRdoChatM", "oRdoLnLn", "oRdoNewsBottom"}) {
              QWidget* r = w->findChild<QWidget*>(QString::fromLatin1(radio));
              QWidget* f = r == nullptr ? nullptr : r->parentWidget();
              bool inside = false;
              for (const char* group : {"oStcChScale", "oStcChType", "oStcLine", "oStcNews"}) {
                auto* frame =
                    f == nullptr ? nullptr : f->findChild<QWidget*>(QString::fromLatin1(group));
                inside = inside || (frame != nullptr && frame->geometry().contains(r->geometry()));
              }
              framed = framed && inside;
            }
            box.start();
            testing_support::postClick(w->findChild<QWidget*>(QStringLiteral("oPbMa2")));
          })
      .then(
          "the box answered", [&](QWidget*) { return box.done() && chartInFront(); },
          [](QWidget*) { postKey(Qt::Key_Escape); });
  ASSERT_NO_FATAL_FAILURE(run(window, display, steps));
  EXPECT_TRUE(framed);
  EXPECT_EQ(frameLines, 4);
  EXPECT_EQ(boxWidth, 240);
  EXPECT_EQ(boxColour.rgb() | 0xff000000, gfx::paletteColor(color::kGreen).rgb() | 0xff000000);
}

}  // namespace
}  // namespace chart
