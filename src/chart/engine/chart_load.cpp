/*
 * Loads one stock's daily rows from the DLYSUMY work area and draws its chart. loadAndDrawStock
 * resets the stock, draws the frame, then looks up the code. If the code is known, it loads news
 * and own trades, reads the rows through GETDLYARY and calls drawLoadedStock. drawLoadedStock
 * computes the limits first, because every later drawing step maps values by them. It then draws
 * dates, bars, labels, the panels, the index overlay, the percents, the name and the averages. The
 * finished picture is saved as oScrFull in both the found and not-found cases.
 */
#include "chart/engine/chart_load.h"

#include <algorithm>
#include <map>

#include "chart/engine/chart_drawing.h"
#include "chart/engine/chart_tables.h"
#include "chart/engine/day_arrays.h"
#include "common/stock_code_scrambler.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

// Blanks that wipe the message line, and with it the progress texts, after a load.
constexpr size_t kMessageLineBlanks = 60;

// A negative index stands for a field the table lacks; such a field, or a non-numeric value, reads
// as 0.
double numberAt(const xbase::WorkArea& a, int index) {
  if (index < 0) {
    return 0;
  }
  xbase::Value v = a.fieldAt(index);
  return v.isNumber() ? v.number() : 0;
}

// The panel lines of A, then of B when it is shown.
void drawPanel(ChartState& s, const std::string& type, int bottom, int top, bool on2, bool on3,
               const IndicatorLine& rsi2, const IndicatorLine& rsi3, MacdLines& macd,
               bool macdShown, bool macdWrong) {
  if (type == "VOL") {
    SAYYVOLLO(s);
  } else if (type == "RSI") {
    SAYRSISCALE(s, bottom, top);
    if (on2) {
      SAYRSILINE(s, bottom, top, rsi2, color::kPink);
    }
    if (on3) {
      SAYRSILINE(s, bottom, top, rsi3, s.colors.xDkPinkCyan);
    }
  } else if (type == "MACD" && macdShown) {
    SAYMACDYVAL(s, bottom, top, macd.min, macd.max);
    if (!macd.empty()) {
      SAYOSCLINE(s, bottom, top, macd.oscMin, macd.oscMax, macd.min, macd.max, macd.osc);
      SAYMACDLINE(s, bottom, top, macd.min, macd.max, macd.signal, macd.macd);
    }
  } else if (type == "MACD" && macdWrong) {
    sayMacdError(s, bottom, top);
  }
}

}  // namespace

// Seeks the first DLYSUMY row of the code. With a go-date, the end date in descending form is
// appended to the key. The result is false when the area is not open or the key is not found.
bool GETCODE(const ChartState& state, int code) {
  xbase::WorkArea* sumy = xbase::Workspace::active().find("DLYSUMY");
  if (sumy == nullptr) {
    return false;
  }
  std::string key = common::STENCODE(code);
  if (state.xIsGoDate) {
    key += xbase::descendText(state.xEndDate.dtos());
  }
  return sumy->seek(key).ok() && sumy->found();
}

bool GETDLYARY(ChartState& state, int code) {
  int warmUp = warmUpRows(state);
  if (!GETCODE(state, code)) {
    return false;
  }
  // The dereference relies on GETCODE having found the area.
  xbase::WorkArea& sumy = *xbase::Workspace::active().find("DLYSUMY");
  const int stCode2 = sumy.fieldIndex("StCode2");
  const int txDate = sumy.fieldIndex("TxDate");
  const int high = sumy.fieldIndex("DlyHigh");
  const int low = sumy.fieldIndex("DlyLow");
  const int close = sumy.fieldIndex("DlyClo");
  const int shares = sumy.fieldIndex("ShaTrade");
  const int preClo = sumy.fieldIndex("PreClo");
  const int suspend = sumy.fieldIndex("IsSuspend");
  const std::string key = common::STENCODE(code);
  xbase::Value first = sumy.fieldAt(txDate);
  // The row the seek landed on is the first day read.
  CHKLASTDATE(state, first.isDate() ? first.date() : xbase::Date(), state.xEndDate);

  bool started = false;
  // The first call reads the current row without moving. Each later call skips first. Reading
  // stops at the end of the file or at a row of another code.
  auto next = [&](DaySourceRow& row) {
    if (started && !sumy.skip().ok()) {
      return false;
    }
    started = true;
    if (sumy.eof() || sumy.fieldBytes(stCode2) != key) {
      return false;
    }
    xbase::Value d = sumy.fieldAt(txDate);
    row.date = d.isDate() ? d.date() : xbase::Date();
    row.high = numberAt(sumy, high);
    row.low = numberAt(sumy, low);
    row.close = numberAt(sumy, close);
    row.shares = numberAt(sumy, shares);
    row.preClo = numberAt(sumy, preClo);
    row.suspended = suspend >= 0 && sumy.fieldBytes(suspend) == "Y";
    return true;
  };
  DayLookups lookups;
  lookups.hsiPoints = [](xbase::Date d) { return GETHSIVAL(d, HsiKind::kPoint); };
  lookups.hsiTurnover = [](xbase::Date d) { return GETHSIVAL(d, HsiKind::kTurn); };
  lookups.news = [&state](xbase::Date d) { return CHKDLYNEWS(state, d); };
  if (state.xIsTlTrade) {
    lookups.tradeMark = [&state](xbase::Date d) { return GETTLDLYSTATUS(state, d); };
  }
  // The first progress text clears the whole message line; the later ones are no longer than it,
  // so only the start of the line is cleared for them. The seven texts look the same each time
  // they come back (same background, font and colour), so each is written once and its picture
  // put back after that.
  bool lineCleared = false;
  std::map<std::string, gfx::Bitmap> shown;
  // 71 pixels below the bottom panel. The saved width is capped at kMessageStartWidth and kept at
  // 1 pixel or more for narrow layouts.
  const gfx::Point corner{state.xInnerX1, state.xInnerY1 - 71};
  const gfx::Size area{std::min(kMessageStartWidth, std::max(state.xInnerX2 - state.xInnerX1, 1)),
                       27};
  lookups.progress = [&](const std::string& text) {
    auto known = shown.find(text);
    if (known != shown.end()) {
      state.oPs.restore(corner, known->second);
      return;
    }
    if (!lineCleared) {
      SAYMSGLN(state, text);
      lineCleared = true;
    } else {
      sayOnMessageLineStart(state, text);
    }
    shown[text] = state.oPs.save(corner, area);
  };
  readDayRows(state, warmUp, next, lookups);
  // Periods that break the MACD rule compute nothing; the drawing says so in the panel.
  finishDayArrays(state, nullptr);
  // True even when no row was read; the caller checks xDlyAry.
  return true;
}

void drawLoadedStock(ChartState& s) {
  FINDMAXMINPRICE(s);
  if (!s.xDlyAry.empty()) {
    DRAWDATE(s);
  }
  DRAWBAR(s);
  SAYYVOLUP(s);
  drawPanel(s, s.xTaTypeA, s.xInnerY2, s.xInnerY3, s.xL2TaAvgOnA, s.xL3TaAvgOnA, s.xL2RsiAryA,
            s.xL3RsiAryA, s.xMacdA, s.macdShownA(),
            s.xL3TaAvgOnA && !macdPeriodsValid(s.xTa1ValA, s.xTa2ValA, s.xTa3ValA));
  // Panel B is drawn only in the two-panel layout and never as a volume panel.
  if (s.xTwoTaChart && s.xTaTypeB != "VOL") {
    drawPanel(s, s.xTaTypeB, s.xInnerY1, s.xInnerY2, s.xL2TaAvgOnB, s.xL3TaAvgOnB, s.xL2RsiAryB,
              s.xL3RsiAryB, s.xMacdB, s.macdShownB(),
              s.xL3TaAvgOnB && !macdPeriodsValid(s.xTa1ValB, s.xTa2ValB, s.xTa3ValB));
  }
  if (s.xHasHsiLine == "Y") {
    SAYHSITURNOVER(s);
    DRAWHSIVOLBAR(s);
  }
  // The percent digits sit under the price panel only when panel A shows volume.
  if (s.xHasDlyPcn == "Y" && s.xTaTypeA == "VOL") {
    SAYDLYPCN(s);
  }
  SAYSTKNAME(s);
  const IndicatorLine* lines[3] = {&s.xL1MaAry, &s.xL2MaAry, &s.xL3MaAry};
  const bool on[3] = {s.xL1MaAvgOn, s.xL2MaAvgOn, s.xL3MaAvgOn};
  for (int i = 0; i < 3; ++i) {
    if (on[i]) {
      SAYMALINE(s, *lines[i], kMaColors[i]);
    }
  }
}

bool loadAndDrawStock(ChartState& s, int code) {
  resetStock(s);
  DRAWGRID(s);
  bool shown = false;
  if (CODEFIND(s, code)) {
    GETNEWSARY(s, code);
    if (s.xIsTlTrade) {
      GETTLTRADE(s, code);
    }
    if (GETDLYARY(s, code)) {
      drawLoadedStock(s);
      shown = !s.xDlyAry.empty();
    }
    // Clearing comes after the drawing, so the progress texts are gone from the saved picture.
    SAYMSGLN(s, std::string(kMessageLineBlanks, ' '));
  } else {
    sayNotFound(s);
  }
  // Saved for not-found codes too, so the "Not Found ! " text is part of oScrFull.
  s.oScrFull = s.oPs.save({0, 0}, {s.xOuterX2, s.xOuterY2});
  // True only when rows were loaded and drawn.
  return shown;
}

}  // namespace chart
