#pragma once

#include <string>

namespace scans::top_interval {

// Top Interval: for every stock of a type, the highest and the lowest non-zero close of the
// period (the oldest day of equal closes); way "RAISE" keeps the stocks whose low came before
// the high, with the rise in percent of the low, way "DECLINE" those whose high came before
// the low, with the whole fall in percent of the high; into PRN636, largest first. Attended the
// run asks in STM636F and then opens the browser STM636B; unattended it takes the 361 days
// ending on the latest trading day and copies the table file PRN636 to PRN636A ("RAISE") or
// PRN636B ("DECLINE"). True when the run completed (and its copy was made).
bool XSTM636(const std::string& cInterval, bool lAuto);

// The automatic entries: the rise with its copy PRN636A, the fall with its copy PRN636B.
bool autoSTM636A();
bool autoSTM636B();

}  // namespace scans::top_interval
