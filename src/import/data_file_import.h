#pragma once

#include <functional>
#include <string>
#include <vector>

#include "download/data_files.h"
#include "import/import_tables.h"

namespace import {

// How an import unit tells what went wrong. By hand a refused file is shown for 5 seconds (a
// key ends the wait) and logged, and a missing file gets an error box; in an unattended run
// (switch, batch runner, download of a switch) nothing is shown and nothing waits: every message
// goes to the error log only.
class UnitMessages {
 public:
  explicit UnitMessages(bool unattended) : m_unattended(unattended) {}
  bool unattended() const { return m_unattended; }
  // A refused or damaged file: shown for `seconds` by hand, always logged.
  void refused(const std::string& text, double seconds = 5) const;
  // An error box by hand; logged when unattended.
  void box(const std::string& text) const;

 private:
  bool m_unattended;
};

// What both units share: their tables, opened exclusively with 2 tries, their orders set, then
// closed; and the test that a data file is there.
class ImportUnit {
 public:
  ImportUnit(bool unattended, const std::vector<ImportTable>& tables)
      : m_messages(unattended), m_tables(tables) {}

 protected:
  bool open() { return openTables(m_tables, /*exclusive=*/true, 2); }
  void orders() { m_ordersSet = setOrders(m_tables); }
  void close() {
    closeTables(m_tables);
    m_ordersSet = false;
  }
  // True when `path` is there; otherwise the "Cannot find" message.
  bool present(const std::string& path) const;
  // The end of a file's import once it is judged: a refused file (`why` not empty) shows
  // `refusal` and logs why; otherwise the notes on its rows go to the error log and, unless it is
  // only checked, `write` writes it (a failure shown and logged). True when the file was
  // imported or passed its check.
  bool conclude(const std::string& path, const std::string& refusal, const std::string& why,
                const std::vector<std::string>& notes, bool checkOnly,
                const std::function<xbase::Status()>& write);

  UnitMessages m_messages;
  const std::vector<ImportTable>& m_tables;
  bool m_ordersSet = false;
};

// The summary import unit: brings summary data files (download/data_files.h) into DLYSUMY,
// STMAST with B4NAME, SHORTSL and HSINDEX. OPENDBF300 opens the six tables exclusively,
// OPENNTX300 sets their orders (rebuilding those of DLYNEWS, STMAST and B4NAME), DODLYSUMY300
// imports one file any number of times, CLODBF300 closes what is open.
//
// A file is read and judged whole before anything is written; a refused file changes no table.
// It is refused as damaged when it is missing or its compressed stream is broken, when its record
// count differs from its checksum line (or it has none), when a record is damaged (a field
// missing or no number, a stock record of more fields than its layout's or with a board other
// than SEC, GEM and WAR, a second market record: download/data_files.h), when a record's day is
// not the day of its name (S<yymmdd>.DAT, the year 20yy), when a stock or short-selling code is
// outside 1-99999 or comes twice, or when a name or board holds a control character; the
// reason, naming the record, goes to the error log. Values of a sound record are judged per row,
// each with one error-log line: a stock whose close lies outside its day's low and high is
// written as read; a stock or short-selling row with a negative value or one that does not fit
// its table's field is left out; such a value of the market row is written as 0. A line of no
// known kind and a stock record of the code 0 are passed over, each with one error-log line. The
// rest of the day goes in.
// Writing order: every DLYSUMY row, then new and renamed stocks (current layout only; the name
// replaced goes to B4NAME), then SHORTSL, then the HSINDEX row last, appended whole. Rows are
// found by key and overwritten, so importing a file again changes nothing.
struct SummaryPlan;
struct MarketRow;

class SummaryImport : public ImportUnit {
 public:
  explicit SummaryImport(bool unattended) : ImportUnit(unattended, tables()) {}

  bool OPENDBF300() { return open(); }
  void OPENNTX300() { orders(); }
  // Imports `fileName` of the daily data folder (no folder). True when the file was imported,
  // or in check-only mode passed its check.
  bool DODLYSUMY300(const std::string& fileName, bool checkOnly, bool showProgress);
  void CLODBF300() { close(); }

  // The tables of the unit, in their opening order.
  static const std::vector<ImportTable>& tables();

 private:
  xbase::Status write(const std::string& fileName, const download::SummaryData& data,
                      const SummaryPlan& plan, bool showProgress);
  xbase::Status writeStock(const download::StockRecord& r);
  xbase::Status updateName(const download::StockRecord& r);
  xbase::Status writeShortSell(const download::ShortSellRecord& r);
  xbase::Status writeMarket(const MarketRow& r);
};

// The detail import unit: brings detail data files into DLYDETL. OPENDBF301 opens DLYDETL and
// RESTDAY exclusively, OPENNTX301 sets their orders, DODLYDETL301 imports one file, CLODBF301
// closes them.
//
// A file whose day (D<yymmdd>.DAT, the year 20yy) is a Saturday, a Sunday or a RESTDAY day is
// left out without a word. A file with neither deals nor checksum record is "no data". A file is
// refused, whole, when it is missing or damaged, when it has deals but no checksum record or a
// count that differs from it, when a deal is damaged (cannot be read, shares or price not above 0,
// a turnover other than their product: download/data_files.h), when a deal's day is not the file's
// day, when a deal (stock and sequence) comes twice, or when a deal's code or sequence is out of
// range or its time-of-day mark or trade type is none the file format knows. A deal with a
// negative value or one that does not fit its DLYDETL field is left out with one error-log line;
// a deal of the stock code 0 is passed over with one error-log line; the rest of the day goes in.
// An accepted file's
// deals replace the day's deals of its stocks: rows of the same stock and day that the file no
// longer holds are deleted, the others are found by key and overwritten.
class DetailImport : public ImportUnit {
 public:
  explicit DetailImport(bool unattended) : ImportUnit(unattended, tables()) {}

  bool OPENDBF301() { return open(); }
  void OPENNTX301() { orders(); }
  // Imports `fileName` (no folder). True when the file was imported, passed its check, or was
  // left out as no trading day.
  bool DODLYDETL301(const std::string& fileName, bool checkOnly, bool showProgress);
  void CLODBF301() { close(); }

  static const std::vector<ImportTable>& tables();
  // The trading day of a detail file's name; the empty date when its name holds none.
  static xbase::Date fileDay(const std::string& fileName);
  bool ISTRADEDAY(const std::string& fileName);

 private:
  xbase::Status write(const std::string& fileName,
                      const std::vector<const download::DealRecord*>& deals, bool showProgress);
};

}  // namespace import
