/*
 * Builds and resets the state of one chart window. initChartState takes the layout and settings
 * from a ChartSettings record, switches every line off, derives the contrast colours and makes a
 * fresh presentation space. setVideoScale and redefineBgColor redo the scale and colours after the
 * user changes them, and resetStock empties the shown stock's rows before each load. The accessors
 * gather the nine line switches and nine periods into arrays indexed 0 to 2, and tell whether
 * panel A or B draws MACD lines.
 */
#include "chart/engine/chart_state.h"

namespace chart {

LineSwitches ChartState::switches() const {
  LineSwitches s;
  s.ma[0] = xL1MaAvgOn;
  s.ma[1] = xL2MaAvgOn;
  s.ma[2] = xL3MaAvgOn;
  s.taA[0] = xL1TaAvgOnA;
  s.taA[1] = xL2TaAvgOnA;
  s.taA[2] = xL3TaAvgOnA;
  s.taB[0] = xL1TaAvgOnB;
  s.taB[1] = xL2TaAvgOnB;
  s.taB[2] = xL3TaAvgOnB;
  return s;
}

LinePeriods ChartState::periods() const {
  LinePeriods p;
  p.ma[0] = xMa1Val;
  p.ma[1] = xMa2Val;
  p.ma[2] = xMa3Val;
  p.taA[0] = xTa1ValA;
  p.taA[1] = xTa2ValA;
  p.taA[2] = xTa3ValA;
  p.taB[0] = xTa1ValB;
  p.taB[1] = xTa2ValB;
  p.taB[2] = xTa3ValB;
  return p;
}

bool ChartState::macdShownA() const {
  // Only the third switch of the panel decides this, together with the type text and the period
  // check; panel A needs no two-panel flag, unlike panel B below.
  return xTaTypeA == "MACD" && xL3TaAvgOnA && macdPeriodsValid(xTa1ValA, xTa2ValA, xTa3ValA);
}

bool ChartState::macdShownB() const {
  return xTwoTaChart && xTaTypeB == "MACD" && xL3TaAvgOnB &&
         macdPeriodsValid(xTa1ValB, xTa2ValB, xTa3ValB);
}

void initChartState(ChartState& state, gfx::Size desktop, const ChartSettings& settings) {
  // Assigning through the base reference replaces only the ChartLayout part; every other field
  // keeps its value until set below.
  static_cast<ChartLayout&>(state) = computeLayout(desktop, settings);
  state.xFontRatio = settingNumber(settings.chartFont);
  state.xMthCutDay = settingNumber(settings.mthCutDay);
  state.xChartType = settings.chartType;
  state.xChartScale = knownScale(settings.chartScale);
  state.xHasHsiLine = settings.hasHsi;
  state.xBarOrLine = settings.lineType;
  state.xIndLineX = settings.indLnType;
  state.xIndLineY = settings.indLnTypeY;
  state.xHasGrid = settings.chartGrid;
  state.xTaTypeA = "VOL";
  state.xTaTypeB = "MACD";
  state.xBgColor = settings.chartBgCol;
  // Must follow the xBgColor assignment above, so the colours match the stored background.
  redefineBgColor(state, state.xBgColor);
  state.xMa1Val = settings.ma[0];
  state.xMa2Val = settings.ma[1];
  state.xMa3Val = settings.ma[2];
  state.xTa1ValA = settings.taA[0];
  state.xTa2ValA = settings.taA[1];
  state.xTa3ValA = settings.taA[2];
  state.xTa1ValB = settings.taB[0];
  state.xTa2ValB = settings.taB[1];
  state.xTa3ValB = settings.taB[2];
  // The stored periods are kept but all nine lines start hidden, whatever the settings say.
  state.xL1MaAvgOn = state.xL2MaAvgOn = state.xL3MaAvgOn = false;
  state.xL1TaAvgOnA = state.xL2TaAvgOnA = state.xL3TaAvgOnA = false;
  state.xL1TaAvgOnB = state.xL2TaAvgOnB = state.xL3TaAvgOnB = false;
  state.xIsTlTrade = settings.isTlTrade;
  state.xTlTradePath = settings.tlTradePth;
  // Reads xOuterX2 and xOuterY2, so it must come after the layout assignment; the new space is
  // filled with the background colour.
  state.oPs = ChartSurface({state.xOuterX2, state.xOuterY2}, state.xBgColor);
  // Saved pictures of an earlier size or background are dropped so none of them is drawn back onto
  // the new space.
  state.oScrFull = state.oScrGrid = gfx::Bitmap();
}

void setVideoScale(ChartState& state) {
  // The normalised letter is stored back, so later readers never see an unknown scale.
  state.xChartScale = knownScale(state.xChartScale);
  applyVideoScale(state, state.xChartScale);
}

void redefineBgColor(ChartState& state, int background) {
  state.colors = contrastColors(background, color::kWhite);
}

void resetStock(ChartState& state) {
  state.xStName = " ";
  state.xMonLevel = 0;
  state.xDlyAry.clear();
  state.xNewsAry.clear();
  state.xTlTradeAry.clear();
  state.xDlyExtent.clear();
  state.xHsiAry.clear();
}

}  // namespace chart
