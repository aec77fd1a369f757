#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"

namespace scans::movers {

// Top Something: the day's leaders among the stocks of one type whose close lies in a band,
// by raise % (way 1), decline % (way 2), shares traded (way 3) or turnover (way 4), N of them
// (99 by default), into the way's table PRN602A..PRN602D, ranked from Seq 1.
//
// The run opens STMAST, DLYSUMY and HSINDEX shared, locks the whole HSINDEX file (30 tries) and
// opens the way's table exclusively (2 tries each), all held until the run ends; attended it
// asks its parameters in STM602F and afterwards shows the result through XSTM606 with the entry
// way. Given both price bounds it is a band run: afterwards the count of stocks kept is stored in
// the day's HSINDEX row as the band's up or down count, and the row's percentages are computed
// again. A close equal to the lower bound is inside the band, one equal to the upper bound
// outside. The form may change the way of the test, never the table written or the viewer.
// True when the run completed (tables had, parameters confirmed, result written).
bool XSTM602(int nWay, bool lAuto, std::optional<double> nPriceFm = {},
             std::optional<double> nPriceTo = {}, std::optional<int> nTopTot = {},
             const std::string& cTxDate = {});

// The entries of the four ways, for the menu (false) and the batch runner (true).
bool XSTM602A(bool lAuto);
bool XSTM602B(bool lAuto);
bool XSTM602C(bool lAuto);
bool XSTM602D(bool lAuto);

// The five price bands of the market-breadth statistics: from (in) .. to (out).
struct PriceBand {
  double from;
  double to;
};
inline constexpr std::array<PriceBand, 5> kBreadthBands{
    {{0, 0.1}, {0.1, 1}, {1, 10}, {10, 50}, {50, 9999}}};

// The market-breadth step of a band run, on the HSINDEX work area held under its file lock:
// stores `count` as Up0kTot (way 1) or Dn0kTot (way 2) of the band whose bounds equal
// `priceFm`/`priceTo` in the row of `day`, then sets each band's Up0kPcn to its up count over
// its up and down counts x 100 and Dn0kPcn to 100 minus it, and UpAllPcn/DnAllPcn likewise over
// all bands; a band (or the whole day) with no count at all gets 0 and 0. No row for the day:
// nothing is written. Bounds of no band, or a way 3 or 4: the error box "System error, out of
// case stm602 !", no count stored, the percentages still computed again. False when a write was
// refused (told in an error box); the run then counts as not completed.
bool UPDATEHSITABLE(xbase::WorkArea& hsindex, int way, double priceFm, double priceTo, int count,
                    xbase::Date day);

// The way's result table: 1 PRN602A, 2 PRN602B, 3 PRN602C, 4 PRN602D; "" for another way.
std::string wayTable(int way);

// The Top Something description of a run: "Top Raise ", "Top Decline ", "Top Transaction " or
// "Top Turnover " (Chinese by language) followed by N.
std::string topDescription(int way, int topTot);

}  // namespace scans::movers
