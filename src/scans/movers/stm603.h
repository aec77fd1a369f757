#pragma once

#include <string>

namespace scans::movers {

// The market-breadth run of one direction (nWay 1 up, 2 down) and one price band (nBand 1..5 of
// kBreadthBands) over the newest cDays trading days of HSINDEX (the number at the start of the
// text; none counts as 0): a band run of Top Something (N 9999) for each of those days, oldest
// first, which stores the band's count and the day's percentages. With fewer trading days than
// asked the error box "Stm603 Only has <n> in HSI table, cannot continue !" and nothing runs;
// a band outside 1..5 gives "System error, out of case in stm603 !" and nothing runs. True when
// every day's run completed.
bool XSTM603(const std::string& cDays, int nWay, int nBand);

}  // namespace scans::movers
