#pragma once

#include <string>

namespace scans::movers {

// The viewers of a way's or action's last result: its table is copied over the display table
// (copyResultTable: PRN602A..D over PRN602, PRN604A..D over PRN604, with the display table's
// index built for the copy), then the report or browser opens on it. When either table is held
// elsewhere, or the copy fails, nothing opens. True when the viewer ran.
//
// XSTM605: way 1..4 of Top Something, then the report STM602R.
bool XSTM605(int nWay);
// XSTM606: way 1..4 of Top Something, then the browser STM606B.
bool XSTM606(int nWay);
// XSTM607: action "R", "D", "H" or "N" of Slow Movement, then the browser STM608.
bool XSTM607(const std::string& cAction);

}  // namespace scans::movers
