#pragma once

#include <string>

#include "common/app_state.h"
#include "scans/ma_crossover/crossover_screens.h"
#include "scans/ma_crossover/crossover_tables.h"
#include "scans/ma_crossover/stm624f.h"
#include "scans/scan_fixture.h"

namespace scans::ma_crossover {

// The scan folder with PRN640, and daily rows that may be suspended.
class CrossoverFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({ma_crossover::registerTables}, {"PRN640"});
  }

  void seedTexts() { seedShippedTexts(testing_support::programTexts()); }

  void close(double code, const char* ddmmyyyy, double dlyClo, bool suspended = false) {
    append("DLYSUMY", {{"StCode2", common::STENCODE(code)},
                       {"TxDate", day(ddmmyyyy)},
                       {"DlyClo", dlyClo},
                       {"IsSuspend", suspended ? "Y" : "N"}});
  }
};

// The scan folder with PRN625 and the texts of Crossover Scanning; the entry form's window is
// dropped after each test.
class ScanningFixture : public CrossoverFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({ma_crossover::registerTables}, {"PRN625"});
    seedTexts();
  }
  void TearDown() override {
    STM624F().oWin.reset();
    common::app().pSysLang = "ENG";
    ScanFixture::TearDown();
  }
};

}  // namespace scans::ma_crossover
