#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/chart_tables.h"
#include "platform/kit/picture_window.h"

namespace chart {

// One chart window: its own state, its own copy of the handed-over code list and its picture
// window. Stocks are loaded by typed codes; every reload types the code again through the window's
// own queue, so it reaches the key handling in turn and never a box's wait.
class ChartWindow {
 public:
  // `codes` and `codePos` are the window's own copy of the handed-over list (1-based position;
  // 0: no list, Page Up and Down step through the stock master).
  ChartWindow(std::vector<std::string> codes, int codePos);

  // MAINRTN: builds the state for `display`'s desktop, opens the window, types `codeText` (when
  // given) and handles events until Esc or the window's close. The chart's tables are open.
  // The own-trade table is opened through `tables` when the settings switch own trades on.
  void run(kit::PictureDisplay& display, const std::string& codeText, ChartTables* tables = nullptr,
           bool ownThread = false);

  // The chart's texts are taken down in `texts` instead of being drawn (see ChartSurface).
  void takeTextsDown(std::vector<WrittenText>* texts) { m_texts = texts; }

  // The same in steps, for a window fed by the program's event loop: open builds and shows it,
  // handleEvent handles one event (false: the window is to close), close ends the window.
  void open(kit::PictureDisplay& display, const std::string& codeText, ChartTables* tables,
            bool ownThread);
  bool handleEvent(const kit::PictureEvent& event);
  void close();
  // Has the window's events handed to `handler` as they come (see PictureWindow::deliverTo).
  void deliverEvents(std::function<void(const kit::PictureEvent&)> handler);

  ChartState& state() { return m_state; }
  const std::string& prevCode() const { return m_prevCode; }
  const std::string& title() const { return m_title; }
  // The place in the code list that Page Up and Page Down reached.
  int codePos() const { return m_codePos; }

  // INCCHARTTITLE: the next title letter, A to Z and round again, shared by all chart windows.
  static char nextTitleLetter();

 private:
  // One event of the loop; false when the loop ends.
  bool handle(const kit::PictureEvent& event);
  // DOPRESSKEY, under the wait pointer.
  void pressKey(int key);
  void handleKey(int key);
  // The close-price read-out at (x, y); a magnifier it turns off shows 0 in its spin box.
  void closePriceReadout(double x, double y);
  // The action of the control `id` of the panels, given its new value.
  void useControl(const std::string& id, int value);
  void setEnabled(const std::vector<std::pair<std::string, bool>>& states);
  // SAYMONLEVEL: the level button's caption and font for the stock shown.
  void showMonLevel();
  // Types the code on screen again so that a changed setting shows; nothing without a stock.
  void redraw();
  // The trend-line pen: press, drag and release inside the panels; Undo Line.
  bool inPanels(int x, int y) const;
  void penDown(int x, int y);
  void penMove(int x, int y);
  void penUp();
  void undoLine();
  // Sync chart: the next of up to four stocks drawn over the chart on screen in its own colour;
  // SETSYNCCHART.
  void loadSyncStock(int code);
  void setSyncChart(bool on);
  // The Date button: the date form, then the stock on screen loaded up to the day chosen.
  void chooseEndDate();
  // A period button: asks for the line's new period (1 to 999, kept whole).
  void askPeriod(const std::string& id);
  // The magnifier at the mouse position; SETMAGNIFYRATIO and RESETMAGNIFYVALUE.
  void magnify(int x, int y);
  void setMagnifyRatio(int ratio);
  void resetMagnifier();
  // Page Up (step -1) and Page Down (+1) through the code list or the stock master.
  void stepStock(int step);
  // POSTEVENT: types `text` and an Enter into the window's queue. The digits typed so far are
  // dropped first, so that they do not prefix the code.
  void postCode(const std::string& text);
  void showCode();
  void prompt(const std::string& english, const std::string& chinese);
  void present();

  ChartState m_state;
  std::unique_ptr<kit::PictureWindow> m_window;
  // The place in the code list reached by Page Up and Page Down, ahead of the stock shown while
  // the codes they typed wait in the queue; with each code typed so, the place it stands at.
  int m_codePos = 0;
  std::deque<std::pair<std::string, int>> m_codesOnTheWay;
  std::string m_codeStr;
  std::string m_prevCode;
  std::string m_title;
  std::vector<WrittenText>* m_texts = nullptr;

  // The trend-line pen: the line's ends, the picture of the panels at the press, the picture
  // before the first line since the load, and one picture of the panels after each line.
  bool m_mouseDown = false;
  gfx::Point m_pen1;
  gfx::Point m_pen2;
  bool m_penFirstDown = true;
  gfx::Bitmap m_scrTrendLine;
  gfx::Bitmap m_scrBeforeTrendLine;
  std::vector<gfx::Bitmap> m_trendLineStack;

  // The magnifier: the picture it enlarges from and the side its square stands on.
  gfx::Bitmap m_scrMagnify;
  bool m_magnifySaved = false;
  int m_magnifySide = 0;
};

// XSTM500: opens the chart's tables beside the caller's, runs a chart window on `codeText` until
// it closes, stores the chart settings, puts the caller's tables back and empties the shared code
// list. Without a display the tables are put back at once and nothing is shown.
void XSTM500(const std::string& codeText = {});

// XSTM550: one more chart window beside the others and the menu, returning at once: empty, with
// its own tables, state and copy of the code list, titled "Chart " and the next letter. Its
// settings are stored and its tables closed when it closes.
void XSTM550();
// The windows XSTM550 opened that are still open, oldest first.
std::vector<ChartWindow*> openMultiCharts();

// Installs the chart as the program's chart window (the hand-over hook) and registers its menu
// screens "STM500" and "STM550".
void installChartWindow();

}  // namespace chart
