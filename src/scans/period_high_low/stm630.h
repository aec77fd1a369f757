#pragma once

#include <string>

namespace scans::period_high_low {

// Period Highest or Lowest: the stocks of a type whose best close in the tree period reaches the
// highest close of the forest period ("H"), whose lowest tree close reaches the forest's lowest
// ("L"), or either ("B", a low replacing a high), into PRN630, one row per stock in code order.
// Attended the run asks in STM630F and afterwards opens the browser STM632. Unattended it takes
// the latest trading day for both periods' ends and, after an "H" or "L" run, copies the
// table file PRN630 to PRN630A or PRN630B. True when the run completed (and its copy was made).
bool XSTM630(bool lAuto, const std::string& cTreeType);

// The automatic entries: the highest run with its copy PRN630A, the lowest run with its copy
// PRN630B, and the run by name alone, which applies both tests and makes no copy.
bool autoSTM630A();
bool autoSTM630B();
bool autoSTM630();

}  // namespace scans::period_high_low
