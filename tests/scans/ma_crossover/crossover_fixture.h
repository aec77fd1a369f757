#pragma once

#include <string>

#include "scans/ma_crossover/crossover_screens.h"
#include "scans/ma_crossover/crossover_tables.h"
#include "scans/scan_fixture.h"

namespace scans::ma_crossover {

// The scan folder with PRN640, and daily rows that may be suspended.
class CrossoverFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({ma_crossover::registerTables}, {"PRN640"});
  }

  void seedTexts() {
    texts::KeyedTextRegistry shipped;
    ASSERT_TRUE(ma_crossover::registerKeyedTexts(shipped).ok());
    seedShippedTexts(shipped);
  }

  void close(double code, const char* ddmmyyyy, double dlyClo, bool suspended = false) {
    append("DLYSUMY", {{"StCode2", common::STENCODE(code)},
                       {"TxDate", day(ddmmyyyy)},
                       {"DlyClo", dlyClo},
                       {"IsSuspend", suspended ? "Y" : "N"}});
  }
};

}  // namespace scans::ma_crossover
