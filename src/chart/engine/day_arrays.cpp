/*
 * Turns a stock's day rows, read newest first, into the chart's bars, warm-up rows and index rows,
 * then computes the indicator lines. Reader sends each day, or each closed week or month, to
 * xDlyAry and xHsiAry while fewer than xScrRecMax rows have been emitted, and to xDlyExtent after
 * that. A weekly or monthly chart gathers days in one open Bucket, which is emitted and reset each
 * time it closes. finishDayArrays must follow readDayRows: its repair and indicator calls need the
 * rows still newest first, and it is the only step that turns bars and index rows oldest first.
 */
#include "chart/engine/day_arrays.h"

#include <algorithm>

namespace chart {
namespace {

constexpr int kProgressSteps = 7;
constexpr size_t kProgressWidth = 14;
// Starting extremes that any real high or low replaces through max and min; they reach no row,
// because a bucket without trading days copies no prices.
constexpr double kNoHigh = -88.0;
constexpr double kNoLow = 99999999999.0;

// The open week or month of a weekly or monthly chart.
struct Bucket {
  xbase::Date date;
  double high = kNoHigh;
  double low = kNoLow;
  double closeSum = 0;
  double preCloSum = 0;
  double sharesSum = 0;
  double pointsSum = 0;
  double turnoverSum = 0;
  int allDays = 0;
  int tradingDays = 0;
  // For year Y, month 3 gives 12Y + 3, so any change of month or year changes the tag.
  int monthTag = 0;  // year x 12 + month of its rows; 0 when empty
};

class Reader {
 public:
  Reader(ChartState& state, int warmUp, const DayLookups& lookups)
      : m_state(state), m_lookups(lookups), m_total(state.xScrRecMax + warmUp) {}

  void run(const std::function<bool(DaySourceRow&)>& next) {
    DaySourceRow row;
    // On a weekly or monthly chart m_count counts closed buckets, so the loop reads as many days
    // as it takes to close m_total of them.
    while (m_count < m_total && next(row)) {
      showProgress(row.date);
      if (m_state.xChartType == "W" || m_state.xChartType == "M") {
        addToBucket(row);
      } else {
        addDay(row);
      }
    }
  }

 private:
  // Rows arrive newest first, so the first xScrRecMax emitted rows become bars and every later one
  // becomes warm-up history.
  bool visible() const { return m_count < m_state.xScrRecMax; }
  bool stockVolume() const { return m_state.xToggleVol == "STK"; }

  void showProgress(xbase::Date date) {
    if (date.dayOfWeek() != 2 || !m_lookups.progress) {
      return;
    }
    // Cycles 1 to 7 and then back to 1, so the text grows by one " >" each Monday until it wraps.
    m_step = m_step >= kProgressSteps ? 1 : m_step + 1;
    m_lookups.progress(progressText(m_step));
  }

  // A missing lookup counts as 0, as for a day without a market row.
  double points(xbase::Date d) const { return m_lookups.hsiPoints ? m_lookups.hsiPoints(d) : 0; }
  double turnover(xbase::Date d) const {
    return m_lookups.hsiTurnover ? m_lookups.hsiTurnover(d) : 0;
  }

  void addDay(const DaySourceRow& row) {
    if (visible()) {
      m_state.xHsiAry.push_back({row.date, points(row.date)});
      DlyAryRow bar;
      bar.date = row.date;
      bar.high = row.high;
      bar.low = row.low;
      bar.close = row.close;
      if (row.suspended) {
        bar.volume = kSuspendedVolume;
      } else {
        // The volume toggle picks the stock's own shares ("STK") or the market turnover of that
        // day for any other value.
        bar.volume = stockVolume() ? row.shares : turnover(row.date);
      }
      bar.news = m_lookups.news && m_lookups.news(row.date);
      bar.preClo = row.preClo;
      bar.tradeMark = m_lookups.tradeMark ? m_lookups.tradeMark(row.date) : ' ';
      m_state.xDlyAry.push_back(bar);
    } else {
      // Warm-up rows get no index row, so xHsiAry only ever matches the bars.
      DlyExtentRow warm;
      warm.date = row.date;
      warm.high = row.high;
      warm.low = row.low;
      warm.close = row.close;
      warm.shares = row.shares;
      m_state.xDlyExtent.push_back(warm);
    }
    ++m_count;
  }

  void addToBucket(const DaySourceRow& row) {
    bool monthly = m_state.xChartType == "M";
    int tag = row.date.year() * 12 + row.date.month();
    // Rows run newest first, so a new month tag means an older month has begun; the bucket is
    // closed before this row joins, leaving the row in the next bucket.
    if (monthly && m_bucket.allDays > 0 && tag != m_bucket.monthTag) {
      closeBucket();
    }
    Bucket& b = m_bucket;
    ++b.allDays;
    // Index points and turnover add up for every day, suspended or not, and are later divided by
    // allDays.
    b.pointsSum += points(row.date);
    if (!stockVolume()) {
      b.turnoverSum += turnover(row.date);
    }
    if (!row.suspended) {
      b.high = std::max(b.high, row.high);
      b.low = std::min(b.low, row.low);
      b.closeSum += row.close;
      b.preCloSum += row.preClo;
      b.sharesSum += row.shares;
      ++b.tradingDays;
    }
    // Overwritten on each row, so the bucket ends with the date of its oldest row.
    b.date = row.date;
    b.monthTag = tag;
    // A Monday is the oldest weekday of a week read newest first, so the week closes only after
    // the Monday row has been added.
    if (!monthly && row.date.dayOfWeek() == 2) {
      closeBucket();
    }
  }

  void closeBucket() {
    const Bucket& b = m_bucket;
    bool trading = b.tradingDays > 0;
    // The divisor 1 only avoids dividing by zero; without trading days no price average is used.
    double days = trading ? b.tradingDays : 1;
    if (visible()) {
      DlyAryRow bar;
      bar.date = b.date;
      if (trading) {
        bar.high = b.high;
        bar.low = b.low;
        bar.close = b.closeSum / days;
        bar.preClo = b.preCloSum / days;
      }
      if (!trading) {
        bar.volume = kSuspendedVolume;
      } else {
        // Shares are averaged over trading days, turnover over all days: 5 days with 1 suspended,
        // shares 4000 and turnover 500 give 1000 and 100.
        bar.volume = stockVolume() ? b.sharesSum / days : b.turnoverSum / b.allDays;
      }
      m_state.xDlyAry.push_back(bar);
      m_state.xHsiAry.push_back({b.date, b.pointsSum / b.allDays});
    } else {
      DlyExtentRow warm;
      warm.date = b.date;
      if (trading) {
        warm.high = b.high;
        warm.low = b.low;
        warm.close = b.closeSum / days;
        warm.shares = b.sharesSum / days;
      }
      m_state.xDlyExtent.push_back(warm);
    }
    // The reset brings allDays back to 0, which the month check needs to tell an empty bucket from
    // an open one.
    m_bucket = Bucket();
    ++m_count;
  }

  ChartState& m_state;
  const DayLookups& m_lookups;
  int m_total;
  int m_count = 0;
  int m_step = 0;
  Bucket m_bucket;
};

template <typename Row>
void sortOldestFirst(std::vector<Row>& rows) {
  // Stable ascending sort by date, which reverses a newest-first list.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.date < b.date; });
}

// The RSI or MACD lines of one panel.
void panelLines(ChartState& s, const std::string& type, bool on2, bool on3, int p1, int p2, int p3,
                IndicatorLine& rsi2, IndicatorLine& rsi3, MacdLines& macd,
                const std::function<void()>& macdError) {
  if (type == "RSI") {
    if (on2) {
      CALCRSILINE(s.xDlyAry, s.xDlyExtent, rsi2, p2, s.xScrRecMax);
    }
    if (on3) {
      CALCRSILINE(s.xDlyAry, s.xDlyExtent, rsi3, p3, s.xScrRecMax);
    }
  } else if (type == "MACD" && on3) {
    // With bad periods CALCMACDRTN is not called, so `macd` keeps whatever it already held.
    if (!macdPeriodsValid(p1, p2, p3)) {
      if (macdError) {
        macdError();
      }
      return;
    }
    CALCMACDRTN(s.xDlyAry, s.xDlyExtent, macd, p1, p2, p3);
  }
}

}  // namespace

// Step 3 gives " > > >" (6 characters) padded with blanks to 14; step 7 fills all 14; a step of 0
// or less gives 14 blanks.
std::string progressText(int step) {
  std::string text;
  for (int i = 0; i < step; ++i) {
    text += " >";
  }
  text.resize(std::max(kProgressWidth, text.size()), ' ');
  return text;
}

int warmUpRows(const ChartState& state) {
  return warmUpCount(state.xTaTypeA, state.xTaTypeB, state.switches(), state.periods());
}

void readDayRows(ChartState& state, int warmUp, const std::function<bool(DaySourceRow&)>& next,
                 const DayLookups& lookups) {
  Reader reader(state, warmUp, lookups);
  reader.run(next);
}

void finishDayArrays(ChartState& s, const std::function<void()>& macdError) {
  // Zero closes are repaired first so that they do not drag the averages and EMAs down.
  FILLDLYARY500(s.xDlyAry);
  FILLDLYARY500(s.xDlyExtent);
  // Without bars no line is recomputed and each keeps its previous contents.
  if (!s.xDlyAry.empty()) {
    if (s.xL1MaAvgOn) {
      CALCMALINE(s.xDlyAry, s.xDlyExtent, s.xL1MaAry, s.xMa1Val, s.xScrRecMax);
    }
    if (s.xL2MaAvgOn) {
      CALCMALINE(s.xDlyAry, s.xDlyExtent, s.xL2MaAry, s.xMa2Val, s.xScrRecMax);
    }
    if (s.xL3MaAvgOn) {
      CALCMALINE(s.xDlyAry, s.xDlyExtent, s.xL3MaAry, s.xMa3Val, s.xScrRecMax);
    }
    panelLines(s, s.xTaTypeA, s.xL2TaAvgOnA, s.xL3TaAvgOnA, s.xTa1ValA, s.xTa2ValA, s.xTa3ValA,
               s.xL2RsiAryA, s.xL3RsiAryA, s.xMacdA, macdError);
    if (s.xTwoTaChart) {
      panelLines(s, s.xTaTypeB, s.xL2TaAvgOnB, s.xL3TaAvgOnB, s.xTa1ValB, s.xTa2ValB, s.xTa3ValB,
                 s.xL2RsiAryB, s.xL3RsiAryB, s.xMacdB, macdError);
    }
  }
  // Sorting comes last because every indicator call above reads its rows newest first; xDlyExtent
  // stays newest first.
  sortOldestFirst(s.xDlyAry);
  sortOldestFirst(s.xHsiAry);
}

}  // namespace chart
