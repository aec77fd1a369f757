#pragma once

namespace scans::listings {

// New Stock: the stocks whose current name is in use since the new stock date (90 days before
// today by default) or later, of a stock type ("SEC" by default; blank: every type), each with
// its latest former name, into PRN614; optionally only those without a former name. Attended
// the run asks in STM615F and ends in the browser STM614; unattended it takes the defaults. True
// when the run went to its end.
bool XSTM615(bool lAuto);

}  // namespace scans::listings
