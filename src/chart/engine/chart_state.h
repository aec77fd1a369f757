#pragma once

#include <string>
#include <vector>

#include "chart/engine/chart_layout.h"
#include "chart/engine/chart_surface.h"
#include "chart/engine/indicators.h"
#include "platform/gfx/bitmap.h"
#include "platform/xbase/date.h"

namespace chart {

// The market index of a bar (HsiAryRow).
struct HsiAryRow {
  xbase::Date date;
  double points = 0;
};

// A news item of the stock on screen (NewsAryRow).
struct NewsAryRow {
  int code = 0;
  xbase::Date from;
  xbase::Date to;
  std::string newsSeq;
};

// An own trade of the stock on screen (TlTradeAryRow).
struct TlTradeAryRow {
  int code = 0;
  xbase::Date date;
  std::string inOut;
  double price = 0;
  double shares = 0;
  std::string status;
  std::string remarks;  // the eight remarks trimmed, joined by one blank each
};

// A drawn bar (BarAryRow): its values as the read-outs show them and its place on the screen.
struct BarAryRow {
  xbase::Date date;
  std::string high;    // three decimals, blanks removed
  std::string low;     // three decimals, blanks removed
  std::string close;   // three decimals, blanks removed
  std::string volume;  // "999,999,999,999": fifteen characters, not trimmed
  int x = 0;
  int x1 = 0;  // x + 1, the hit point of the bar
  int yHigh = 0;
  int yLow = 0;
};

// The state of one chart window (ChartState). The layout fields come from ChartLayout; every
// routine of the chart engine reads and writes the state of the window it works for.
struct ChartState : ChartLayout {
  // ---- Dates
  xbase::Date xEndDate;
  xbase::Date xLatestDate;
  xbase::Date xPreEndDate;
  bool xIsGoDate = false;

  // ---- Settings
  std::string xChartType = "D";
  std::string xChartScale = "M";
  std::string xHasHsiLine = "N";
  std::string xHasDlyPcn = "N";
  std::string xBarOrLine = "B";
  std::string xIndLineX = "L";
  std::string xIndLineY = "N";
  std::string xHasGrid = "Y";
  int xFontRatio = 0;
  int xMthCutDay = 0;
  int xMa1Val = 10, xMa2Val = 20, xMa3Val = 50;
  int xTa1ValA = 12, xTa2ValA = 26, xTa3ValA = 9;
  int xTa1ValB = 12, xTa2ValB = 26, xTa3ValB = 9;
  int xBgColor = 1;
  bool xL1MaAvgOn = false, xL2MaAvgOn = false, xL3MaAvgOn = false;
  bool xL1TaAvgOnA = false, xL2TaAvgOnA = false, xL3TaAvgOnA = false;
  bool xL1TaAvgOnB = false, xL2TaAvgOnB = false, xL3TaAvgOnB = false;
  std::string xTaTypeA = "VOL";   // "VOL", "MACD" or "RSI"
  std::string xTaTypeB = "MACD";  // "MACD" or "RSI"
  std::string xToggleVol = "STK";
  std::string xNewsSayType = "BOTTOM";
  std::string xPenType = "CO";
  int xMagnifyRatio = 0;
  bool xIsSyncChart = false;
  int xSyncChCt = 1;
  bool xIsTlTrade = false;
  std::string xTlTradePath;

  // ---- Colours that follow the background
  ContrastColors colors;

  // ---- The stock on screen
  std::vector<DlyAryRow> xDlyAry;        // bars, oldest first
  std::vector<DlyExtentRow> xDlyExtent;  // warm-up rows, newest first
  std::vector<BarAryRow> xBarAry;
  std::vector<HsiAryRow> xHsiAry;
  std::vector<NewsAryRow> xNewsAry;
  std::vector<TlTradeAryRow> xTlTradeAry;
  std::string xStName = " ";
  int xMonLevel = 0;

  // ---- The window's own copy of the code list handed over by a result browser (codes as
  // right-aligned texts) and the 1-based place in it of the stock shown (0: no list), which the
  // name line counts; another chart emptying the shared list leaves both be.
  std::vector<std::string> xCodeAry;
  int xCodePos = 0;

  // ---- Indicator lines, oldest first, one row per bar
  IndicatorLine xL1MaAry, xL2MaAry, xL3MaAry;
  IndicatorLine xL2RsiAryA, xL3RsiAryA, xL2RsiAryB, xL3RsiAryB;
  MacdLines xMacdA, xMacdB;

  // ---- Scale limits
  double xQuoteMax = 0, xQuoteMin = 0, xQuoteDiff = 0;
  double xShareMax = 0, xShareMin = 0;
  double xHsiMax = 0, xHsiMin = 0, xHsiDiff = 0;

  // ---- Cursor
  int xOldCursorX = 0;
  int xOldCursorY = 0;

  // ---- Saved pictures
  gfx::Bitmap oScrFull, oScrGrid, oScrDateFmTo, oScrMsgLn, oScrIndLnV, oScrCode, oScrMouse;

  // ---- The presentation space
  ChartSurface oPs{{1, 1}};

  gfx::Font font(FontId id) const { return chartFont(id, xFontRatio); }
  LineSwitches switches() const;
  LinePeriods periods() const;
  // Whether panel A / B shows MACD lines (switch 3 on and the periods valid).
  bool macdShownA() const;
  bool macdShownB() const;
};

// INITVAR and SETVIDEOSCALE: the settings and the layout of a chart on a desktop of `desktop`
// pixels, the combo start values ("VOL", "MACD"), all lines switched off, the contrast colours of
// the background; a presentation space of the drawing area's size filled with the background.
void initChartState(ChartState& state, gfx::Size desktop, const ChartSettings& settings);

// SETVIDEOSCALE after a change of xChartScale (an unknown letter counts as "M").
void setVideoScale(ChartState& state);

// REDEFINEBGCOLOR: the contrast colours for `background` (white is colour 0).
void redefineBgColor(ChartState& state, int background);

// RESETVAR: before each load, the rows and name of the stock shown are emptied.
void resetStock(ChartState& state);

}  // namespace chart
