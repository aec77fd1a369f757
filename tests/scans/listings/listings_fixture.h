#pragma once

#include <string>

#include "scans/listings/listing_screens.h"
#include "scans/listings/listing_tables.h"
#include "scans/scan_fixture.h"

namespace scans::listings {

// The scan folder with the former names and the listing scans' result tables.
class ListingsFixture : public testing_support::ScanFixture {
 protected:
  void SetUp() override {
    ScanFixture::SetUp();
    setUpScans({listings::registerTables},
               {"B4NAME", "PRN614", "DLYNEWS", "PRN642", "PRN617", "PRN618"});
  }

  void seedTexts() { seedShippedTexts(testing_support::programTexts()); }

  // A stock whose current name is in use since `start` (empty: unknown).
  void addNamed(double code, const std::string& eng, const std::string& chi, xbase::Date start,
                const std::string& type = "SEC") {
    append("STMAST", {{"StCode", code},
                      {"StEngName", eng},
                      {"StChiName", chi},
                      {"TypeCode", type},
                      {"NameStart", start}});
  }
  void addFormerName(double code, xbase::Date start, const std::string& eng,
                     const std::string& chi) {
    append("B4NAME",
           {{"StCode", code}, {"NameStart", start}, {"StEngName", eng}, {"StChiName", chi}});
  }
};

}  // namespace scans::listings
