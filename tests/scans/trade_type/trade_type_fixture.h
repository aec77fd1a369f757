/*
 * Sets up a scan folder holding the deal table DLYDETL and the result tables PRN620 and PRN621,
 * which are registered through trade_type::registerTables. It also lets a test seed the shipped
 * program texts and append deals. A deal is stored with its code passed through STENCODE and a
 * turnover worked out as shares times price.
 */
#pragma once

#include <string>

#include "common/stock_code_scrambler.h"
#include "scans/scan_fixture.h"
#include "scans/trade_type/trade_screens.h"
#include "scans/trade_type/trade_tables.h"

namespace scans::trade_type {

// The scan folder with the deal table and the Trade Type result tables.
class TradeTypeFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({trade_type::registerTables}, {"DLYDETL", "PRN620", "PRN621"});
  }

  void seedTexts() { seedShippedTexts(testing_support::programTexts()); }

  // One DLYDETL row as a test gives it. The type defaults to a blank, which the tests treat as an
  // ordinary deal, and the half-day defaults to "am".
  struct Deal {
    double code;
    xbase::Date date;
    double seq;
    double shares;
    double price;
    std::string type = " ";
    std::string amPm = "am";
  };
  void addDeal(const Deal& d) {
    // TurnOver is not given but derived. For example, 2,000,000 shares at 1.5 store 3,000,000.
    append("DLYDETL", {{"StCode2", common::STENCODE(d.code)},
                       {"TxDate", d.date},
                       {"Seq2", d.seq},
                       {"ShaTrade", d.shares},
                       {"StPrice", d.price},
                       {"TurnOver", d.shares * d.price},
                       {"AmPm", d.amPm},
                       {"TxType", d.type}});
  }
};

}  // namespace scans::trade_type
