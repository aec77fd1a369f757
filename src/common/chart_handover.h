#pragma once

#include <functional>
#include <string>

namespace common {

// The chart window's entry (XSTM500) as the chart subsystem installs it: opens the chart on a
// code text and returns when the chart closes, having emptied p500CodeAry and set p500CodePos to
// 0. Empty until a chart is installed.
std::function<void(const std::string& code)>& chartWindowHook();

// STM500CHART: the hand-over from a result browse to the single-stock chart. `code` is the
// current row's code text, `alias` the browsed table's work area in the active workspace.
//
// Fills p500CodeAry with the code text of every row that the browse running on the alias
// shows, in its order (its key range, filter and break condition; deleted rows are hidden), or,
// when no browse on the alias runs, of every row of the alias in its current order; and sets
// p500CodePos to the count of the last row whose code text equals `code` exactly; when no row
// matches it stays the current row's record number. The code text of a row is its numeric
// StCode as str() of the field's width and decimals, right-aligned with leading blanks (a
// character StCode as it stands). The alias is left on the record it was on. Then the chart
// opens with `code`. Without a work area under `alias` the list stays empty and the position 0.
void STM500CHART(const std::string& code, const std::string& alias);

}  // namespace common
