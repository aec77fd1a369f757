#pragma once

#include <string>
#include <vector>

#include "scans/movers/mover_screens.h"
#include "scans/movers/mover_tables.h"
#include "scans/scan_fixture.h"

namespace scans::movers {

// The scan folder with the mover scans' result tables.
class MoversFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    std::vector<std::string> results = {"PRN602", "PRN604", "PRN610"};
    for (const char* way : {"A", "B", "C", "D"}) {
      results.push_back(std::string("PRN602") + way);
      results.push_back(std::string("PRN604") + way);
    }
    setUpScans({registerTables}, results);
  }

  // STLANG open, holding the screen texts of the mover scans in both languages.
  void seedTexts() { seedShippedTexts(testing_support::programTexts()); }
};

}  // namespace scans::movers
