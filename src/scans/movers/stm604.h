#pragma once

#include <string>

namespace scans::movers {

// Slow Movement: the stocks whose newest daily rows (a window of TotPassDy rows ending at the day
// examined) show many rising days (action "R"), falling days ("D"), days without trade ("N"), or
// traded closes all within MovePcn price ticks of their average ("H"), into the action's table
// PRN604A..PRN604D in stock code order. Defaults come from STPARAM for the entry action; attended
// the run asks in STM604F and afterwards shows the result through XSTM607 with the entry action.
// Both price bounds belong to the band. True when the run completed.
bool XSTM604(const std::string& cAction, bool lAuto);

bool XSTM604A(bool lAuto);
bool XSTM604B(bool lAuto);
bool XSTM604C(bool lAuto);
bool XSTM604D(bool lAuto);

// The action's table: "R" PRN604A, "D" PRN604B, "H" PRN604C, "N" PRN604D; "" for another letter.
std::string actionTable(const std::string& action);

}  // namespace scans::movers
