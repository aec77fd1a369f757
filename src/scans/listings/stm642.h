#pragma once

namespace scans::listings {

// Board Meeting: the stocks whose interim announcement date (STMAST IntAnnDate) lies in a window
// of days (90 days either side of today by default, both ends inclusive), into PRN642, in the
// stock master's record order with the name of the run's language. Always attended: the run asks
// in STM642F and, when confirmed, ends in the browser STM642B. True when the run went to its
// end.
bool XSTM642();

}  // namespace scans::listings
