#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "download/gzip_member_writer.h"
#include "platform/xbase/date.h"
#include "platform/xbase/status.h"

namespace download {

// The two daily data files that carry one trading day from the report parsing to the import.
//
// Summary data file S<yymmdd>.DAT and detail data file D<yymmdd>.DAT, yymmdd the last six digits
// of the day's yyyymmdd, in the daily data folder. Each is one gzip member (the container of
// common::MYZIP) holding a text of lines ended by CR LF. Every record line is plain ASCII (the
// Chinese name of a stock record excepted: Big5 bytes) scrambled on its own with
// common::DFDECODE under the key pDecodeSeed (common/app_state.h, a fixed value), one character
// for one character.
//
// Summary text, in this order: the stock records of the main board, the short-selling records,
// the market record (only when the day's index is above 0), the stock records of the growth
// board, and last the checksum line "CHECKSUM,nnnnnn" (the number of record lines, six digits,
// not scrambled). Stock record, 127 bytes, commas at 6 15 17 25 33 41 49 57 65 78 91 107 124:
//   code 5,0 | yyyymmdd | suspended "Y"/" " | bid ask high low close preclose 7,3 each |
//   shares 12,0 | turnover 12,0 | English name 15 | Chinese name 16 bytes | board "SEC"/"GEM"/"WAR"
// Short-selling record, 83 bytes: "SHORTSELL" | code 5,0 | yyyymmdd | short shares 12,0 |
//   short turnover 12,0 | shares 12,0 | turnover 12,0 | percent 6,2
// Market record, 69 bytes: "HSIDATA " | yyyymmdd | index 8,2 | previous index 8,2 |
//   turnover 12,0 | shares 12,0 | deals 7,0
// Numbers are right-aligned in their width, rounded to their decimals; texts are padded with
// blanks. A stock record of exactly 136 bytes is the older layout (fields 1 to 11, then the
// market values of the day, no names): the first stock record of a file decides the layout.
//
// Detail text: one deal record per deal, then one checksum record, every line scrambled. Deal
// record, 58 bytes: code 5,0 | yyyymmdd | sequence 4,0 | shares 12,0 | price 7,3 |
// turnover 12,0 | mark "bf"/"am"/"pm"/"af" | type "C" "M" "U" "Y" "D" "P" "X" or "0" (ordinary).
// Checksum record, 61 bytes: "CHECKSUM" | 20060322 | 0 | count 12,0 | 0.000 | 0 | "--" | "0".
// An older checksum record has the code "9997" (four characters) and a day up to 22/03/2006.
// A day without deals gives a detail file with no line at all.
//
// Writers refuse a value wider than its field, a name wider than its column, a day's sequence
// above 9999 and a deal whose shares or price are not above 0, so a record is never shifted and
// never carries what its reader would refuse: such a record is left out of the file (and told
// through a LeftOut callback), the rest of the day is written. A deal's turnover is always
// dealTurnover() of its shares and price.
// Readers refuse a file whose count of record lines differs from its checksum, a summary file
// without a checksum line, a file that is not a complete compressed stream, a text longer than
// kMaxDataText, and a file with a record that is damaged: a field missing, a number field (code
// and sequence: a whole number) holding anything else, a current-layout stock record of more than
// its 14 fields or with a board other than SEC, GEM and WAR, a second market record, a deal whose
// shares or price are not above 0 or whose turnover is not dealTurnover(). The error names the
// first such record. A line the format does not know is another writer's, not damage (the file
// is whole: its compressed stream and its count of lines are checked): a summary line of no known
// kind, a stock record and a deal of the stock code 0 are passed over, each told in `passedOver`,
// and the rest of the file is read.

// The most deals of one stock in a day a detail data file can number (its sequence field).
inline constexpr int kMaxDealsOfStock = 9999;

// The largest text a data file may restore to; a larger one is refused.
inline constexpr size_t kMaxDataText = size_t{512} * 1024 * 1024;

// One stock's quotes of the day.
struct StockRecord {
  int code = 0;
  xbase::Date day;
  bool suspended = false;
  double preClose = 0, bid = 0, ask = 0, high = 0, low = 0, close = 0;
  double shares = 0, turnover = 0;
  std::string engName;  // up to 15 bytes, kept with the blanks the file holds
  std::string chiName;  // Big5, up to 16 bytes
  std::string board;    // "SEC", "GEM" or "WAR"
  // Read from an older-layout file: the market values of the day follow the turnover there.
  std::optional<std::vector<double>> oldMarketValues;
};

// One stock of the day's short-selling list.
struct ShortSellRecord {
  int code = 0;
  xbase::Date day;
  double shortShares = 0, shortTurnover = 0, shares = 0, turnover = 0, percent = 0;
};

// The market row of the day.
struct MarketRecord {
  xbase::Date day;
  double index = 0, previousIndex = 0, turnover = 0, shares = 0, deals = 0;
};

// The content of one summary data file. Stocks of the growth board (board "GEM") are written
// after the market record, the others before the short-selling records, each group in list
// order.
struct SummaryData {
  std::vector<StockRecord> stocks;
  std::vector<ShortSellRecord> shortSells;
  std::optional<MarketRecord> market;  // written only when its index is above 0
  bool oldLayout = false;              // set by the reader
  // Set by the reader: one line for each record line passed over, naming it.
  std::vector<std::string> passedOver;
};

// One deal.
struct DealRecord {
  int code = 0;
  xbase::Date day;
  int sequence = 0;  // 1, 2, 3 ... within the stock and day
  double shares = 0, price = 0, turnover = 0;
  std::string mark;  // "bf", "am", "pm" or "af"
  std::string type;  // one letter, or " " for an ordinary deal (written as "0")
};

// What a detail data file holds. `hasData` is false for a file with neither a deal nor a
// checksum record (the empty file of a day without deals).
struct DetailData {
  std::vector<DealRecord> deals;
  bool hasData = false;
  // One line for each deal record passed over (its stock code 0), naming it.
  std::vector<std::string> passedOver;
};

// The turnover a deal record carries: its shares times its price as the record holds it (three
// decimals), rounded to whole dollars, halves away from zero.
double dealTurnover(double shares, double price);

// "S<yymmdd>.DAT" / "D<yymmdd>.DAT", and "S<yymmdd>.TXT" / "D<yymmdd>.TXT", the temporary
// files a writer fills before they become the data files.
std::string summaryFileName(xbase::Date day);
std::string detailFileName(xbase::Date day);
std::string summaryWorkName(xbase::Date day);
std::string detailWorkName(xbase::Date day);

// The record lines, plain (not scrambled, no line end). An error names the field that does not
// fit.
xbase::Result<std::string> formatStockRecord(const StockRecord& r);
xbase::Result<std::string> formatShortSellRecord(const ShortSellRecord& r);
xbase::Result<std::string> formatMarketRecord(const MarketRecord& r);
xbase::Result<std::string> formatDealRecord(const DealRecord& r);
// Whether the sequence and the numbers of a deal fit their fields, its shares and price are above
// 0 and its turnover is dealTurnover() of them; the error names the field.
xbase::Status dealFits(const DealRecord& r);

// A data file built line by line: record lines are scrambled, joined with CR LF and compressed
// as they come into `workPath` (a temporary file beside the data file); finish() adds the
// checksum, completes the compressed stream and renames it over `dataPath` (replacing a file
// that is there). A writer dropped unfinished, or one that failed, removes its temporary file and
// leaves no data file. The lines are gathered into pieces of about kPieceSize bytes that are
// made, scrambled and compressed on worker threads (GzipMemberWriter) while the next lines come;
// so a deal that does not fit its record may be reported by a later call (addLine(), addDeal(),
// settle() or finish()), always the first such deal and always before the data file is there.
class DataFileWriter {
 public:
  enum class Kind { kSummary, kDetail };
  static constexpr size_t kPieceSize = size_t{1} << 20;

  DataFileWriter(Kind kind, std::string workPath, std::string dataPath);
  ~DataFileWriter();
  DataFileWriter(const DataFileWriter&) = delete;
  DataFileWriter& operator=(const DataFileWriter&) = delete;

  xbase::Status open();
  // A plain record line (from the format functions); scrambled and counted here.
  xbase::Status addLine(const std::string& plainLine);
  // The deal record line of `deal` (as formatDealRecord() makes it), counted here. A deal whose
  // sequence or numbers do not fit (dealFits()) is refused at once and not counted; the file
  // stays open for the next one (failed() stays false).
  xbase::Status addDeal(const DealRecord& deal);
  // True once the file cannot be completed: only open() starts it again.
  bool failed() const { return m_failed || m_file == nullptr; }
  // Record lines so far.
  long count() const { return m_count; }
  // Waits until every line given so far is made and compressed: the error of a deal that does
  // not fit comes back here at the latest.
  xbase::Status settle();
  // A detail file gets its checksum record only when it holds a deal; a summary file always
  // gets its checksum line.
  xbase::Status finish();

 private:
  // The lines or deals gathered so far go to the compression as one piece.
  xbase::Status submitPiece();
  void discard();

  Kind m_kind;
  std::string m_workPath;
  std::string m_dataPath;
  std::FILE* m_file = nullptr;
  std::unique_ptr<GzipMemberWriter> m_zip;
  // A piece is either plain record lines, each followed by CR LF, with their sizes without
  // CR LF, or deals whose lines are made on the worker.
  std::string m_piece;
  std::vector<uint32_t> m_lineSizes;
  std::vector<DealRecord> m_deals;
  long m_count = 0;
  bool m_failed = false;
};

// Told of each record a writer leaves out, with the reason (naming the stock and the field).
using LeftOut = std::function<void(const std::string& why)>;

// Writes a whole summary / detail data file (folder path ending in '/', day of the name). A
// record that does not fit its fields is left out and told to `leftOut`; the file holds the
// others and their count. An error means no data file.
xbase::Status writeSummaryFile(const std::string& folder, xbase::Date day, const SummaryData& data,
                               const LeftOut& leftOut = {});
xbase::Status writeDetailFile(const std::string& folder, xbase::Date day,
                              const std::vector<DealRecord>& deals, const LeftOut& leftOut = {});

// Reads a data file back under the rules above. A refused file gives an error whose message
// says why (and names the file); nothing of it is returned.
xbase::Result<SummaryData> readSummaryFile(const std::string& path);
xbase::Result<DetailData> readDetailFile(const std::string& path);

// The text a data file holds, restored in memory; refused when it is not one complete gzip
// member or would be larger than `limit` bytes.
xbase::Result<std::string> restoreDataText(const std::string& path, size_t limit = kMaxDataText);

}  // namespace download
