#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"

namespace scans {

// The count of tries with which a scan opens each of its tables.
inline constexpr int kScanTries = 2;

// The tables of one scan run, opened by bare file name in the current folder (the program's
// folder) in new work areas of the active workspace, under the file name as alias. Whatever was
// opened is closed again when the object ends (or at close()), on every path of the run.
class ScanTables {
 public:
  ScanTables() = default;
  ~ScanTables() { close(); }
  ScanTables(const ScanTables&) = delete;
  ScanTables& operator=(const ScanTables&) = delete;

  // SNETUSE with `tries`, then the index files `orders` in that order, the first controlling.
  // False when the table could not be had (after the retry question) or an index would not
  // open (told in an error box).
  bool open(const std::string& table, bool exclusive, const std::vector<std::string>& orders = {},
            int tries = kScanTries);
  // SFILLOCK on an opened table: the whole file locked until the table is closed.
  bool lockFile(const std::string& table, int tries);
  // The work area of an opened table. REQUIRES: open(table) succeeded.
  xbase::WorkArea& operator[](std::string_view table) const;
  // CLOSEDBF: closes every table this object opened, newest first.
  void close();

 private:
  std::vector<std::string> opened_;
};

// The masters every mover and price scan reads, opened shared in this order: STMAST (orders
// STMAST1, the controlling stock code order, STMAST2 and STMAST3), DLYSUMY (DLYSUMY1) and HSINDEX
// (HSINDEX1). False at the first that cannot be had.
bool openMasters(ScanTables& tables);

// A numeric field of the current record by field number (0 when it is not a number).
double numberAt(const xbase::WorkArea& area, int field);
// The same by field name.
double numberOf(xbase::WorkArea& area, std::string_view field);

// The latest trading day: TxDate of the first HSINDEX row in order HSINDEX1 (the empty date when
// the table has no row). The table is left on that row.
xbase::Date latestTradingDay(xbase::WorkArea& hsindex);

// The key of a stock's daily row in DLYSUMY1 and DLYDETL1: STENCODE(code) followed by
// DESCEND(dtos(day)).
std::string stockDayKey(double stCode, xbase::Date day);

// An exact seek of `key` in the controlling order (no soft seek): true only when a row with the
// whole key exists; the area then stands on it. A seek that fails is told in an error box (the
// first of a run only) and answers false; seekFailed() then tells the run that it did not see
// all of its data, and runScan counts the run as not completed.
bool seekExact(xbase::WorkArea& area, const std::string& key);
// Whether a seek of seekExact failed since clearSeekFailed() (on this thread).
bool seekFailed();
void clearSeekFailed();

// Walks a stock's DLYSUMY rows (order DLYSUMY1) dated `from` to `to`, newest first: a soft seek
// to the stock's newest row on or before `to`, then back while the rows are the stock's and not
// older than `from`. `visit` is called on each row, with the area on it; false from it ends the
// walk. An empty `from` leaves the walk open to the stock's oldest row; nothing is visited when
// `to` is empty or lies before `from`. False when a seek or skip of the walk failed (told in an
// error box).
bool walkStockDays(xbase::WorkArea& dlysumy, const std::string& code2, xbase::Date from,
                   xbase::Date to, const std::function<bool(xbase::Date day)>& visit);

// The stock type filter: an empty (blank) filter lets every type through, any other only the
// type equal to it (blanks at the end do not count).
bool typePasses(std::string_view typeFilter, std::string_view typeCode);

// ZAPPRN: empties the result table held exclusively by the run. False (told in an error box)
// when the engine refused.
bool ZAPPRN(xbase::WorkArea& result);

}  // namespace scans
