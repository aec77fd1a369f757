#pragma once

namespace scans::listings {

// Closing Price Compare: over the trading days from a From to a To date (the latest trading day
// by default), the stock-days of one stock type (and optionally one stock) on which the closing
// bid stood above the close ("> ", or at or above it ">=") or the closing ask stood below it
// ("< ", or at or below it "<="); suspended days never, days without trades included ("I"),
// excluded ("E") or alone ("O"). A stock counts only when it has a row on the To date itself.
// A compared quote of 0 means no quote and never qualifies. Optionally the day rows are
// collapsed into one row per stock with its count of days, most first. The result goes to
// PRN618 and the browser STM619 shows it. Always attended. True when the run went to its end.
bool XSTM618();

}  // namespace scans::listings
