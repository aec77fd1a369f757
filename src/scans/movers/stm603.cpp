/*
 * Runs the market-breadth statistics for one direction and price band over several days. It reads
 * the first cDays trading dates from HSINDEX, checks the day count and band, sorts the dates and
 * runs a band run of Top Something for each day. The table set is closed at the end of its block,
 * before the runs open HSINDEX again.
 */
#include "scans/movers/stm603.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/kit/kit_calls.h"
#include "scans/common/scan_tables.h"
#include "scans/movers/stm602.h"

namespace scans::movers {
namespace {

constexpr int kBandTop = 9999;

// The number at the start of a text (blanks before it allowed); 0 when there is none.
int leadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  int n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    // "  12 days" gives 12. Digits stop being added once the value passes 1000000, which keeps n
    // from overflowing.
    n = n * 10 + (text[i] - '0');
    if (n > 1000000) {
      break;
    }
  }
  return n;
}

}  // namespace

bool XSTM603(const std::string& cDays, int nWay, int nBand) {
  const int nDays = leadingNumber(cDays);
  std::vector<xbase::Date> xBackDateAry;
  {
    ScanTables tables;
    // HSINDEX is opened for reading in HSINDEX1 order. The loop stops after nDays rows.
    if (tables.open("HSINDEX", false, {"HSINDEX1"})) {
      xbase::WorkArea& hsindex = tables["HSINDEX"];
      for (xbase::Status s = hsindex.goTop(); s.ok() && !hsindex.eof(); s = hsindex.skip()) {
        auto day = hsindex.field("TxDate");
        // A field that cannot be read, or is not a date, adds a blank date.
        xBackDateAry.push_back(day.ok() && day->isDate() ? day->date() : xbase::Date());
        if (static_cast<int>(xBackDateAry.size()) == nDays) {
          break;
        }
      }
    }
  }
  // A day count of 0 collects nothing and returns false with no message.
  if (xBackDateAry.empty()) {
    return false;
  }
  if (static_cast<int>(xBackDateAry.size()) != nDays) {
    kit::DBMSGERR("Stm603 Only has " + std::to_string(xBackDateAry.size()) +
                  " in HSI table, cannot continue !");
    return false;
  }
  if (nBand < 1 || nBand > static_cast<int>(kBreadthBands.size())) {
    kit::DBMSGERR("System error, out of case in stm603 !");
    return false;
  }
  // Sorted ascending, so the oldest day runs first.
  std::sort(xBackDateAry.begin(), xBackDateAry.end());
  const PriceBand band = kBreadthBands[static_cast<size_t>(nBand - 1)];
  bool all = true;
  for (xbase::Date day : xBackDateAry) {
    // Because all comes second in the &&, every day still runs after one fails.
    all = XSTM602(nWay, true, band.from, band.to, kBandTop, day.dtos()) && all;
  }
  return all;
}

}  // namespace scans::movers
