#pragma once

namespace scans::movers {

// Top Suspect: the stocks whose shares traded rose most (action "I") or fell most ("D") from the
// previous trade day to a trade day, N of them (20 by default) by the ratio of the change, into
// PRN610. A trade day is a day on which stock 5 has a daily row. Over several back days (increase
// only) the ranking is repeated for consecutive trade days going back, and the stocks are then
// ranked by the number of back days in which they made the list. Attended the run asks in
// STM610F and afterwards opens the browser STM612. True when the run completed.
bool XSTM610(bool lAuto);

}  // namespace scans::movers
