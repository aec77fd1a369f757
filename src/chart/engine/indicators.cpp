/*
 * Computes the row repair and the moving average, RSI and MACD lines from bars and warm-up rows
 * that are both newest first. Each line joins the two lists into one list of PriceRow, visible
 * rows first. Moving average and RSI go through rowValues, which takes one value per row from the
 * newest, stops at the row count and turns the line oldest first. MACD builds a demand index, runs
 * it through ema (a seed from firstEma, then currentEma) three times, keeps only the visible days
 * and pads the rest with filler rows. warmUpCount gives the history the loader must read so that
 * these windows are full.
 */
#include "chart/engine/indicators.h"

#include <algorithm>
#include <cmath>

#include "common/display_helpers.h"

namespace chart {
namespace {

using common::ROUNDZNQ;

constexpr int kMaDecimals = 3;
constexpr int kRsiDecimals = 2;
constexpr int kMacdDecimals = 6;
constexpr double kFlatRsi = 50.0;

// The joined list of one computation: visible rows, then warm-up rows, newest first.
std::vector<PriceRow> joined(const std::vector<DlyAryRow>& visible,
                             const std::vector<DlyExtentRow>& warmUp) {
  std::vector<PriceRow> rows;
  rows.reserve(visible.size() + warmUp.size());
  for (const DlyAryRow& r : visible) {
    // Each row is sliced to its PriceRow part: date, high, low and close.
    rows.push_back(r);
  }
  for (const DlyExtentRow& r : warmUp) {
    rows.push_back(r);
  }
  return rows;
}

// Rows made newest first, turned oldest first (each row stands for a different day).
void oldestFirst(IndicatorLine& line) {
  std::stable_sort(line.begin(), line.end(),
                   [](const IndicatorRow& a, const IndicatorRow& b) { return a.date < b.date; });
}

template <typename Row>
void fill(std::vector<Row>& rows) {
  // Walks newest to oldest, so a zero close always looks towards older rows for a value.
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (row.close == 0) {
      size_t older = i + 1;
      while (older < rows.size() && rows[older].close == 0) {
        ++older;
      }
      if (older == rows.size()) {
        // Every row from here down has a zero close, so none of them has a close to copy to its
        // high or low either, and stopping loses nothing.
        return;
      }
      row.high = row.low = row.close = rows[older].close;
      continue;
    }
    if (row.high == 0) {
      row.high = row.close;
    }
    if (row.low == 0) {
      row.low = row.close;
    }
  }
}

// DOFIRSTEMA: a list of m - n + 1 rows {empty date, 0} whose oldest row holds the seed, the plain
// average of the n oldest values, on the newest of those days.
IndicatorLine firstEma(const IndicatorLine& list, int n) {
  // With 10 values and n = 3, k is 8: the seed averages list[7..9], the 3 oldest, and takes the
  // date of list[7], the newest of them.
  long k = static_cast<long>(list.size()) - n + 1;
  if (k <= 0) {
    return {};
  }
  IndicatorLine seeded(static_cast<size_t>(k));
  double sum = 0;
  for (size_t i = static_cast<size_t>(k - 1); i < list.size(); ++i) {
    sum += list[i].value;
  }
  seeded.back() = {list[static_cast<size_t>(k - 1)].date, ROUNDZNQ(sum / n, kMacdDecimals)};
  return seeded;
}

// DOCURREMA: fills the seeded list from the seed towards the newest day.
void currentEma(IndicatorLine& seeded, const IndicatorLine& input, int n) {
  // n = 3 gives 0.5; n = 12 gives 2/13, rounded to 0.153846.
  double factor = ROUNDZNQ(2.0 / (n + 1), kMacdDecimals);
  // Index j of the seeded list is index j of the input, since both count from the newest and the
  // seed sits at k - 1; each step builds row j - 1 from row j until the newest row is filled.
  for (size_t i = seeded.size(); i-- > 1;) {
    double previous = seeded[i].value;
    seeded[i - 1] = {input[i - 1].date,
                     ROUNDZNQ((input[i - 1].value - previous) * factor + previous, kMacdDecimals)};
  }
}

IndicatorLine ema(const IndicatorLine& input, int n) {
  IndicatorLine line = firstEma(input, n);
  currentEma(line, input, n);
  return line;
}

}  // namespace

void FILLDLYARY500(std::vector<DlyAryRow>& rows) {
  fill(rows);
}

void FILLDLYARY500(std::vector<DlyExtentRow>& rows) {
  fill(rows);
}

namespace {

// One value per joined row from the newest, `valueAt`(rows, i) for row i, at most `rowCount` rows
// and at least one; the line turned oldest first.
template <typename ValueAt>
void rowValues(const std::vector<DlyAryRow>& visible, const std::vector<DlyExtentRow>& warmUp,
               IndicatorLine& result, int rowCount, ValueAt valueAt) {
  result.clear();
  std::vector<PriceRow> rows = joined(visible, warmUp);
  for (size_t i = 0; i < rows.size(); ++i) {
    result.push_back({rows[i].date, valueAt(rows, i)});
    // Checked after the push, so a row count of 0 or less still yields one row; a row count of 5
    // stops after 5.
    if (static_cast<long>(result.size()) + 1 > rowCount) {
      break;
    }
  }
  oldestFirst(result);
}

}  // namespace

void CALCMALINE(const std::vector<DlyAryRow>& visible, const std::vector<DlyExtentRow>& warmUp,
                IndicatorLine& result, int length, int rowCount) {
  rowValues(visible, warmUp, result, rowCount,
            [length](const std::vector<PriceRow>& rows, size_t i) {
              double sum = 0;
              int count = 0;
              // Near the oldest end fewer than `length` closes exist; with length 3 and two rows
              // left the value is (c[i] + c[i+1]) / 2.
              for (int j = 0; j < length && i + static_cast<size_t>(j) < rows.size(); ++j) {
                sum += rows[i + static_cast<size_t>(j)].close;
                ++count;
              }
              return count == 0 ? 0.0 : ROUNDZNQ(sum / count, kMaDecimals);
            });
}

void CALCRSILINE(const std::vector<DlyAryRow>& visible, const std::vector<DlyExtentRow>& warmUp,
                 IndicatorLine& result, int length, int rowCount) {
  rowValues(visible, warmUp, result, rowCount,
            [length](const std::vector<PriceRow>& rows, size_t i) {
              double up = 0;
              double down = 0;
              int count = 0;
              // Each step compares a row with the next older one, so the oldest row has no change
              // and gets 50.
              for (int j = 0; j < length && i + static_cast<size_t>(j) + 1 < rows.size(); ++j) {
                size_t newer = i + static_cast<size_t>(j);
                double d = rows[newer].close - rows[newer + 1].close;
                if (d > 0) {
                  up += d;
                } else if (d < 0) {
                  down += d;
                }
                ++count;
              }
              if (up == 0 && down == 0) {
                return kFlatRsi;
              }
              down = -down;
              // Both sums are divided by the same count, so the value is gains / (gains + losses):
              // changes +2, -1, 0 give 2 / 3 x 100 = 66.67.
              double averageUp = up / count;
              double averageDown = down / count;
              return ROUNDZNQ(averageUp / (averageUp + averageDown) * 100, kRsiDecimals);
            });
}

bool macdPeriodsValid(int first, int second, int third) {
  // Periods 12, 26, 9 pass; 12, 26, 15 fail.
  return third <= std::min(first, second);
}

void CALCMACDRTN(const std::vector<DlyAryRow>& visible, const std::vector<DlyExtentRow>& warmUp,
                 MacdLines& lines, int first, int second, int third) {
  lines = MacdLines();
  size_t shown = visible.size();
  if (first >= 1 && second >= 1 && third >= 1) {
    std::vector<PriceRow> rows = joined(visible, warmUp);
    IndicatorLine demand;
    demand.reserve(rows.size());
    for (const PriceRow& r : rows) {
      demand.push_back({r.date, ROUNDZNQ((r.high + r.low + 2 * r.close) / 4, kMacdDecimals)});
    }
    IndicatorLine e1 = ema(demand, first);
    IndicatorLine e2 = ema(demand, second);
    IndicatorLine macd;
    // The two EMAs have size - n + 1 rows each, both indexed from the newest day, so row i is the
    // same day in both; with 100 rows and periods 12 and 26 that is 89 and 75, which leaves 75
    // MACD rows, and a signal period of 9 leaves 67 signal rows.
    for (size_t i = 0; i < std::min(e1.size(), e2.size()); ++i) {
      macd.push_back({e1[i].date, e1[i].value - e2[i].value});
    }
    IndicatorLine signal = ema(macd, third);
    // Values on warm-up days are computed but dropped; only the newest `shown` days are kept.
    for (size_t i = 0; i < signal.size() && i < shown; ++i) {
      double d = macd[i].value - signal[i].value;
      // Only a difference that rounds to 0 is replaced; any other difference stays unrounded.
      if (ROUNDZNQ(d, kMacdDecimals) == 0) {
        d = 0;
      }
      lines.signal.push_back(signal[i]);
      lines.macd.push_back(macd[i]);
      lines.osc.push_back({macd[i].date, d});
      // The limits move only on days that carry a value, so with no such day max stays below min.
      lines.max = std::max({lines.max, signal[i].value, macd[i].value});
      lines.min = std::min({lines.min, signal[i].value, macd[i].value});
      lines.oscMax = std::max(lines.oscMax, d);
      lines.oscMin = std::min(lines.oscMin, d);
    }
  }
  for (IndicatorLine* line : {&lines.signal, &lines.macd, &lines.osc}) {
    // Only pads: the loop above never keeps more than `shown` rows.
    line->resize(shown);  // filler rows {empty date, 0}
    oldestFirst(*line);
  }
}

int warmUpCount(const std::string& taTypeA, const std::string& taTypeB,
                const LineSwitches& switches, const LinePeriods& periods) {
  std::vector<bool> inUse;
  std::vector<double> days;
  // The nine switches and periods are passed flat: moving averages, then panel A, then panel B.
  for (int i = 0; i < 3; ++i) {
    inUse.push_back(switches.ma[i]);
    days.push_back(periods.ma[i]);
  }
  for (int i = 0; i < 3; ++i) {
    inUse.push_back(switches.taA[i]);
    days.push_back(periods.taA[i]);
  }
  for (int i = 0; i < 3; ++i) {
    inUse.push_back(switches.taB[i]);
    days.push_back(periods.taB[i]);
  }
  int count = static_cast<int>(common::FINDMAXINARY(taTypeA, taTypeB, inUse, days));
  // A MACD panel's signal needs the longer EMA period plus the signal period of history.
  if (taTypeA == "MACD") {
    // Periods 12, 26, 9 ask for at least 35 rows.
    count = std::max(count, std::max(periods.taA[0], periods.taA[1]) + periods.taA[2]);
  }
  if (taTypeB == "MACD") {
    count = std::max(count, std::max(periods.taB[0], periods.taB[1]) + periods.taB[2]);
  }
  // Never negative, whatever the periods.
  return std::max(count, 0);
}

}  // namespace chart
