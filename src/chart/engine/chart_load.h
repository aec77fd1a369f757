#pragma once

#include <string>

#include "chart/engine/chart_state.h"
#include "platform/xbase/date.h"

namespace chart {

// The life of a chart window around the engine: ChartTables CHKPREOPEN, OPENDBF and OPENNTX;
// readChartSettings and initChartState for the desktop size; setDatesAndTrades, and
// OPENTLTRADEDBF while xIsTlTrade is on; DRAWGRID and PUSHSCRMISC once the window shows;
// loadAndDrawStock for each code typed (the picture is state.oPs, kept whole in oScrFull for
// repaints); the read-outs, month cut lines and printing on the loaded stock; at the end
// storeChartSettings, RESPREOPEN and CLOSEDBF.

// GETCODE: positions DLYSUMY (order DLYSUMY1) on the stock's starting row: its row on xEndDate
// when xIsGoDate is set, else its newest row. Exact seek; false when there is none.
bool GETCODE(const ChartState& state, int code);

// GETDLYARY: loads the stock from DLYSUMY into the day arrays of `state` (bars, warm-up rows,
// index rows from HSINDEX, news flags and own-trade marks from the lists already loaded), has the
// lines switched on computed and puts the bars oldest first. Writes the last-date mark beside the
// code, the progress on the message line and, for MACD periods that break the rule, the MACD
// error. False when the stock has no starting row: nothing is loaded.
bool GETDLYARY(ChartState& state, int code);

// The redraw after a successful load, in the chart's fixed order, outside sync-chart mode: scale
// limits, date axis, bars, price labels, panel A (volume labels, RSI or MACD), panel B, the index
// axis and line, the daily percentages, the name line and the moving-average lines.
void drawLoadedStock(ChartState& state);

// The load and redraw of the key handling for a typed code: the stock's rows are emptied, the
// frame drawn (or drawn back), the stock looked up, its news, own trades and day arrays loaded and
// drawn, the message line cleared, and the finished picture kept as oScrFull. False when the code
// is not found or the stock has no rows to show (the empty frame stays, with "Not Found ! " for
// an unknown code).
bool loadAndDrawStock(ChartState& state, int code);

}  // namespace chart
