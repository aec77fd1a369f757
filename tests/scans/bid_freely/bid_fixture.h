/*
 * Gives the Bid Freely tests a scan folder set up for PRN623, with the shipped texts and two
 * trading days. It also has a helper that writes one DLYSUMY row for a stock and day. SetUp must
 * call the base SetUp before it registers the tables, seeds the texts and adds the days.
 */
#pragma once

#include <string>

#include "scans/bid_freely/bid_screens.h"
#include "scans/bid_freely/bid_tables.h"
#include "scans/scan_fixture.h"

namespace scans::bid_freely {

// The scan folder with PRN623, and daily rows with their closing quotes.
class BidFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({bid_freely::registerTables}, {"PRN623"});
    seedShippedTexts(testing_support::programTexts());
    addTradingDays({day("14/01/2019"), day("15/01/2019")});
  }

  // Writes one DLYSUMY row keyed by the encoded code in StCode2. DlyClo is always 0.6 and ShaTrade
  // always 1000, so rows differ only in bid, ask and IsSuspend, which is stored as "Y" or "N".
  void quote(double code, const char* ddmmyyyy, double bid, double ask, bool suspended = false) {
    append("DLYSUMY", {{"StCode2", common::STENCODE(code)},
                       {"TxDate", day(ddmmyyyy)},
                       {"DlyClo", 0.6},
                       {"BidClo", bid},
                       {"AskClo", ask},
                       {"ShaTrade", 1000},
                       {"IsSuspend", suspended ? "Y" : "N"}});
  }
};

}  // namespace scans::bid_freely
