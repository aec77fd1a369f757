/*
 * Runs a chart window: ChartWindow owns the chart state, opens the window with its controls, and
 * turns each picture event into drawing, a control change or a new stock. Stocks are loaded only
 * through key events: postCode queues a code's characters and Enter, and handleKey gathers digits
 * until Enter loads them, so buttons, Page keys and redraws all take that one path. Pens, the
 * magnifier and repaints work on saved pictures (the whole frame in oScrFull, the panels for each
 * trend line) that each step restores or replaces. XSTM500 runs one chart until it closes, while
 * XSTM550 adds charts that each keep their own workspace and end when their window closes.
 */
#include "chart/window/chart_window.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "chart/engine/chart_drawing.h"
#include "chart/engine/chart_load.h"
#include "chart/engine/chart_print.h"
#include "chart/engine/chart_tables.h"
#include "chart/engine/month_cuts.h"
#include "chart/engine/readouts.h"
#include "chart/window/chart_controls.h"
#include "chart/window/chart_date_form.h"
#include "chart/window/chart_deals.h"
#include "chart/window/chart_help.h"
#include "chart/window/chart_magnifier.h"
#include "chart/window/chart_news.h"
#include "common/app_state.h"
#include "common/chart_handover.h"
#include "common/language.h"
#include "platform/gfx/palette.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

using namespace kit::literals;
using Kind = kit::PictureEvent::Kind;

// Key codes as the picture events deliver them; digit keys arrive as their character codes.
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kLeft = 19;
constexpr int kRight = 4;
constexpr int kPageUp = 18;
constexpr int kPageDown = 3;
// The fixed layout needs a drawing area this high; a smaller desktop scrolls the window.
constexpr int kSmallestDesktopHeight = 768;
// The width of the box that asks for a line's period.
constexpr int kPeriodBoxWidth = 240;

// Starts one below 'A', so the first chart opened with ownThread is lettered A.
std::atomic<int> g_titleCounter{64};

// Codes keep only their last five characters: typing 123456 gives 23456.
std::string lastFive(const std::string& text) {
  return text.size() > 5 ? text.substr(text.size() - 5) : text;
}

}  // namespace

ChartWindow::ChartWindow(std::vector<std::string> codes, int codePos) {
  m_state.xCodeAry = std::move(codes);
  m_state.xCodePos = codePos;
  // A position outside 0 to the list size falls back to 1, the first code, or to 0 for an empty
  // list; with 0, stepStock walks STMAST instead of the list.
  if (codePos < 0 || codePos > static_cast<int>(m_state.xCodeAry.size())) {
    m_state.xCodePos = m_state.xCodeAry.empty() ? 0 : 1;
  }
  // m_codePos is the position Page keys walk from, while xCodePos follows the codes as they
  // actually arrive.
  m_codePos = m_state.xCodePos;
}

// The compare-and-swap loop moves the shared counter by exactly one letter per call, even when
// charts open on several threads; after Z it wraps to A.
char ChartWindow::nextTitleLetter() {
  int expected = g_titleCounter.load();
  int next = 0;
  do {
    next = expected + 1 > 'Z' ? 'A' : expected + 1;
  } while (!g_titleCounter.compare_exchange_weak(expected, next));
  return static_cast<char>(next);
}

// Blocks in the window's event loop until an event returns false, then drops the window.
void ChartWindow::run(kit::PictureDisplay& display, const std::string& codeText,
                      ChartTables* tables, bool ownThread) {
  open(display, codeText, tables, ownThread);
  while (handleEvent(m_window->next())) {
  }
  close();
}

void ChartWindow::open(kit::PictureDisplay& display, const std::string& codeText,
                       ChartTables* tables, bool ownThread) {
  std::string title = common::engChi("TolvoStock-Chart", "藍葉林-圖表"_b5);
  gfx::Size desktop{display.desktopWidth(),
                    std::max(display.desktopHeight(), kSmallestDesktopHeight)};
  // The state is set before the window opens, because the window's outer size and its controls are
  // read from it.
  initChartState(m_state, desktop, readChartSettings());
  if (m_texts != nullptr) {
    m_state.oPs.takeTextsDown(m_texts);
  }
  setDatesAndTrades(m_state);
  // The own-trade table is opened only when own trades are shown and tables were given.
  if (m_state.xIsTlTrade && tables != nullptr) {
    tables->OPENTLTRADEDBF(m_state);
  }
  // A chart on its own thread gets a lettered title so that several charts can be told apart.
  if (ownThread) {
    title = common::engChi("Chart ", "圖表 "_b5) + std::string(1, nextTitleLetter());
  }
  m_title = title;
  m_window = display.open({title, m_state.xOuterX2, m_state.xOuterY2, !ownThread, true});
  for (const kit::PictureControl& control : chartControls(m_state)) {
    m_window->addControl(control);
  }
  // Panel B's controls are set only when the second indicator panel is shown.
  setEnabled(indicatorEnables('A', m_state.xTaTypeA));
  if (m_state.xTwoTaChart) {
    setEnabled(indicatorEnables('B', m_state.xTaTypeB));
  }
  setEnabled(penEnables(m_state.xPenType));
  showMonLevel();
  PUSHSCRMISC(m_state);
  DRAWGRID(m_state);
  present();
  // A given code is queued as key events, so the stock is drawn once the event loop runs.
  std::string code = xbase::allTrim(codeText);
  if (!code.empty()) {
    postCode(code);
  }
}

// After each handled event the picture is shown; a false from handle (close or Esc) skips that and
// tells the caller to end.
bool ChartWindow::handleEvent(const kit::PictureEvent& event) {
  if (!handle(event)) {
    return false;
  }
  present();
  return true;
}

void ChartWindow::close() {
  m_window.reset();
}

bool ChartWindow::handle(const kit::PictureEvent& event) {
  ChartState& s = m_state;
  switch (event.kind) {
    case Kind::kClose:
      return false;
    case Kind::kKey:
      if (event.key == kEsc) {
        return false;
      }
      // MOVELEFTRIGHTKEY may change the magnify ratio; when it does, the magnifier is switched off
      // and its spin set back to 0.
      if (event.key == kLeft || event.key == kRight) {
        int ratio = s.xMagnifyRatio;
        MOVELEFTRIGHTKEY(s, event.key == kLeft ? "LEFT" : "RIGHT");
        if (ratio != s.xMagnifyRatio) {
          resetMagnifier();
        }
      } else if (!s.xIsSyncChart || s.xSyncChCt <= 4) {
        pressKey(event.key);
        // After any key the close-price line is written again for the count of daily rows.
        if (!s.xDlyAry.empty()) {
          SAYCLOSEPRICELINE(s, s.xDlyAry.size());
        }
      }
      return true;
    // The pens draw only while the sync chart is off.
    case Kind::kButtonDown:
      if (s.xPenType == "LN" && !s.xIsSyncChart) {
        penDown(event.x, event.y);
      }
      return true;
    case Kind::kMotion:
      SAYDATEONMOUSEMOVE(s, event.x, event.y);
      // Motion draws the rubber-band line while the LN pen is held down and otherwise feeds the
      // magnifier; with LN and the button up it does neither.
      if (s.xPenType == "LN" && m_mouseDown && !s.xIsSyncChart) {
        penMove(event.x, event.y);
      } else if (s.xPenType != "LN") {
        magnify(event.x, event.y);
      }
      return true;
    case Kind::kButtonUp:
      if (s.xPenType == "LN" && m_mouseDown && !s.xIsSyncChart) {
        penUp();
      }
      return true;
    case Kind::kClick:
      // The line pen works through down, motion and up, so clicks are ignored for it and in sync
      // mode.
      if (s.xIsSyncChart || s.xPenType == "LN") {
        return true;
      }
      // The CO pen keeps the click as the cursor position.
      if (s.xPenType == "CO") {
        s.xCursorX = event.x;
        s.xCursorY = event.y;
      }
      closePriceReadout(event.x, event.y);
      if (s.xPenType == "RN" || s.xPenType == "WN" || s.xPenType == "TX") {
        // The picture is shown before a pen opens its box, so the read-out is seen behind it.
        present();
        // m_prevCode holds only digits, at most five, so stoi neither fails nor overflows.
        int code = m_prevCode.empty() ? 0 : std::stoi(m_prevCode);
        if (s.xPenType == "TX") {
          SAYEACHDEAL(s, code, event.x, event.y);
        } else if (s.xPenType == "RN") {
          readNews(s, code, event.x);
        } else if (writeNews(s, code, event.x)) {
          redraw();
        }
      }
      return true;
    case Kind::kControl:
      useControl(event.control, event.key);
      return true;
    case Kind::kExpose:
      // A repaint shows the saved whole picture, never passing marks of the mouse.
      if (!s.oScrFull.isNull()) {
        s.oPs.restore({0, 0}, s.oScrFull);
      }
      return true;
    case Kind::kActivate:
      s.xOldCursorX = 0;
      s.xOldCursorY = 0;
      return true;
    default:
      return true;
  }
}

// Same rule as the Left and Right keys: a read-out that changes the ratio switches the magnifier
// off.
void ChartWindow::closePriceReadout(double x, double y) {
  int ratio = m_state.xMagnifyRatio;
  SAYCLOSEPRICEFULL(m_state, x, y);
  if (ratio != m_state.xMagnifyRatio) {
    resetMagnifier();
  }
}

void ChartWindow::pressKey(int key) {
  m_window->setBusy(true);
  handleKey(key);
  m_window->setBusy(false);
}

void ChartWindow::handleKey(int key) {
  ChartState& s = m_state;
  // Page keys step to the neighbouring stock; postCode drops any digits typed so far.
  if (key == kPageUp || key == kPageDown) {
    stepStock(key == kPageUp ? -1 : 1);
    return;
  }
  bool enter = false;
  if (key == kEnter) {
    // Enter with nothing typed loads the last code again, which is how redraw and the Enter button
    // reload.
    if (m_codeStr.empty() && !m_prevCode.empty()) {
      m_codeStr = m_prevCode;
    }
    enter = true;
  } else if (key > 0 && key < 256 && std::isdigit(key)) {
    m_codeStr += static_cast<char>(key);
    showCode();
  }
  if (!enter) {
    return;
  }
  m_codeStr = lastFive(m_codeStr);
  int code = m_codeStr.empty() ? 0 : std::stoi(m_codeStr);
  // A code a Page key typed is counted at the place it was taken from (codes typed before it
  // that never came, as keys refused in a full sync chart, are forgotten).
  auto onTheWay = std::find_if(m_codesOnTheWay.begin(), m_codesOnTheWay.end(),
                               [this](const auto& typed) { return typed.first == m_codeStr; });
  if (onTheWay != m_codesOnTheWay.end()) {
    s.xCodePos = onTheWay->second;
    // Entries up to and including the match are dropped, so codes from later Page steps keep their
    // order.
    m_codesOnTheWay.erase(m_codesOnTheWay.begin(), onTheWay + 1);
  }
  // A new stock drops the magnifier and every trend line, and the next pen press saves a new base
  // picture.
  resetMagnifier();
  m_trendLineStack.clear();
  m_penFirstDown = true;
  if (s.xIsSyncChart) {
    loadSyncStock(code);
  } else if (loadAndDrawStock(s, code)) {
    // An unknown code or a stock without rows leaves the level of the stock shown before.
    showMonLevel();
  }
  showCode();
  // The whole picture with the new stock and code is saved for repaints, pens and sync loads.
  s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
  // With nothing typed and no earlier code, code 0 is loaded and m_prevCode stays empty.
  if (!m_codeStr.empty()) {
    m_prevCode = m_codeStr;
  }
  m_codeStr.clear();
}

void ChartWindow::showMonLevel() {
  ButtonCaption level = SAYMONLEVEL(m_state);
  // The level button takes the caption and font that SAYMONLEVEL chose, its point size rounded to
  // a whole number.
  m_window->setControlCaption("oPbLevel", level.caption);
  m_window->setControlFont("oPbLevel", level.font.face,
                           static_cast<int>(std::lround(level.font.pointSize)));
}

void ChartWindow::setEnabled(const std::vector<std::pair<std::string, bool>>& states) {
  for (const auto& [id, enabled] : states) {
    m_window->setControlEnabled(id, enabled);
  }
}

// Redraws by loading the current code again through the key queue; with no code yet nothing
// happens.
void ChartWindow::redraw() {
  if (!m_prevCode.empty()) {
    postCode(m_prevCode);
  }
}

void ChartWindow::useControl(const std::string& id, int value) {
  ChartState& s = m_state;
  auto starts = [&id](const char* prefix) { return id.rfind(prefix, 0) == 0; };
  auto flip = [](bool& on) { on = !on; };
  auto lastDigit = [&id] { return id.back() - '0'; };
  if (starts("oRdoScal")) {
    s.xChartScale = id.substr(8);
    setVideoScale(s);
    redraw();
  } else if (starts("oCkbMa")) {
    bool* on[3] = {&s.xL1MaAvgOn, &s.xL2MaAvgOn, &s.xL3MaAvgOn};
    flip(*on[lastDigit() - 1]);
    // In sync mode a ticked average waits for the next load instead of reloading now.
    if (!s.xIsSyncChart) {
      redraw();
    }
  } else if (starts("oRdoChat")) {
    s.xChartType = id.substr(8);
    redraw();
  } else if (id == "oRdoLnBar" || id == "oRdoLnLn") {
    s.xBarOrLine = id == "oRdoLnBar" ? "B" : "L";
    redraw();
  } else if (id == "oRdoNewsBottom" || id == "oRdoNewsPopup") {
    s.xNewsSayType = id == "oRdoNewsBottom" ? "BOTTOM" : "POPUP";
  } else if (id == "oCkbHsi") {
    // Turning the index line off also puts the volume back to stock volume, since the index
    // turnover needs the index line.
    if (s.xHasHsiLine == "Y") {
      s.xHasHsiLine = "N";
      s.xToggleVol = "STK";
      m_window->setControlCaption("oPbVol", common::engChi("StkVo", "股數"_b5));
    } else {
      s.xHasHsiLine = "Y";
    }
    redraw();
  } else if (id == "oCkbPcn") {
    s.xHasDlyPcn = s.xHasDlyPcn == "Y" ? "N" : "Y";
    redraw();
  } else if (id == "oPbPre" || id == "oPbNxt") {
    // Prev and Next become Page keys in the queue and reach stepStock through handleKey.
    m_window->post({Kind::kKey, id == "oPbPre" ? kPageUp : kPageDown, 0, 0});
  } else if (id == "oPbVol") {
    if (s.xHasHsiLine != "Y") {
      prompt("Please select HS Index first !", "請先選擇恆生指數 !"_b5);
    } else if (s.xToggleVol == "STK") {
      s.xToggleVol = "HSI";
      m_window->setControlCaption("oPbVol", common::engChi("HsiTo", "恆金"_b5));
    } else {
      s.xToggleVol = "STK";
      m_window->setControlCaption("oPbVol", common::engChi("StkVo", "股數"_b5));
    }
    redraw();
  } else if (starts("oPbPad")) {
    // Each pad button posts the last character of its id as a key, so 'oPbPad7' types 7.
    m_window->post({Kind::kKey, id.back(), 0, 0});
  } else if (id == "oPbEnter") {
    // With nothing typed the button reloads the current stock.
    if (!m_codeStr.empty()) {
      m_window->post({Kind::kKey, kEnter, 0, 0});
    } else {
      redraw();
    }
  } else if (id == "oCkbSyncCh") {
    setSyncChart(!s.xIsSyncChart);
  } else if (id == "oPbDate") {
    chooseEndDate();
  } else if (id == "oPbHelp") {
    STM500HEXE();
  } else if (id == "oPbExit") {
    m_window->post({Kind::kKey, kEsc, 0, 0});
  } else if (starts("oPbMa") || starts("oPbTa")) {
    askPeriod(id);
  } else if (id == "oSpinMagnify") {
    setMagnifyRatio(value);
  } else if (id == "oCboPen" && value >= 0 && value < static_cast<int>(kPenCodes.size())) {
    s.xPenType = kPenCodes[static_cast<size_t>(value)];
    // The line pen turns the magnifier off, because motion then draws lines.
    if (s.xPenType == "LN") {
      resetMagnifier();
    }
    setEnabled(penEnables(s.xPenType));
    redraw();
  } else if (id == "oCboColor" && value >= 0 && value < static_cast<int>(kBgColors.size())) {
    s.xBgColor = kBgColors[static_cast<size_t>(value)];
    redefineBgColor(s, s.xBgColor);
    // The drawing area in the new colour first, so that the frame kept for every later stock
    // holds nothing of the stock on screen.
    s.oPs.clear(s.xBgColor);
    // The kept grid frame is dropped before DRAWGRID runs, so no frame in the old colour is kept.
    s.oScrGrid = gfx::Bitmap();
    DRAWGRID(s);
    PUSHSCRMISC(s);
    redraw();
  } else if (id == "oPbUndoPen") {
    undoLine();
  } else if (id == "oPbPrint") {
    PRINTRTN(s);
  } else if (id == "oPbMthEndLn") {
    DRAWMONTHCUTLINE(s);
  } else if (id == "oCboTaA" || id == "oCboTaB") {
    char panel = id.back();
    std::vector<std::string> names = indicatorNames(panel);
    if (value >= 0 && value < static_cast<int>(names.size())) {
      (panel == 'A' ? s.xTaTypeA : s.xTaTypeB) = names[static_cast<size_t>(value)];
    }
    // Picking an indicator switches its three average lines off and unticks their boxes, then
    // enables the controls that indicator uses.
    bool* on[3] = {panel == 'A' ? &s.xL1TaAvgOnA : &s.xL1TaAvgOnB,
                   panel == 'A' ? &s.xL2TaAvgOnA : &s.xL2TaAvgOnB,
                   panel == 'A' ? &s.xL3TaAvgOnA : &s.xL3TaAvgOnB};
    for (int i = 0; i < 3; ++i) {
      *on[i] = false;
      m_window->setControlValue("oCkbTa" + std::to_string(i + 1) + panel, 0);
    }
    setEnabled(indicatorEnables(panel, panel == 'A' ? s.xTaTypeA : s.xTaTypeB));
    redraw();
  } else if (starts("oCkbTa")) {
    char panel = id.back();
    // The digit after 'oCkbTa' picks the line, and the last character picks the panel.
    int n = id[6] - '0';
    bool* on[3] = {panel == 'A' ? &s.xL1TaAvgOnA : &s.xL1TaAvgOnB,
                   panel == 'A' ? &s.xL2TaAvgOnA : &s.xL2TaAvgOnB,
                   panel == 'A' ? &s.xL3TaAvgOnA : &s.xL3TaAvgOnB};
    flip(*on[n - 1]);
    if (!s.xIsSyncChart) {
      redraw();
    }
  } else if (id == "oCkbIndLnX") {
    s.xIndLineX = s.xIndLineX == "L" ? "S" : "L";
    redraw();
  } else if (id == "oCkbIndLnY") {
    prompt("Work in progress...", "開發中..."_b5);
    redraw();
  }
}

bool ChartWindow::inPanels(int x, int y) const {
  const ChartState& s = m_state;
  // Bounds are inclusive and run from the top of the first panel to the bottom of the last.
  return x >= s.xInnerX1 && x <= s.xInnerX2 && y >= s.xInnerY1 && y <= s.xInnerY4;
}

namespace {

gfx::Point clampToPanels(const ChartState& s, int x, int y) {
  return {std::clamp(x, s.xInnerX1, s.xInnerX2), std::clamp(y, s.xInnerY1, s.xInnerY4)};
}

gfx::Bitmap panelsPicture(const ChartState& s) {
  // One is added because both edges are inside: X1 10 and X2 909 give 900 pixels.
  return s.oPs.save({s.xInnerX1, s.xInnerY1},
                    {s.xInnerX2 - s.xInnerX1 + 1, s.xInnerY4 - s.xInnerY1 + 1});
}

}  // namespace

void ChartWindow::penDown(int x, int y) {
  ChartState& s = m_state;
  // A press outside the panels starts no line, and later motion and release are ignored because
  // m_mouseDown stays false.
  if (!inPanels(x, y)) {
    return;
  }
  m_mouseDown = true;
  // A release without motion ends the line where it started.
  m_pen1 = m_pen2 = clampToPanels(s, x, y);
  // The panels as they are before this line, restored at each motion.
  m_scrTrendLine = panelsPicture(s);
  // Only the first press after a load keeps the base picture that undo returns to when no line is
  // left.
  if (m_penFirstDown) {
    m_scrBeforeTrendLine = m_scrTrendLine;
    m_penFirstDown = false;
  }
}

void ChartWindow::penMove(int x, int y) {
  ChartState& s = m_state;
  // Each move restores the panels without this line and draws it anew, so only the latest segment
  // shows.
  m_pen2 = clampToPanels(s, x, y);
  s.oPs.restore({s.xInnerX1, s.xInnerY1}, m_scrTrendLine);
  s.oPs.setColor(color::kRed);
  s.oPs.line(m_pen1, m_pen2);
}

void ChartWindow::penUp() {
  ChartState& s = m_state;
  m_mouseDown = false;
  // The panels with the finished line go on the stack, whose top undo shows after popping.
  m_trendLineStack.push_back(panelsPicture(s));
  SAYDIFFPRICE(s, m_pen1.x, m_pen2.x);
  s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
}

void ChartWindow::undoLine() {
  ChartState& s = m_state;
  if (s.xPenType != "LN") {
    return;
  }
  // With two or more lines the last is dropped and the panels show the one before; with one left
  // the base picture from the first press comes back and the pen starts afresh.
  if (m_trendLineStack.size() > 1) {
    m_trendLineStack.pop_back();
    s.oPs.restore({s.xInnerX1, s.xInnerY1}, m_trendLineStack.back());
  } else if (!m_penFirstDown) {
    s.oPs.restore({s.xInnerX1, s.xInnerY1}, m_scrBeforeTrendLine);
    m_trendLineStack.clear();
    m_penFirstDown = true;
  } else {
    return;
  }
  // The saved whole picture follows, so that a repaint does not bring the line back.
  s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
}

void ChartWindow::chooseEndDate() {
  ChartState& s = m_state;
  xbase::Value xNewDate{s.xPreEndDate};
  xbase::Value xRet{false};
  // The date form reads and writes xNewDate and xRet by these names while the scope lasts.
  kit::PrivateScope scope{{"xNewDate", &xNewDate}, {"xRet", &xRet}};
  STM500F().latest = s.xLatestDate;
  STM500FEXE("a");
  // Cancelling, or an answer that is not a date, keeps both dates.
  if (!xRet.logical() || !xNewDate.isDate()) {
    return;
  }
  s.xEndDate = xNewDate.date();
  s.xPreEndDate = xNewDate.date();
  s.xIsGoDate = true;
  redraw();
}

void ChartWindow::loadSyncStock(int code) {
  ChartState& s = m_state;
  resetStock(s);
  // Each sync stock starts from the saved frame, which already holds the stocks drawn before, so
  // they pile up.
  s.oPs.restore({0, 0}, s.oScrFull);
  if (!CODEFIND(s, code)) {
    sayNotFound(s);
    return;
  }
  GETNEWSARY(s, code);
  if (s.xIsTlTrade) {
    GETTLTRADE(s, code);
  }
  if (GETDLYARY(s, code)) {
    FINDMAXMINPRICE(s);
    // Dates are drawn from the first stock only.
    if (s.xSyncChCt == 1 && !s.xDlyAry.empty()) {
      DRAWDATE(s);
    }
    if (s.xSyncChCt <= 4) {
      DRAWBAR(s);
      // Each label moves right by its place: the third stock has n = 2, so on a wide screen its
      // name starts 320 pixels in.
      int n = s.xSyncChCt - 1;
      s.oPs.setFont(s.font(FontId::k12));
      s.oPs.setColor(kSyncColors[n].color);
      if (s.xOuterX2 >= kWideScreen) {
        s.oPs.text({s.xInnerX1 + 160 * n, s.xInnerY1 - 40}, s.xStName);
      } else {
        // On a narrower screen the typed code stands in the label in place of the stock name.
        s.oPs.text({s.xInnerX1 + 80 * n, s.xInnerY1 - 40}, m_codeStr);
      }
      ++s.xSyncChCt;
    }
  }
  // Sixty blanks clear the message line.
  SAYMSGLN(s, std::string(60, ' '));
}

void ChartWindow::setSyncChart(bool on) {
  ChartState& s = m_state;
  // Either way the grid is drawn empty and the daily rows are cleared, so pens and the magnifier
  // have nothing to act on until a load.
  DRAWGRID(s);
  resetMagnifier();
  s.xDlyAry.clear();
  m_mouseDown = false;
  s.xIsSyncChart = on;
  // Turning on saves the empty grid as the base that every sync stock is drawn over; turning off
  // restarts the count at 1.
  if (on) {
    s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
  } else {
    s.xSyncChCt = 1;
  }
  // Controls that would redraw a single stock are disabled while sync is on.
  for (const char* id :
       {"oCboPen", "oCboTaA", "oCboColor", "oCkbIndLnX", "oCkbIndLnY", "oCboTaB"}) {
    m_window->setControlEnabled(id, !on);
  }
}

void ChartWindow::askPeriod(const std::string& id) {
  ChartState& s = m_state;
  int n = id[5] - '0';
  if (n < 1 || n > 3) {
    return;
  }
  int* period = nullptr;
  bool shown = false;
  // The box in the colour of the line asked for: the moving averages' own, the two RSI lines'.
  std::optional<int> lineColor;
  if (id.rfind("oPbMa", 0) == 0) {
    int* periods[3] = {&s.xMa1Val, &s.xMa2Val, &s.xMa3Val};
    const bool on[3] = {s.xL1MaAvgOn, s.xL2MaAvgOn, s.xL3MaAvgOn};
    period = periods[n - 1];
    shown = on[n - 1];
    lineColor = kMaColors[n - 1];
  } else {
    bool a = id.back() == 'A';
    if ((a ? s.xTaTypeA : s.xTaTypeB) == "RSI" && n > 1) {
      lineColor = n == 2 ? color::kPink : s.colors.xDkPinkCyan;
    }
    int* periods[3] = {a ? &s.xTa1ValA : &s.xTa1ValB, a ? &s.xTa2ValA : &s.xTa2ValB,
                       a ? &s.xTa3ValA : &s.xTa3ValB};
    const bool on[3] = {a ? s.xL1TaAvgOnA : s.xL1TaAvgOnB, a ? s.xL2TaAvgOnA : s.xL2TaAvgOnB,
                        a ? s.xL3TaAvgOnA : s.xL3TaAvgOnB};
    period = periods[n - 1];
    shown = on[n - 1];
  }
  kit::Ui::InputRequest request;
  request.title = common::engChi("Please Input", "請輸入"_b5);
  request.value = std::to_string(*period);
  request.maxLength = 10;
  request.width = kPeriodBoxWidth;
  if (lineColor) {
    request.background = gfx::paletteColor(*lineColor).rgb();
  }
  // A cancelled box keeps the shown value.
  std::string answer = kit::ui().inputLine(request).value_or(request.value);
  double typed = xbase::val(answer);
  // Periods bound loops over days: only whole numbers are kept.
  if (typed >= 1 && typed <= 999) {
    *period = static_cast<int>(std::lround(typed));
  }
  // The caption is set even when the period did not change.
  m_window->setControlCaption(id, periodCaption(*period));
  // Only a shown line outside sync mode needs the stock drawn again.
  if (shown && !s.xIsSyncChart) {
    redraw();
  }
}

void ChartWindow::setMagnifyRatio(int ratio) {
  // Ratios are held to 0 to 5, with 0 meaning off.
  m_state.xMagnifyRatio = std::clamp(ratio, 0, 5);
  // Below kWideScreen the magnifier is refused and switched off again.
  if (m_state.xOuterX2 < kWideScreen) {
    resetMagnifier();
    prompt("Current use in current video size ! ", "目前螢光幕尺寸不能使用 ! "_b5);
  }
}

void ChartWindow::resetMagnifier() {
  m_state.xMagnifyRatio = 0;
  // The spin is touched only once the window exists.
  if (m_window) {
    m_window->setControlValue("oSpinMagnify", 0);
  }
}

void ChartWindow::magnify(int x, int y) {
  ChartState& s = m_state;
  // Ratio 0 or no stock marks the frame as not saved, so the next active run takes a new one;
  // handleKey's reset on each load is what makes that happen.
  if (s.xMagnifyRatio == 0 || s.xDlyAry.empty()) {
    m_magnifySaved = false;
    return;
  }
  int left = magnifierLeft(s, x);
  gfx::Rect square{left, 0, left + kMagnifierSide, kMagnifierSide};
  // The frame without the magnifier is saved once per run, so the square never enlarges an earlier
  // square.
  if (!m_magnifySaved) {
    m_scrMagnify = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
    m_magnifySaved = true;
  }
  // When the square jumps sides, the whole saved frame is put back to erase the old square.
  if (left != m_magnifySide) {
    s.oPs.restore({0, 0}, m_scrMagnify);
    m_magnifySide = left;
  }
  // Outside the panels the square shows the plain picture under it.
  if (!inPanels(x, y)) {
    s.oPs.restorePart(square, square, m_scrMagnify);
    return;
  }
  // The source comes from the saved frame, so lines drawn for the square are never enlarged.
  s.oPs.restorePart(square, magnifierSource(s, x, y, s.xMagnifyRatio), m_scrMagnify);
  s.oPs.setColor(s.colors.xBlackWhite);
  int right = left + kMagnifierSide;
  // The middle lines cross at the square's centre, which shows the point under the mouse.
  int mid = kMagnifierSide / 2;
  s.oPs.line({left, 0}, {left, kMagnifierSide});
  s.oPs.line({left, 0}, {right, 0});
  s.oPs.line({right, 0}, {right, kMagnifierSide});
  s.oPs.line({left, kMagnifierSide}, {right, kMagnifierSide});
  s.oPs.line({left + mid, 0}, {left + mid, kMagnifierSide});
  s.oPs.line({left, mid}, {right, mid});
  SAYMAGNIFYDATE(s, x, y, left + 10, 10);
}

void ChartWindow::stepStock(int step) {
  const std::vector<std::string>& codes = m_state.xCodeAry;
  bool up = step < 0;
  // With a code list, positions run from 1 to the list size; position 0 walks the stock master
  // instead.
  if (m_codePos != 0) {
    int count = static_cast<int>(codes.size());
    int next = m_codePos + step;
    // Past either end the position is clamped and only a prompt is given: with 5 codes at 5, Page
    // Down gives 6, kept at 5.
    if (next < 1 || next > count) {
      m_codePos = std::clamp(next, count == 0 ? 0 : 1, count);
      up ? prompt("Top Reach !", "已經是頂部 !"_b5) : prompt("Bottom Reach !", "已經是底部 !"_b5);
      return;
    }
    m_codePos = next;
    std::string code = xbase::allTrim(codes[static_cast<size_t>(m_codePos - 1)]);
    // The code is noted with its position, so handleKey sets xCodePos when it arrives.
    m_codesOnTheWay.emplace_back(lastFive(code), m_codePos);
    postCode(code);
    return;
  }
  xbase::WorkArea* stock = xbase::Workspace::active().find("STMAST");
  if (stock == nullptr) {
    return;
  }
  // Past either end the table stays on its first or last stock, which is loaded again after the
  // prompt; after a code not found it stands at its end, so Page Up reaches the last stock.
  bool atEnd = !stock->skip(step).ok() || (up ? stock->bof() : stock->eof());
  // Going down past the end leaves the table on its last row; going up past the start leaves it
  // where the skip stopped.
  if (atEnd) {
    if (!up) {
      (void)stock->goBottom();
    }
    up ? prompt("Begin of file !", "已經是頂部 !"_b5) : prompt("End of file !", "已經是底部 !"_b5);
  }
  xbase::Result<xbase::Value> code = stock->field("StCode");
  int number = code.ok() && code->isNumber() ? static_cast<int>(code->number()) : 0;
  // An empty stock master gives code 0, which is not found.
  postCode(std::to_string(number));
}

void ChartWindow::postCode(const std::string& text) {
  // Typing is cleared first so stale digits do not join the code; each character is posted as an
  // unsigned value, so none is negative.
  m_codeStr.clear();
  for (char c : text) {
    m_window->post({Kind::kKey, static_cast<unsigned char>(c), 0, 0});
  }
  m_window->post({Kind::kKey, kEnter, 0, 0});
}

void ChartWindow::showCode() {
  ChartState& s = m_state;
  // The saved background is put back first, so a shorter code leaves no digits of the longer one.
  if (!s.oScrCode.isNull()) {
    s.oPs.restore({s.xInnerX2 - 50, s.xInnerY1 - 40}, s.oScrCode);
  }
  // Nothing typed shows the code last loaded.
  sayInCodeFont(s, {s.xInnerX2 - 50, s.xInnerY1 - 40},
                lastFive(m_codeStr.empty() ? m_prevCode : m_codeStr));
}

void ChartWindow::prompt(const std::string& english, const std::string& chinese) {
  // The picture is shown first, so the box appears over the current state.
  present();
  chartPrompt(english, chinese);
}

void ChartWindow::present() {
  // The window gets the image's bits, size and row stride, since rows may be wider than width
  // times pixel size.
  const QImage& image = m_state.oPs.space().image();
  m_window->present(
      {image.constBits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())});
}

void ChartWindow::deliverEvents(std::function<void(const kit::PictureEvent&)> handler) {
  m_window->deliverTo(std::move(handler));
}

void XSTM500(const std::string& codeText) {
  common::AppState& app = common::app();
  ChartTables tables;
  // The tables are restored and closed and the code list emptied even when opening fails.
  tables.CHKPREOPEN();
  if (tables.OPENDBF()) {
    tables.OPENNTX();
    kit::PictureDisplay* display = kit::pictureDisplay();
    if (display != nullptr) {
      ChartWindow window(app.p500CodeAry, app.p500CodePos);
      window.run(*display, codeText, &tables);
      storeChartSettings(window.state());
    }
  }
  // Runs after the window has closed and its settings were stored.
  tables.RESPREOPEN();
  tables.CLOSEDBF();
  app.p500CodeAry.clear();
  app.p500CodePos = 0;
}

namespace {

// A chart beside the others: its own work areas, tables and window, fed by the program's event
// loop.
struct MultiChart {
  // Made current around every call into this chart's tables and window, so charts do not share
  // work areas.
  xbase::Workspace workspace;
  ChartTables tables;
  std::unique_ptr<ChartWindow> window;
};

std::vector<std::unique_ptr<MultiChart>>& multiCharts() {
  // The list owns the charts and keeps them alive while their windows deliver events.
  static std::vector<std::unique_ptr<MultiChart>> charts;
  return charts;
}

void emptyCodeList() {
  common::app().p500CodeAry.clear();
  common::app().p500CodePos = 0;
}

// Ends the chart `chart` and forgets it: settings stored, its tables closed, the list emptied.
void endMultiChart(MultiChart* chart) {
  {
    // Settings and table closing run in the chart's own workspace, before the chart is erased.
    xbase::WorkspaceScope scope(chart->workspace);
    storeChartSettings(chart->window->state());
    chart->window->close();
    chart->tables.RESPREOPEN();
    chart->tables.CLOSEDBF();
  }
  emptyCodeList();
  std::vector<std::unique_ptr<MultiChart>>& charts = multiCharts();
  // Erasing destroys the chart, including the window whose handler is running, so nothing may use
  // it afterwards.
  std::erase_if(charts, [chart](const auto& c) { return c.get() == chart; });
}

}  // namespace

void XSTM550() {
  kit::PictureDisplay* display = kit::pictureDisplay();
  if (display == nullptr) {
    return;
  }
  auto chart = std::make_unique<MultiChart>();
  MultiChart* raw = chart.get();
  {
    xbase::WorkspaceScope scope(raw->workspace);
    raw->tables.CHKPREOPEN();
    // A failed open still restores and closes the tables and empties the list, and no chart is
    // kept.
    if (!raw->tables.OPENDBF()) {
      raw->tables.RESPREOPEN();
      raw->tables.CLOSEDBF();
      emptyCodeList();
      return;
    }
    raw->tables.OPENNTX();
    common::AppState& app = common::app();
    raw->window = std::make_unique<ChartWindow>(app.p500CodeAry, app.p500CodePos);
    raw->window->open(*display, {}, &raw->tables, true);
  }
  // The chart is listed before any event can arrive, so endMultiChart finds it.
  multiCharts().push_back(std::move(chart));
  // Each event is handled in the chart's workspace; a closed chart is ended outside that scope,
  // once the scope has been left.
  raw->window->deliverEvents([raw](const kit::PictureEvent& event) {
    bool open = false;
    {
      xbase::WorkspaceScope scope(raw->workspace);
      open = raw->window->handleEvent(event);
    }
    if (!open) {
      endMultiChart(raw);
    }
  });
}

std::vector<ChartWindow*> openMultiCharts() {
  std::vector<ChartWindow*> out;
  // The pointers stay valid only while their charts remain listed.
  for (const auto& chart : multiCharts()) {
    out.push_back(chart->window.get());
  }
  return out;
}

void installChartWindow() {
  // The hook and both screens run charts through XSTM500 and XSTM550.
  common::chartWindowHook() = [](const std::string& code) { XSTM500(code); };
  kit::ScreenRegistry::global().add("STM500", [] { XSTM500(); });
  kit::ScreenRegistry::global().add("STM550", [] { XSTM550(); });
}

}  // namespace chart
