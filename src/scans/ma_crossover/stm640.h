#pragma once

namespace scans::ma_crossover {

// MA Crossover: for every stock of a type whose end-date close lies in the price range (and,
// with Skip Suspend, whose end-date row is no suspended day), the trading days of the period on
// which the numerator (the close, or one average) lies within the tolerance band around every
// ticked average, into PRN640 with a header row; rows are tagged 1 and 2 alternating from
// stock to stock. The band and the price range are kept in STPARAM for the next run. Always
// attended: the form STM640F, then the browser STM640B. True when the run completed.
bool XSTM640();

}  // namespace scans::ma_crossover
