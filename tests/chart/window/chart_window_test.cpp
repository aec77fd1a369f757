#include "chart/window/chart_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "chart/engine/chart_tables.h"
#include "chart/engine/chart_tables_fixture.h"
#include "chart/window/chart_controls.h"
#include "chart/window/chart_date_form.h"
#include "chart/window/chart_magnifier.h"
#include "chart/window/scripted_picture_display.h"
#include "common/app_state.h"
#include "common/chart_handover.h"
#include "common/date_helpers.h"
#include "common/stock_code_scrambler.h"
#include "platform/gfx/palette.h"
#include "platform/kit/picture_window.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace chart {
namespace {

constexpr int kPageUp = 18;
constexpr int kPageDown = 3;
constexpr int kEnter = 13;

class ChartWindowTest : public ChartTablesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ChartTablesFixture::SetUp());
    for (int code : {5, 7, 11}) {
      addStock(code, "STOCK " + std::to_string(code), 0);
    }
    ASSERT_NO_FATAL_FAILURE(addDays(5, days));
    for (int code : {7, 11}) {
      ASSERT_NO_FATAL_FAILURE(addFlatDays(code, days));
    }
  }
  void TearDown() override {
    common::app().p500CodeAry.clear();
    common::app().p500CodePos = 0;
    ChartTablesFixture::TearDown();
  }

  // Runs a chart window on the chart's tables with `codes` handed over at `pos`, the keys of
  // `display`'s script typed, and `codeText` as the opening code.
  void runWindow(ChartWindow& window, ScriptedPictureDisplay& display,
                 const std::string& codeText = {}) {
    window.takeTextsDown(&texts);
    ChartTables tables;
    tables.CHKPREOPEN();
    ASSERT_TRUE(tables.OPENDBF());
    tables.OPENNTX();
    window.run(display, codeText, &tables);
    tables.RESPREOPEN();
    tables.CLOSEDBF();
  }

  // The texts written at `at`, from the `from`-th text on, oldest first.
  std::vector<std::string> textsAt(gfx::Point at, size_t from = 0) const {
    std::vector<std::string> out;
    for (size_t i = from; i < texts.size(); ++i) {
      if (texts[i].at == at) {
        out.push_back(texts[i].text);
      }
    }
    return out;
  }
  static gfx::Point nameLine(const ChartState& s) { return {s.xInnerX1, s.xInnerY1 - 40}; }

  // Stores the background colour a chart opens with.
  void storeBackground(int colour) {
    auto p = open("STPARAM", "");
    ASSERT_TRUE(p->goTop().ok());
    ASSERT_TRUE(p->replace("ChartBgCol", colour).ok());
    ASSERT_TRUE(p->commit().ok());
  }

  std::vector<xbase::Date> days = weekdays(xbase::Date::fromText("01/07/2019"), 60);
  std::vector<WrittenText> texts;
};

// Keys typed into the window, and the stock on screen afterwards. Only the last five digits
// count; Enter alone reloads the stock on screen; letters are ignored.
TEST_F(ChartWindowTest, TypedCodesLoadTheirStock) {
  struct Case {
    std::vector<std::string> typed;  // each followed by Enter
    std::string shown;
    size_t bars;
  };
  const Case cases[] = {
      {{"5"}, "5", 60},   {{"7", ""}, "7", 60}, {{"1234500011"}, "00011", 60},
      {{"A5B"}, "5", 60}, {{"99"}, "99", 0},    {{""}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.front());
    ScriptedPictureDisplay display(1024, 768);
    for (const std::string& t : c.typed) {
      display.type(t);
      display.script.push_back(ScriptedPictureDisplay::key(kEnter));
    }
    ChartWindow window({}, 0);
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
    EXPECT_EQ(window.prevCode(), c.shown);
    EXPECT_EQ(window.state().xDlyAry.size(), c.bars);
    EXPECT_GT(display.presented, 0);
  }
}

// The opening code text, as STR gives it, is typed in trimmed.
TEST_F(ChartWindowTest, OpeningCodeWithBlanksLoadsTheStock) {
  ScriptedPictureDisplay display(1024, 768);
  ChartWindow window({}, 0);
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "    5"));
  EXPECT_EQ(window.prevCode(), "5");
  EXPECT_EQ(window.state().xStName, "STOCK 5");
}

// Page Up and Down walk the window's own copy of the handed list and stop at its ends with a
// prompt, loading nothing; a digit typed before does not prefix the next code. The name line
// counts the stock shown in that list.
TEST_F(ChartWindowTest, PageKeysStepThroughTheHandedList) {
  struct Case {
    int startPos;
    std::vector<int> keys;
    std::string shown;
    int endPos;
    std::vector<std::string> prompts;
    std::vector<std::string> nameLines;  // from the opening stock on
  };
  const Case cases[] = {
      {1, {kPageDown}, "7", 2, {}, {"1/3 STOCK 5", "2/3 STOCK 7"}},
      {1, {kPageDown, kPageDown}, "11", 3, {}, {"1/3 STOCK 5", "2/3 STOCK 7", "3/3 STOCK 11"}},
      {3, {kPageDown}, "11", 3, {"Bottom Reach !"}, {"3/3 STOCK 11"}},
      {1, {kPageUp}, "5", 1, {"Top Reach !"}, {"1/3 STOCK 5"}},
      {2, {'1', kPageUp}, "5", 1, {}, {"2/3 STOCK 7", "1/3 STOCK 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startPos * 100 + static_cast<int>(c.keys.size()));
    size_t boxesBefore = boxTexts().size();
    std::vector<std::string> codes = {"    5", "    7", "   11"};
    ScriptedPictureDisplay display(1024, 768);
    // The user's keys come once the opening code is loaded; meanwhile another chart empties the
    // shared list, and this window keeps its own.
    common::app().p500CodeAry = codes;
    int opening = static_cast<int>(xbase::allTrim(codes[c.startPos - 1]).size()) + 1;
    display.onEvent = [&](int handedOut) {
      common::app().p500CodeAry.clear();
      if (handedOut == opening) {
        for (int k : c.keys) {
          display.script.push_back(ScriptedPictureDisplay::key(k));
        }
      }
    };
    ChartWindow window(codes, c.startPos);
    texts.clear();
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display, codes[c.startPos - 1]));
    EXPECT_EQ(window.prevCode(), c.shown);
    EXPECT_EQ(window.codePos(), c.endPos);
    EXPECT_EQ(textsAt(nameLine(window.state())), c.nameLines);
    std::vector<std::string> boxes = boxTexts();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<long>(boxesBefore), boxes.end()),
              c.prompts);
  }
}

// Opened from a browser on the third of 99 stocks, two Page Downs show the fifth, and the name
// line counts it in the window's own list, also after another chart emptied the shared one.
TEST_F(ChartWindowTest, TheNameLineCountsTheStockInTheWindowsOwnList) {
  std::vector<std::string> codes(99, "   99");
  codes[2] = "    5";
  codes[3] = "    7";
  codes[4] = "   11";
  common::app().p500CodeAry = codes;
  common::app().p500CodePos = 3;
  ScriptedPictureDisplay display(1024, 768);
  display.onEvent = [&](int handedOut) {
    if (handedOut == 2) {  // "5" and Enter
      common::app().p500CodeAry.clear();
      common::app().p500CodePos = 0;
      display.script.push_back(ScriptedPictureDisplay::key(kPageDown));
      display.script.push_back(ScriptedPictureDisplay::key(kPageDown));
    }
  };
  ChartWindow window(codes, 3);
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  EXPECT_EQ(window.prevCode(), "11");
  EXPECT_EQ(textsAt(nameLine(window.state())),
            (std::vector<std::string>{"3/99 STOCK 5", "4/99 STOCK 7", "5/99 STOCK 11"}));
}

// Without a list, Page Up and Down step through the stock master. Past either end the prompt
// shows and that end's stock is loaded again; after a code not found the table stands past its
// end, so Page Down shows "End of file !" and both keys load the last stock.
TEST_F(ChartWindowTest, PageKeysWithoutAListWalkTheStockMaster) {
  struct Case {
    const char* opening;
    int key;
    std::vector<std::string> prompts;
    std::string shown;
    std::vector<std::string> nameLines;
  };
  const Case cases[] = {
      {"7", kPageDown, {}, "11", {"STOCK 7", "STOCK 11"}},
      {"7", kPageUp, {}, "5", {"STOCK 7", "STOCK 5"}},
      {"5", kPageUp, {"Begin of file !"}, "5", {"STOCK 5", "STOCK 5"}},
      {"11", kPageDown, {"End of file !"}, "11", {"STOCK 11", "STOCK 11"}},
      {"99", kPageDown, {"End of file !"}, "11", {"STOCK 11"}},
      {"99", kPageUp, {}, "11", {"STOCK 11"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.opening) + (c.key == kPageUp ? " PgUp" : " PgDn"));
    size_t boxesBefore = boxTexts().size();
    ScriptedPictureDisplay display(1024, 768);
    int opening = static_cast<int>(std::string(c.opening).size()) + 1;
    display.onEvent = [&](int handedOut) {
      if (handedOut == opening) {
        display.script.push_back(ScriptedPictureDisplay::key(c.key));
      }
    };
    ChartWindow window({}, 0);
    texts.clear();
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display, c.opening));
    EXPECT_EQ(window.prevCode(), c.shown);
    EXPECT_EQ(textsAt(nameLine(window.state())), c.nameLines);
    std::vector<std::string> boxes = boxTexts();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<long>(boxesBefore), boxes.end()),
              c.prompts);
  }
}

// Every key is handled under the wait pointer, and the arrow is back before the next event.
TEST_F(ChartWindowTest, KeysAreHandledUnderTheWaitPointer) {
  ScriptedPictureDisplay display(1024, 768);
  display.type("5");
  display.script.push_back(ScriptedPictureDisplay::key(kEnter));
  display.script.push_back(ScriptedPictureDisplay::key(kPageDown));
  std::vector<bool> busyBetween;
  display.onEvent = [&](int) { busyBetween.push_back(display.busy); };
  ChartWindow window({}, 0);
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
  EXPECT_EQ(window.prevCode(), "7") << "Page Down loaded the next stock";
  // "5", Enter, Page Down, and the "7" and Enter it typed.
  std::vector<bool> pairs;
  for (int i = 0; i < 5; ++i) {
    pairs.push_back(true);
    pairs.push_back(false);
  }
  EXPECT_EQ(display.busyChanges, pairs);
  EXPECT_EQ(std::count(busyBetween.begin(), busyBetween.end(), true), 0);
}

// The enabled states of the line switches and period buttons per indicator, and of the cursor
// switches per pen, after picks in the window; each pick unticks the panel's switches.
TEST_F(ChartWindowTest, ControlsAreEnabledByIndicatorAndPen) {
  struct Case {
    const char* control;
    int value;
    std::vector<std::pair<std::string, bool>> enabled;
  };
  const std::vector<std::pair<std::string, bool>> start = {
      {"oCkbTa1A", false}, {"oCkbTa2A", false}, {"oCkbTa3A", false},  {"oPbTa1A", false},
      {"oPbTa2A", false},  {"oPbTa3A", false},  {"oCkbIndLnX", true}, {"oCkbIndLnY", true}};
  const Case cases[] = {
      {"", 0, start},
      {"oCboTaA",
       1,
       {{"oCkbTa1A", false},
        {"oCkbTa2A", false},
        {"oCkbTa3A", true},
        {"oPbTa1A", true},
        {"oPbTa2A", true},
        {"oPbTa3A", true}}},
      {"oCboTaA",
       2,
       {{"oCkbTa1A", false},
        {"oCkbTa2A", true},
        {"oCkbTa3A", true},
        {"oPbTa1A", false},
        {"oPbTa2A", true},
        {"oPbTa3A", true}}},
      {"oCboTaA",
       0,
       {{"oCkbTa1A", false},
        {"oCkbTa2A", false},
        {"oCkbTa3A", false},
        {"oPbTa1A", false},
        {"oPbTa2A", false},
        {"oPbTa3A", false}}},
      {"oCboPen",
       0,
       {{"oCkbIndLnX", true}, {"oCkbIndLnY", true}, {"oSpinMagnify", true}, {"oPbUndoPen", false}}},
      {"oCboPen", 1, {{"oCkbIndLnX", false}, {"oCkbIndLnY", false}}},
      {"oCboPen",
       2,
       {{"oCkbIndLnX", false},
        {"oCkbIndLnY", false},
        {"oSpinMagnify", false},
        {"oPbUndoPen", true}}},
      {"oCboPen", 3, {{"oCkbIndLnX", false}, {"oCkbIndLnY", false}}},
      {"oCboPen", 4, {{"oCkbIndLnX", false}, {"oCkbIndLnY", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + std::to_string(c.value));
    ScriptedPictureDisplay display(1024, 768);
    if (*c.control != '\0') {
      display.use("oCkbTa3A", 1);  // ticked before the pick
      display.use(c.control, c.value);
    }
    ChartWindow window({}, 0);
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
    for (const auto& [id, enabled] : c.enabled) {
      ScriptedPictureDisplay::Control* control = display.control(id);
      ASSERT_NE(control, nullptr) << id;
      EXPECT_EQ(control->enabled, enabled) << id;
    }
    if (std::string(c.control) == "oCboTaA") {
      EXPECT_FALSE(window.state().xL3TaAvgOnA);
      EXPECT_EQ(display.control("oCkbTa3A")->control.value, 0);
    }
  }
}

// The panels' settings reach the state, and a stock on screen is typed again to show them.
TEST_F(ChartWindowTest, PanelSettingsChangeTheStateAndReloadTheStock) {
  ScriptedPictureDisplay display(1024, 768);
  display.onEvent = [&](int handedOut) {
    if (handedOut == 2) {  // "5" and Enter done
      for (const char* id : {"oRdoScalL", "oRdoChatW", "oRdoLnLn", "oCkbHsi", "oCkbIndLnX",
                             "oRdoNewsPopup", "oCkbMa2"}) {
        display.use(id, 1);
      }
    }
  };
  ChartWindow window({}, 0);
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  const ChartState& s = window.state();
  EXPECT_EQ(s.xChartScale, "L");
  EXPECT_EQ(s.xXLocInc, 8);
  EXPECT_EQ(s.xChartType, "W");
  EXPECT_EQ(s.xBarOrLine, "L");
  EXPECT_EQ(s.xHasHsiLine, "Y");
  EXPECT_EQ(s.xIndLineX, "S");
  EXPECT_EQ(s.xNewsSayType, "POPUP");
  EXPECT_TRUE(s.xL2MaAvgOn);
  EXPECT_EQ(window.prevCode(), "5");
  EXPECT_EQ(s.xDlyAry.size(), 12u) << "sixty days drawn by week";
}

// Picking White on a black chart repaints it: the background white, the texts in the colours of
// a white background, and nothing of the stock on screen kept in the empty frame under the next
// stock. The picture is the one of a chart opened on White.
TEST_F(ChartWindowTest, ANewBackgroundColourRepaintsTheChart) {
  struct Shown {
    QImage picture;
    std::vector<WrittenText> texts;
  };
  auto show = [&](bool pickWhite) {
    Shown out;
    ScriptedPictureDisplay display(1024, 768);
    ChartWindow window({}, 0);
    display.onEvent = [&](int handedOut) {
      if (pickWhite && handedOut == 2) {  // stock 5 on black
        display.use("oCboColor", 1);
      }
      if (pickWhite && handedOut == 5) {  // the pick and stock 5 again
        EXPECT_EQ(window.state().oPs.space().image().pixel(0, 0), gfx::paletteColor(0).rgb());
        display.type("7");
        display.script.push_back(ScriptedPictureDisplay::key(kEnter));
      }
    };
    texts.clear();
    EXPECT_NO_FATAL_FAILURE(runWindow(window, display, pickWhite ? "5" : "7"));
    EXPECT_EQ(window.prevCode(), "7");
    out.picture = window.state().oPs.space().image().copy();
    out.texts = texts;
    return out;
  };
  ASSERT_NO_FATAL_FAILURE(storeBackground(1));
  Shown picked = show(true);
  ASSERT_NO_FATAL_FAILURE(storeBackground(0));
  Shown opened = show(false);
  EXPECT_EQ(picked.picture.pixel(0, 0), gfx::paletteColor(0).rgb());
  EXPECT_TRUE(picked.picture == opened.picture) << "the same picture as a chart opened on White";
  // The texts of the last stock, each in the colour a white background gives it.
  auto last = [](const std::vector<WrittenText>& all, size_t n) {
    return std::vector<WrittenText>(all.end() - static_cast<long>(std::min(n, all.size())),
                                    all.end());
  };
  size_t n = opened.texts.size() / 2;
  EXPECT_EQ(last(picked.texts, n), last(opened.texts, n));
  bool blackName = false;
  for (const WrittenText& w : picked.texts) {
    if (w.text == "STOCK 7") {
      blackName = w.color == 1;
    }
  }
  EXPECT_TRUE(blackName) << "the name line black on white";
}

kit::PictureEvent mouse(kit::PictureEvent::Kind kind, int x, int y) {
  return {kind, 0, x, y, ""};
}

// With the trend-line pen chosen before the sync chart was switched on, press, drag and release
// draw nothing: neither the picture nor the one kept for repaints changes.
TEST_F(ChartWindowTest, TheSyncChartIgnoresThePens) {
  using K = kit::PictureEvent::Kind;
  ScriptedPictureDisplay display(1024, 768);
  display.use("oCboPen", 2);
  display.use("oCkbSyncCh", 1);
  display.type("5");
  display.script.push_back(ScriptedPictureDisplay::key(kEnter));
  ChartWindow window({}, 0);
  QImage before, full;
  display.onEvent = [&](int handedOut) {
    const ChartState& s = window.state();
    if (handedOut == 4) {
      before = s.oPs.space().image().copy();
      full = s.oScrFull.image().copy();
      display.script.push_back(mouse(K::kButtonDown, s.xInnerX1 + 20, s.xInnerY3 + 10));
      display.script.push_back(mouse(K::kMotion, s.xInnerX1 + 300, s.xInnerY4 - 10));
      display.script.push_back(mouse(K::kButtonUp, s.xInnerX1 + 300, s.xInnerY4 - 10));
    }
  };
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
  const ChartState& s = window.state();
  ASSERT_EQ(s.xSyncChCt, 2) << "stock 5 drawn in the sync chart";
  EXPECT_TRUE(s.oPs.space().image() == before);
  EXPECT_TRUE(s.oScrFull.image() == full);
}

// Three trend lines and four undos: after each undo the picture is the one saved after the line
// before (the chart without lines at the bottom), the picture a repaint draws back follows it,
// and the fourth undo changes nothing. A press and release without motion draws no line and
// reports the pressed day as both ends.
TEST_F(ChartWindowTest, TrendLinesAreUndoneOneByOne) {
  using K = kit::PictureEvent::Kind;
  ScriptedPictureDisplay display(1024, 768);
  ChartWindow window({}, 0);
  std::vector<QImage> seen;  // the picture before each event is handed out
  std::vector<QImage> full;  // the saved whole picture at the same moments
  const int loaded = 5;      // "5", Enter, the pen picked, and the reload's "5" and Enter
  display.onEvent = [&](int handedOut) {
    seen.push_back(window.state().oPs.space().image().copy());
    full.push_back(window.state().oScrFull.isNull() ? QImage()
                                                    : window.state().oScrFull.image().copy());
    if (handedOut == 2) {
      display.use("oCboPen", 2);
    }
    if (handedOut == loaded) {
      const ChartState& s = window.state();
      for (int i = 0; i < 3; ++i) {
        int x = s.xInnerX1 + 20 + 40 * i;
        display.script.push_back(mouse(K::kButtonDown, x, s.xInnerY3 + 10));
        display.script.push_back(mouse(K::kMotion, x + 30, s.xInnerY4 - 10));
        display.script.push_back(mouse(K::kButtonUp, x + 30, s.xInnerY4 - 10));
      }
      for (int i = 0; i < 4; ++i) {
        display.use("oPbUndoPen");
      }
    }
  };
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  ASSERT_EQ(seen.size(), static_cast<size_t>(loaded + 9 + 4 + 1));
  const QImage& none = seen[loaded];
  const QImage& one = seen[loaded + 3];
  const QImage& two = seen[loaded + 6];
  const QImage& three = seen[loaded + 9];
  EXPECT_NE(one, none);
  EXPECT_NE(two, one);
  EXPECT_NE(three, two);
  const QImage after[] = {two, one, none, none};
  for (size_t undo = 0; undo < 4; ++undo) {
    SCOPED_TRACE(undo + 1);
    size_t at = static_cast<size_t>(loaded + 10) + undo;
    EXPECT_EQ(seen[at], after[undo]);
    EXPECT_EQ(full[at], seen[at]) << "a repaint shows what is on screen";
  }
}

TEST_F(ChartWindowTest, APressWithoutMotionReportsThePressedDayAtBothEnds) {
  using K = kit::PictureEvent::Kind;
  ScriptedPictureDisplay display(1024, 768);
  ChartWindow window({}, 0);
  size_t textsBefore = 0;
  QImage before;
  display.onEvent = [&](int handedOut) {
    const ChartState& s = window.state();
    if (handedOut == 2) {
      display.use("oCboPen", 2);
    }
    if (handedOut == 5) {
      display.script.push_back(mouse(K::kButtonDown, s.xInnerX1 + 20, s.xInnerY3 + 10));
      display.script.push_back(mouse(K::kMotion, s.xInnerX1 + 200, s.xInnerY4 - 10));
      display.script.push_back(mouse(K::kButtonUp, s.xInnerX1 + 200, s.xInnerY4 - 10));
    }
    if (handedOut == 8) {
      before = s.oPs.space().image().copy();
      textsBefore = texts.size();
      display.script.push_back(mouse(K::kButtonDown, s.xInnerX1 + 100, s.xInnerY3 + 10));
      display.script.push_back(mouse(K::kButtonUp, s.xInnerX1 + 100, s.xInnerY3 + 10));
    }
  };
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  EXPECT_EQ(window.state().oPs.space().image(), before) << "no line drawn";
  std::vector<std::string> dates;
  for (size_t i = textsBefore; i < texts.size(); ++i) {
    const std::string& t = texts[i].text;
    if (t.size() == 10 && t[2] == '/' && t[5] == '/') {
      dates.push_back(t);
    }
  }
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[0], dates[1]);
}

// The x of the bar of day row `i` as the read-out hits it.
int barX(const ChartState& s, size_t i) {
  return s.xBarAry.at(i).x1;
}

kit::PictureEvent click(int x, int y) {
  return mouse(kit::PictureEvent::Kind::kClick, x, y);
}

// The Read News pen on the first and last day of an item shows it; on a day inside it there is
// no news mark and the prompt says so.
TEST_F(ChartWindowTest, ReadNewsShowsTheItemsOfTheClickedDay) {
  addNews(5, days[50], days[54]);
  {
    auto news = open("DLYNEWS", "DLYNEWS1");
    ASSERT_TRUE(news->goTop().ok());
    ASSERT_TRUE(news->replace("NewsDesc", "  Interim results  ").ok());
    ASSERT_TRUE(news->commit().ok());
  }
  ScriptedPictureDisplay display(1024, 768);
  ChartWindow window({}, 0);
  display.onEvent = [&](int handedOut) {
    const ChartState& s = window.state();
    if (handedOut == 2) {
      display.use("oCboPen", 3);
    }
    if (handedOut == 5) {
      for (size_t day : {50, 52, 54}) {
        display.script.push_back(click(barX(s, day), s.xInnerY3 + 10));
      }
    }
  };
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  const std::string text =
      "<----   " + days[50].toText() + " " + std::string(5, ' ') + "   ---- >\r\nInterim results ";
  ASSERT_EQ(ui_->texts.size(), 2u);
  EXPECT_EQ(ui_->texts[0].first, days[50].toText() + " (" + common::DOWSTR(days[50]) + ") #5");
  EXPECT_EQ(ui_->texts[0].second, text);
  EXPECT_EQ(ui_->texts[1].first, days[54].toText() + " (" + common::DOWSTR(days[54]) + ") #5");
  EXPECT_EQ(ui_->texts[1].second, text);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"No news on this day ! "}));
}

// The Write News pen stores the text for the day the read-out shows, even where bars stand one
// pixel apart; after the reload the day has its news mark, and a second item is refused.
TEST_F(ChartWindowTest, WriteNewsStoresAnItemForTheDayReadOut) {
  ScriptedPictureDisplay display(1024, 768);
  ChartWindow window({}, 0);
  size_t row = 0;
  display.onEvent = [&](int handedOut) {
    const ChartState& s = window.state();
    if (handedOut == 2) {
      display.use("oRdoScalE", 1);
      display.use("oCboPen", 4);
    }
    if (handedOut == 8) {  // both reloads done
      row = s.xDlyAry.size() - 10;
      display.script.push_back(click(barX(s, row), s.xInnerY3 + 10));
    }
    if (handedOut == 11) {  // the reload after the save
      EXPECT_TRUE(s.xDlyAry.at(row).news);
      display.script.push_back(click(barX(s, row), s.xInnerY3 + 10));
    }
  };
  ui_->answerInputs({std::string("  New contract  "), std::string("Again")});
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  ASSERT_EQ(window.state().xXLocInc, 1);
  xbase::Date day = window.state().xDlyAry.at(row).date;
  auto news = open("DLYNEWS", "DLYNEWS1");
  ASSERT_EQ(*news->recCount(), 1u);
  ASSERT_TRUE(news->goTop().ok());
  EXPECT_EQ(news->field("StCode")->number(), 5);
  EXPECT_EQ(news->field("TxDate")->date(), day);
  EXPECT_TRUE(news->field("TxDateTo")->date().isEmpty());
  EXPECT_EQ(xbase::allTrim(news->field("NewsSeq")->text()), "");
  EXPECT_EQ(news->field("NewsDesc")->text(), "New contract");
  ASSERT_FALSE(ui_->inputs.empty());
  EXPECT_EQ(ui_->inputs[0].maxLength, 200);
  EXPECT_EQ(ui_->inputs[0].width, 880 - 2 * 40) << "the panels' width less the left margin";
  EXPECT_EQ(ui_->inputs[0].background, 0u);
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Save Success",
                                      "Already has news, please use Tree Master to amend !"}));
}

// The Each Deal pen lists the day's deals, the separator, one total per price from the lowest,
// and the totals with the average price; a checksum row is left out.
TEST_F(ChartWindowTest, EachDealListsTheDealsWithTotalsPerPrice) {
  {
    auto detail = open("DLYDETL", "DLYDETL1");
    struct Deal {
      int seq;
      double price;
      double shares;
      const char* amPm;
    };
    for (Deal d : {Deal{1, 1.25, 100, "AM"}, Deal{2, 1.20, 300, "AM"}, Deal{3, 1.25, 100, "PM"},
                   Deal{4, 0, 0, "--"}}) {
      ASSERT_TRUE(detail->append().ok());
      ASSERT_TRUE(detail->replace("StCode2", common::STENCODE(5)).ok());
      ASSERT_TRUE(detail->replace("TxDate", days[40]).ok());
      ASSERT_TRUE(detail->replace("Seq2", d.seq).ok());
      ASSERT_TRUE(detail->replace("StPrice", d.price).ok());
      ASSERT_TRUE(detail->replace("ShaTrade", d.shares).ok());
      ASSERT_TRUE(detail->replace("TurnOver", d.price * d.shares).ok());
      ASSERT_TRUE(detail->replace("AmPm", d.amPm).ok());
    }
    ASSERT_TRUE(detail->commit().ok());
  }
  ScriptedPictureDisplay display(1024, 768);
  ChartWindow window({}, 0);
  display.onEvent = [&](int handedOut) {
    const ChartState& s = window.state();
    if (handedOut == 2) {
      display.use("oCboPen", 1);
    }
    if (handedOut == 5) {
      display.script.push_back(click(barX(s, 40), s.xInnerY3 + 10));
      display.script.push_back(click(barX(s, 41), s.xInnerY3 + 10));
    }
  };
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  ASSERT_EQ(ui_->dealWindows.size(), 1u);
  std::vector<std::string> seqAndPrice;
  for (const std::vector<std::string>& r : ui_->dealWindows[0]) {
    seqAndPrice.push_back(xbase::allTrim(r.at(1)) + "|" + xbase::allTrim(r.at(2)) + "|" +
                          xbase::allTrim(r.at(4)));
  }
  const std::string day = days[40].toText();
  EXPECT_EQ(seqAndPrice, (std::vector<std::string>{day + "|1|1.250", day + "|2|1.200",
                                                   day + "|3|1.250", "==========|0|0.000",
                                                   "Sum|0|1.200", "Sum|0|1.250", "Avg|0|1.220"}));
  EXPECT_EQ(xbase::allTrim(ui_->dealWindows[0].back().at(3)), "500");
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{days[41].toText() + " No data on this day"}));
}

// The magnifier's source square keeps inside the picture near every edge.
TEST(ChartMagnifier, TheSourceSquareStaysInsideThePicture) {
  ChartState s;
  initChartState(s, {1024, 768}, ChartSettings{});
  struct Case {
    int x, y, ratio;
    gfx::Rect source;
  };
  const Case cases[] = {
      {500, 300, 1, {410, 210, 590, 390}},    // h 90, clear of the edges
      {5, 300, 1, {0, 210, 180, 390}},        // left edge
      {500, 3, 5, {450, 0, 550, 100}},        // bottom edge, h 50
      {1020, 710, 5, {923, 613, 1023, 713}},  // top right corner of 1024 x 714
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(magnifierSource(s, c.x, c.y, c.ratio), c.source);
  }
  EXPECT_EQ(magnifierLeft(s, s.xInnerX2 / 2 + 1), 0);
  EXPECT_EQ(magnifierLeft(s, s.xInnerX2 / 2), s.xInnerX2 - kMagnifierSide);
}

// The magnifier draws its square over the chart while the mouse is over the panels and puts the
// chart back when it leaves them; on a desktop narrower than 1024 it is refused.
TEST_F(ChartWindowTest, TheMagnifierShowsOverThePanelsOnly) {
  using K = kit::PictureEvent::Kind;
  for (int width : {1024, 800}) {
    SCOPED_TRACE(width);
    size_t boxesBefore = boxTexts().size();
    ScriptedPictureDisplay display(width, 768);
    ChartWindow window({}, 0);
    QImage before, over, left;
    display.onEvent = [&](int handedOut) {
      const ChartState& s = window.state();
      if (handedOut == 2) {
        display.use("oSpinMagnify", 5);
        display.script.push_back(mouse(K::kMotion, s.xInnerX2 - 10, s.xInnerY3 + 50));
        display.script.push_back(mouse(K::kMotion, s.xInnerX2 - 10, s.xInnerY5 + 5));
      }
      if (handedOut == 3) {
        before = s.oPs.space().image().copy();
      }
      if (handedOut == 4) {
        over = s.oPs.space().image().copy();
      }
      if (handedOut == 5) {
        left = s.oPs.space().image().copy();
      }
    };
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
    ASSERT_FALSE(before.isNull());
    if (width == 800) {
      EXPECT_EQ(over, before);
      EXPECT_EQ(display.control("oSpinMagnify")->control.value, 0);
      EXPECT_EQ(boxTexts().size(), boxesBefore + 1);
      continue;
    }
    int h = before.height();
    QRect square(0, h - 1 - kMagnifierSide, kMagnifierSide + 1, kMagnifierSide + 1);
    EXPECT_NE(over.copy(square), before.copy(square));
    QRect outside(kMagnifierSide + 2, 0, before.width() - kMagnifierSide - 2, h);
    EXPECT_EQ(over.copy(outside), before.copy(outside));
    EXPECT_EQ(left, before);
  }
}

// A close-price read-out, by a click or by the Left key, turns the magnifier off, and its spin
// box shows 0 again.
TEST_F(ChartWindowTest, TheCloseReadoutTurnsTheMagnifierOffAndItsSpinBoxToo) {
  using K = kit::PictureEvent::Kind;
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Left" : "click");
    ScriptedPictureDisplay display(1024, 768);
    ChartWindow window({}, 0);
    int spinBefore = -1;
    display.onEvent = [&](int handedOut) {
      const ChartState& s = window.state();
      if (handedOut == 2) {
        display.use("oSpinMagnify", 3);
        display.script.push_back(mouse(K::kMotion, s.xInnerX2 - 10, s.xInnerY3 + 50));
      }
      if (handedOut == 4) {
        display.control("oSpinMagnify")->control.value = 3;  // as the user left it
        spinBefore = s.xMagnifyRatio;
        display.script.push_back(byKey ? ScriptedPictureDisplay::key(19)
                                       : mouse(K::kClick, barX(s, 30), s.xInnerY3 + 10));
      }
    };
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
    EXPECT_EQ(spinBefore, 3);
    EXPECT_EQ(window.state().xMagnifyRatio, 0);
    EXPECT_EQ(display.control("oSpinMagnify")->control.value, 0);
  }
}

// The box that asks for a period is 240 pixels wide, in the colour of the line it is for: the
// moving averages' red, green and blue, the RSI lines' pink and cyan; MACD periods get none.
TEST_F(ChartWindowTest, PeriodBoxesShowTheColourOfTheirLine) {
  struct Case {
    const char* button;
    int indicator;  // picked for panel A first: 1 MACD, 2 RSI; -1 none
    int colour;     // -1: none
  };
  const Case cases[] = {{"oPbMa1", -1, 3}, {"oPbMa2", -1, 5},  {"oPbMa3", -1, 2}, {"oPbTa2A", 2, 4},
                        {"oPbTa3A", 2, 6}, {"oPbTa1A", 1, -1}, {"oPbTa3A", 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.indicator));
    ScriptedPictureDisplay display(1024, 768);
    if (c.indicator >= 0) {
      display.use("oCboTaA", c.indicator);
    }
    display.use(c.button);
    ui_->answerInputs({std::nullopt});
    ChartWindow window({}, 0);
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
    ASSERT_FALSE(ui_->inputs.empty());
    EXPECT_EQ(ui_->inputs.back().width, 240);
    EXPECT_EQ(ui_->inputs.back().background,
              c.colour < 0 ? 0u : static_cast<unsigned>(gfx::paletteColor(c.colour).rgb()));
  }
}

// The four groups of radio buttons of the right panel each stand inside their frame of 108 x 20
// pixels, which comes before them and so stands behind them.
TEST(ChartControls, RadioGroupsStandInsideTheirFrames) {
  ChartState s;
  initChartState(s, {1024, 768}, ChartSettings{});
  std::vector<kit::PictureControl> controls = chartControls(s);
  const std::pair<const char*, std::pair<const char*, int>> groups[] = {
      {"scale", {"oStcChScale", 390}},
      {"type", {"oStcChType", 325}},
      {"line", {"oStcLine", 300}},
      {"news", {"oStcNews", 275}}};
  for (const auto& [group, frame] : groups) {
    SCOPED_TRACE(group);
    auto f = std::find_if(controls.begin(), controls.end(),
                          [id = frame.first](const kit::PictureControl& c) { return c.id == id; });
    ASSERT_NE(f, controls.end());
    EXPECT_EQ(f->kind, kit::PictureControl::Kind::kFrame);
    EXPECT_EQ(std::make_tuple(f->x, f->y, f->width, f->height),
              std::make_tuple(s.xOuterX2 - 135, s.xInnerY1 + frame.second, 108, 20));
    int radios = 0;
    for (auto c = controls.begin(); c != controls.end(); ++c) {
      if (c->kind != kit::PictureControl::Kind::kRadio || c->group != group) {
        continue;
      }
      ++radios;
      EXPECT_GT(c - f, 0) << c->id << " after its frame";
      EXPECT_GT(c->x, f->x) << c->id;
      EXPECT_LT(c->x + c->width, f->x + f->width) << c->id;
      EXPECT_GT(c->y, f->y) << c->id;
      EXPECT_LT(c->y + c->height, f->y + f->height) << c->id;
    }
    EXPECT_GE(radios, 2);
  }
}

// The pointer over the panels shows the date and weekday digit of the bar under it below the
// panels at the right; above or below the panels, or between bars, the date shown last stays.
TEST_F(ChartWindowTest, TheMouseShowsTheDateOfTheBarUnderIt) {
  using K = kit::PictureEvent::Kind;
  struct Case {
    const char* what;
    int bar;       // the bar under the pointer; -1: left of the first bar
    int dy;        // from the panels' bottom; beyond their height: above them
    bool written;  // the date of `bar` written
  };
  const Case cases[] = {
      {"over a bar", 10, 50, true},         {"at the panels' bottom edge", 20, 0, true},
      {"below the panels", 10, -5, false},  {"above the panels", 10, 10000, false},
      {"left of every bar", -1, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedPictureDisplay display(1024, 768);
    ChartWindow window({}, 0);
    size_t before = 0;
    display.onEvent = [&](int handedOut) {
      const ChartState& s = window.state();
      if (handedOut == 2) {
        int x = c.bar < 0 ? s.xBarAry.front().x1 - s.xXLocInc - 5
                          : s.xBarAry[static_cast<size_t>(c.bar)].x1;
        int y = c.dy > s.xInnerY4 ? s.xInnerY4 + 5 : s.xInnerY1 + c.dy;
        display.script.push_back(mouse(K::kMotion, x, y));
        before = texts.size();
      }
    };
    texts.clear();
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
    const ChartState& s = window.state();
    std::vector<WrittenText> atDate;
    for (size_t i = before; i < texts.size(); ++i) {
      if (texts[i].at == gfx::Point{s.xOuterX2 - 135, s.xInnerY1 - 40}) {
        atDate.push_back(texts[i]);
      }
    }
    if (!c.written) {
      EXPECT_TRUE(atDate.empty());
      continue;
    }
    ASSERT_EQ(atDate.size(), 1u);
    xbase::Date day = s.xBarAry[static_cast<size_t>(c.bar)].date;
    EXPECT_EQ(atDate[0].text, day.toText() + "(" + common::DOWSTR(day) + ")");
    EXPECT_EQ(atDate[0].color, 15);
  }
}

// The level button shows the loaded stock's monitor level as one digit in the large font, and
// its words in the small font for a stock without a level; a code not found leaves it as it was.
TEST_F(ChartWindowTest, TheLevelButtonShowsTheStocksMonitorLevel) {
  addStock(21, "STOCK 21", 7);
  ASSERT_NO_FATAL_FAILURE(addFlatDays(21, days));
  struct Case {
    const char* typed;
    std::string caption;
    FontId font;
  };
  const Case cases[] = {
      {"21", "7", FontId::k18}, {"5", "Monitor Level", FontId::k06}, {"99", "", FontId::k06}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ScriptedPictureDisplay display(1024, 768);
    display.type("21");
    display.script.push_back(ScriptedPictureDisplay::key(kEnter));
    display.type(c.typed);
    display.script.push_back(ScriptedPictureDisplay::key(kEnter));
    ChartWindow window({}, 0);
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
    const kit::PictureControl& level = display.control("oPbLevel")->control;
    // A code not found keeps the caption of the stock shown before.
    std::string caption = c.caption.empty() ? "7" : c.caption;
    gfx::Font font = window.state().font(c.caption.empty() ? FontId::k18 : c.font);
    EXPECT_EQ(level.caption, caption);
    EXPECT_EQ(level.fontFamily, font.face);
    EXPECT_EQ(level.fontPoints, static_cast<int>(font.pointSize));
  }
}

// A period button asks for the line's period: 1 to 999 taken as a whole number, anything else
// (and Esc) keeps the old one; a line on screen is drawn again either way.
TEST_F(ChartWindowTest, PeriodButtonsTakeWholePeriodsFromOneTo999) {
  struct Case {
    std::optional<std::string> typed;
    int period;
  };
  const Case cases[] = {{"0", 20}, {"-5", 20},   {"1000", 20}, {"abc", 20}, {std::nullopt, 20},
                        {"1", 1},  {"999", 999}, {"12.6", 13}, {" 30 ", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("Esc"));
    ScriptedPictureDisplay display(1024, 768);
    ChartWindow window({}, 0);
    QImage before;
    size_t textsBefore = 0;
    display.onEvent = [&](int handedOut) {
      if (handedOut == 2) {
        display.use("oCkbMa2", 1);
      }
      if (handedOut == 5) {  // the reload for the switch
        before = window.state().oPs.space().image().copy();
        textsBefore = texts.size();
        display.use("oPbMa2");
      }
    };
    ui_->answerInputs({c.typed});
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
    EXPECT_EQ(window.state().xMa2Val, c.period);
    EXPECT_EQ(display.control("oPbMa2")->control.caption, std::to_string(c.period));
    ASSERT_FALSE(ui_->inputs.empty());
    EXPECT_EQ(ui_->inputs.back().value, "20");
    // Drawn again: the name line written anew, the line moved when its period changed.
    EXPECT_EQ(textsAt(nameLine(window.state()), textsBefore),
              (std::vector<std::string>{"STOCK 5"}));
    EXPECT_EQ(window.state().oPs.space().image() == before, c.period == 20);
  }
}

// Help opens the help screen: its thirteen lines stay English in Chinese; only the Exit button
// follows the language.
TEST_F(ChartWindowTest, HelpShowsTheFixedLinesInEveryLanguage) {
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    common::app().pSysLang = lang;
    kit::TestDriver driver;
    driver.script.act("esc");
    ScriptedPictureDisplay display(1024, 768);
    display.use("oPbHelp");
    ChartWindow window({}, 0);
    ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
    const kit::WindowSnapshot& help = driver.script.last();
    EXPECT_EQ(help.control("say0003"), "- Click on chart to see individual data");
    EXPECT_EQ(help.control("say0015"), "- Use left right cursor to move date");
    EXPECT_EQ(help.control("but0002"), texts::GETMG("Exit"));
  }
  common::app().pSysLang = "ENG";
}

// Sync chart: up to four stocks drawn over one another, each name in its colour; after the fourth
// the keys load nothing; switching it off lets keys load again; the pickers are off meanwhile.
TEST_F(ChartWindowTest, SyncChartDrawsFourStocksOverOneAnother) {
  addStock(13, "STOCK 13", 0);
  addStock(17, "STOCK 17", 0);
  ASSERT_NO_FATAL_FAILURE(addFlatDays(13, days));
  ASSERT_NO_FATAL_FAILURE(addFlatDays(17, days));
  ScriptedPictureDisplay display(1024, 768);
  display.use("oCkbSyncCh", 1);
  for (const char* code : {"5", "7", "11", "13", "17"}) {
    display.type(code);
    display.script.push_back(ScriptedPictureDisplay::key(kEnter));
  }
  ChartWindow window({}, 0);
  std::vector<std::string> pickersOn;
  display.onEvent = [&](int handedOut) {
    if (handedOut == 1) {
      for (const char* id : {"oCboPen", "oCboTaA", "oCboColor", "oCkbIndLnX"}) {
        if (display.control(id)->enabled) {
          pickersOn.push_back(id);
        }
      }
    }
  };
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
  EXPECT_TRUE(pickersOn.empty());
  const ChartState& s = window.state();
  EXPECT_EQ(s.xSyncChCt, 5);
  EXPECT_EQ(window.prevCode(), "13") << "stock 17 was not loaded";
  std::vector<std::pair<std::string, int>> names;
  for (const WrittenText& t : texts) {
    if (t.text.rfind("STOCK ", 0) == 0 && t.at.y == s.xInnerY1 - 40) {
      names.emplace_back(t.text, t.color);
    }
  }
  EXPECT_EQ(names, (std::vector<std::pair<std::string, int>>{
                       {"STOCK 5", 3}, {"STOCK 7", 2}, {"STOCK 11", 4}, {"STOCK 13", 5}}));
}

// The date form's checks and its "Add 30".
TEST_F(ChartWindowTest, TheDateFormChecksTheDayAndAddsThirtyDays) {
  ChartDateForm& form = STM500F();
  xbase::Date today = xbase::Date::today();
  struct Check {
    xbase::Date day;
    bool accepted;
  };
  auto d = [](const char* t) { return xbase::Date::fromText(t); };
  const Check checks[] = {{xbase::Date(), false},   {today.addDays(1), false},
                          {d("03/03/2019"), false}, {d("02/03/2019"), false},
                          {d("01/03/2019"), true},  {today, today.dayOfWeek() % 6 != 1}};
  for (const Check& c : checks) {
    SCOPED_TRACE(c.day.toText());
    form.sNewDate = c.day;
    EXPECT_EQ(form.SNEWDATE(1), true);
    EXPECT_EQ(form.SNEWDATE(2), c.accepted);
  }
  const std::pair<const char*, const char*> adds[] = {
      {"01/03/2019", "29/03/2019"}, {"28/02/2019", "29/03/2019"}, {"04/03/2019", "03/04/2019"}};
  for (const auto& [from, to] : adds) {
    form.sNewDate = d(from);
    form.INCNEWDATE();
    EXPECT_EQ(form.sNewDate.date(), d(to)) << from;
  }
  form.sNewDate = today.addDays(-10);
  form.INCNEWDATE();
  EXPECT_EQ(form.sNewDate.date(), today.addDays(-10)) << "past today: refused";
  std::vector<std::string> expected = {"Date cannot empty !", "Date too large !",
                                       "Date cannot Sunday !", "Date cannot Saturday !"};
  if (today.dayOfWeek() == 1) {
    expected.push_back("Date cannot Sunday !");
  } else if (today.dayOfWeek() == 7) {
    expected.push_back("Date cannot Saturday !");
  }
  expected.push_back("Date too large !");
  EXPECT_EQ(boxTexts(), expected);
}

// The Date button: a day confirmed in the form becomes the chart's last day, and the stock on
// screen is loaded up to it.
TEST_F(ChartWindowTest, TheDateButtonLoadsTheStockUpToTheDayChosen) {
  kit::TestDriver driver;
  driver.script.type("sNewDate", days[30].toText());
  driver.script.act("wri");
  ScriptedPictureDisplay display(1024, 768);
  display.onEvent = [&](int handedOut) {
    if (handedOut == 2) {
      display.use("oPbDate");
    }
  };
  ChartWindow window({}, 0);
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display, "5"));
  const ChartState& s = window.state();
  EXPECT_TRUE(s.xIsGoDate);
  EXPECT_EQ(s.xEndDate, days[30]);
  EXPECT_EQ(s.xPreEndDate, days[30]);
  ASSERT_FALSE(s.xDlyAry.empty());
  EXPECT_EQ(s.xDlyAry.back().date, days[30]);
}

// A desktop lower than the fixed layout still gets the layout's whole canvas (the window
// scrolls), so the top bar stays on the picture; a handed position outside the list is
// brought inside it.
TEST_F(ChartWindowTest, ASmallDesktopKeepsTheWholeCanvas) {
  ScriptedPictureDisplay display(800, 600);
  ChartWindow window({"    5", "    7"}, 9);
  EXPECT_EQ(window.codePos(), 1);
  ASSERT_NO_FATAL_FAILURE(runWindow(window, display));
  const ChartState& s = window.state();
  EXPECT_EQ(s.xOuterY2, 714);
  EXPECT_EQ(s.oPs.size().height, 714);
  EXPECT_EQ(s.xInnerY5, 605);
  for (const ScriptedPictureDisplay::Control& c : display.controls) {
    EXPECT_LE(c.control.y + c.control.height, s.xOuterY2) << c.control.id;
    EXPECT_GE(c.control.y, 0) << c.control.id;
  }
}

TEST(ChartTitleLetter, RunsFromAToZAndRoundAgain) {
  std::string letters;
  for (int i = 0; i < 27 * 2; ++i) {
    letters += ChartWindow::nextTitleLetter();
  }
  size_t a = letters.find('A');
  ASSERT_NE(a, std::string::npos);
  EXPECT_EQ(letters.substr(a, 27), "ABCDEFGHIJKLMNOPQRSTUVWXYZA");
}

}  // namespace
}  // namespace chart
