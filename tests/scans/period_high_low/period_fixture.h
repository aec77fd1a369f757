#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "scans/period_high_low/period_screens.h"
#include "scans/period_high_low/period_tables.h"
#include "scans/scan_fixture.h"

namespace scans::period_high_low {

// The scan folder with PRN630, and daily rows that may be suspended.
class PeriodFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({period_high_low::registerTables}, {"PRN630"});
  }

  void seedTexts() { seedShippedTexts(testing_support::programTexts()); }

  // The bytes of a file of the folder ("" when there is none).
  std::string fileBytes(const std::string& name) {
    std::ifstream in(dir_.file(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void close(double code, const char* ddmmyyyy, double dlyClo, bool suspended = false) {
    append("DLYSUMY", {{"StCode2", common::STENCODE(code)},
                       {"TxDate", day(ddmmyyyy)},
                       {"DlyClo", dlyClo},
                       {"IsSuspend", suspended ? "Y" : "N"}});
  }
};

}  // namespace scans::period_high_low
