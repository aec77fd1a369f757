// The daily summary at full volume: 2,500 stocks x 2,500 trading days (6.25 million rows) in a
// DBF table with the index StCode2+DESCEND(dtos(TxDate)), against the same table in SQLite.
//
// The sides, each timed in every round (see paired_runs.h and README.md):
//   builds, in TOLVO_BENCH_BUILD_ROUNDS rounds (5):
//     engine/append         every row through WorkArea::append + replace (exclusive open)
//     sqlite/insert         one transaction, one prepared INSERT
//     engine/index_build    WorkArea::createIndex of the key above
//     sqlite/index_build    CREATE INDEX on (code, txdate DESC)
//   reads, in TOLVO_BENCH_ROUNDS rounds (9), after one untimed run of each:
//     engine/scan_shared    for each stock: seek its StCode2, read TxDate and Close of its newest
//                           rows (250) in index order; the table and index opened shared
//     engine/scan_exclusive the same, opened exclusively
//     sqlite/scan           per stock, a prepared SELECT ... WHERE code = ? ORDER BY txdate DESC
//                           LIMIT 250, stepped to the end
//     raw/read              the records the walk reads, in the walk's order, copied out of a
//                           view of the DBF taken for the run, every byte summed
//     engine/index_check    the start-up check of the index (indexNeedsRebuild): headers, both
//                           ends, and the tree counted through its inner pages against the rows
// The summary gives each side's median time, the ratios (the median of the rounds' ratios with
// their spread), and the index build's peak resident memory against the bytes of the keys it
// sorted.
// A scan opens the table, scans every stock and closes it again, as a scan run does; so does the
// raw read with its view (which, as a table's, reads through the mapping of the file the process
// kept from the last view of it). Rows are appended a trading day at a time (all stocks of a day,
// then the next day), as the daily import adds them, so one stock's rows lie a whole day's block
// apart in the file.
//
// The data lives in a fresh folder under $TMPDIR (or /tmp), removed at the end. Smaller runs:
//   TOLVO_BENCH_STOCKS=200 TOLVO_BENCH_DAYS=300 ./table_scan_bench
// TOLVO_BENCH_SCAN_ROWS changes the 250 newest rows read per stock.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_market.h"
#include "paired_runs.h"
#include "platform/xbase/date.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/dbf_header.h"
#include "platform/xbase/index_check.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/os_file.h"
#include "platform/xbase/status.h"
#include "platform/xbase/value.h"
#include "platform/xbase/work_area.h"

namespace {

using bench_market::DailyRow;
using bench_market::envInt;
using bench_market::makeRow;
using bench_market::tradingDays;
using xbase::Date;
using xbase::FieldDescriptor;
using xbase::FieldType;
using xbase::ShareMode;
using xbase::Status;
using xbase::Value;
using xbase::WorkArea;

constexpr char kTableName[] = "DLYSUMY";
constexpr char kIndexName[] = "DLYSUMY1";
constexpr char kIndexKey[] = "StCode2+DESCEND(dtos(TxDate))";
constexpr char kSqliteName[] = "dlysumy.db";
constexpr int kCodeWidth = 7;

struct Config {
  int stocks = 2500;
  int days = 2500;
  int scanRows = 250;
  int buildRounds = 5;
  int readRounds = 9;
};

// ---- Data ------------------------------------------------------------------------------------

// A seven-character code standing for a scrambled stock code: distinct for every stock, letters
// in no order related to the stock number (so index order is not append order).
std::string stockKey(int stock) {
  static constexpr char kLetters[] = "QWERTYUIOPASDFGHJKLZXCVBNM0123456789";
  // 7919 is prime to 10^7, so the product is a permutation of 0 .. 10^7 - 1.
  uint64_t n = (static_cast<uint64_t>(stock) * 7919 + 1234567) % 10'000'000;
  std::string key(kCodeWidth, ' ');
  for (int i = kCodeWidth - 1; i >= 0; --i) {
    int digit = static_cast<int>(n % 10);
    n /= 10;
    key[static_cast<size_t>(i)] = kLetters[(digit * 7 + i * 3) % 36];
  }
  return key;
}

int yyyymmdd(Date d) {
  const Date::Parts p = d.parts();
  return p.year * 10000 + p.month * 100 + p.day;
}

std::vector<FieldDescriptor> dailyFields() {
  auto f = [](const char* name, FieldType type, int width, int decimals) {
    FieldDescriptor d;
    d.name = name;
    d.type = type;
    d.width = width;
    d.decimals = decimals;
    return d;
  };
  return {
      f("StCode2", FieldType::kCharacter, kCodeWidth, 0),
      f("TxDate", FieldType::kDate, 8, 0),
      f("Suspend", FieldType::kCharacter, 1, 0),
      f("CloseBid", FieldType::kNumeric, 10, 3),
      f("CloseAsk", FieldType::kNumeric, 10, 3),
      f("High", FieldType::kNumeric, 10, 3),
      f("Low", FieldType::kNumeric, 10, 3),
      f("Close", FieldType::kNumeric, 10, 3),
      f("PreClose", FieldType::kNumeric, 10, 3),
      f("ShaTrade", FieldType::kNumeric, 15, 0),
      f("TurnOver", FieldType::kNumeric, 17, 0),
  };
}

// What a scan read, to check that the engine and SQLite read the same rows.
struct ScanTotals {
  uint64_t rows = 0;
  uint64_t dateSum = 0;
  int64_t closeMilliSum = 0;

  void add(int date, double close) {
    ++rows;
    dateSum += static_cast<uint64_t>(date);
    closeMilliSum += std::llround(close * 1000.0);
  }
  bool operator==(const ScanTotals&) const = default;
};

// ---- Run state -------------------------------------------------------------------------------

// Peak resident memory of the process since the last reset, in MB (VmHWM; mapped file pages
// that were touched count as resident). Each step resets it, which also resets the maximum that
// getrusage() and `time -v` report, so the summary prints the largest peak of all steps.
void resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

double peakMemoryMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::atof(line.c_str() + 6) / 1024.0;
    }
  }
  return 0;
}

struct Bench {
  Config config;
  std::filesystem::path folder;
  std::vector<std::string> keys;  // per stock
  std::vector<Date> days;
  bool engineTable = false;
  bool engineIndex = false;
  bool sqliteTable = false;
  bool sqliteIndex = false;
  bench_pairs::Rounds rounds;
  double buildPeakMb = 0;  // the index build's peak resident memory, highest of its rounds
  std::map<std::string, ScanTotals> totals;
  std::vector<std::string> mismatches;
  // The records the walk reads, in its order (from an untimed walk), for the raw read.
  std::vector<uint32_t> walkRecords;

  std::string tablePath() const { return (folder / (std::string(kTableName) + ".DBF")).string(); }
  std::string indexPath() const { return (folder / (std::string(kIndexName) + ".NTX")).string(); }
  std::string sqlitePath() const { return (folder / kSqliteName).string(); }
  uint64_t rowCount() const { return static_cast<uint64_t>(config.stocks) * config.days; }
};

Bench* gBench = nullptr;

// ---- Engine ----------------------------------------------------------------------------------

Status engineAppendAll(const Bench& b) {
  auto schema = xbase::Schema::make(dailyFields());
  if (!schema.ok()) {
    return schema.status();
  }
  std::filesystem::remove(b.indexPath());
  if (Status s = xbase::DbfFile::create(b.tablePath(), *schema); !s.ok()) {
    return s;
  }
  auto area = WorkArea::open(b.tablePath(), ShareMode::kExclusive);
  if (!area.ok()) {
    return area.status();
  }
  WorkArea& wa = **area;
  std::vector<int> fields;
  for (const FieldDescriptor& f : dailyFields()) {
    fields.push_back(wa.fieldIndex(f.name));
  }
  for (int d = 0; d < b.config.days; ++d) {
    for (int s = 0; s < b.config.stocks; ++s) {
      DailyRow r = makeRow(s, d);
      // In the order of dailyFields().
      const Value values[] = {b.keys[static_cast<size_t>(s)],
                              b.days[static_cast<size_t>(d)],
                              r.suspended ? "Y" : " ",
                              r.closeBid,
                              r.closeAsk,
                              r.high,
                              r.low,
                              r.close,
                              r.preClose,
                              r.shaTrade,
                              r.turnOver};
      if (Status st = wa.append(); !st.ok()) {
        return st;
      }
      for (size_t i = 0; i < fields.size(); ++i) {
        if (Status st = wa.replace(fields[i], values[i]); !st.ok()) {
          return st;
        }
      }
    }
  }
  return wa.commit();
}

Status engineBuildIndex(const Bench& b) {
  auto area = WorkArea::open(b.tablePath(), ShareMode::kExclusive);
  if (!area.ok()) {
    return area.status();
  }
  return (*area)->createIndex(b.indexPath(), kIndexKey);
}

// `records`, when given, receives the record number of each row read.
Status engineScan(const Bench& b, ShareMode mode, ScanTotals* totals,
                  std::vector<uint32_t>* records = nullptr) {
  auto area = WorkArea::open(b.tablePath(), mode);
  if (!area.ok()) {
    return area.status();
  }
  WorkArea& wa = **area;
  if (Status s = wa.addIndex(b.indexPath()); !s.ok()) {
    return s;
  }
  int code = wa.fieldIndex("StCode2");
  int txDate = wa.fieldIndex("TxDate");
  int close = wa.fieldIndex("Close");
  for (const std::string& key : b.keys) {
    if (Status s = wa.seek(key); !s.ok()) {
      return s;
    }
    if (!wa.found()) {
      return Status::NotFound(wa.alias() + ": no rows for " + key);
    }
    for (int n = 0; !wa.eof() && wa.fieldBytes(code) == key;) {
      totals->add(yyyymmdd(wa.fieldAt(txDate).date()), wa.fieldAt(close).number());
      if (records != nullptr) {
        records->push_back(wa.recno());
      }
      if (++n == b.config.scanRows) {
        break;
      }
      if (Status s = wa.skip(1); !s.ok()) {
        return s;
      }
    }
  }
  return Status::Ok();
}

// ---- SQLite ----------------------------------------------------------------------------------

class Sqlite {
 public:
  ~Sqlite() {
    for (sqlite3_stmt* st : statements_) {
      sqlite3_finalize(st);
    }
    sqlite3_close(db_);
  }

  Status open(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
      return error("open");
    }
    // The engine does not sync its files either.
    return exec("PRAGMA synchronous=OFF");
  }
  Status exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      return error(sql);
    }
    return Status::Ok();
  }
  xbase::Result<sqlite3_stmt*> prepare(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
      return error(sql);
    }
    statements_.push_back(st);
    return st;
  }
  Status error(const std::string& what) const {
    return Status::IoError(std::string("sqlite: ") + what + ": " + sqlite3_errmsg(db_));
  }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

Status sqliteInsertAll(const Bench& b) {
  std::filesystem::remove(b.sqlitePath());
  Sqlite db;
  if (Status s = db.open(b.sqlitePath()); !s.ok()) {
    return s;
  }
  if (Status s = db.exec(
          "CREATE TABLE dlysumy (code TEXT NOT NULL, txdate INTEGER NOT NULL, suspend TEXT, "
          "closebid REAL, closeask REAL, high REAL, low REAL, close REAL, preclose REAL, "
          "shatrade INTEGER, turnover INTEGER)");
      !s.ok()) {
    return s;
  }
  auto insert = db.prepare("INSERT INTO dlysumy VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  if (!insert.ok()) {
    return insert.status();
  }
  sqlite3_stmt* st = *insert;
  if (Status s = db.exec("BEGIN"); !s.ok()) {
    return s;
  }
  std::vector<int> dates;
  for (Date d : b.days) {
    dates.push_back(yyyymmdd(d));
  }
  for (int d = 0; d < b.config.days; ++d) {
    for (int s = 0; s < b.config.stocks; ++s) {
      DailyRow r = makeRow(s, d);
      const std::string& key = b.keys[static_cast<size_t>(s)];
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int(st, 2, dates[static_cast<size_t>(d)]);
      sqlite3_bind_text(st, 3, r.suspended ? "Y" : " ", 1, SQLITE_STATIC);
      sqlite3_bind_double(st, 4, r.closeBid);
      sqlite3_bind_double(st, 5, r.closeAsk);
      sqlite3_bind_double(st, 6, r.high);
      sqlite3_bind_double(st, 7, r.low);
      sqlite3_bind_double(st, 8, r.close);
      sqlite3_bind_double(st, 9, r.preClose);
      sqlite3_bind_int64(st, 10, static_cast<sqlite3_int64>(r.shaTrade));
      sqlite3_bind_int64(st, 11, static_cast<sqlite3_int64>(r.turnOver));
      if (sqlite3_step(st) != SQLITE_DONE) {
        return db.error("insert");
      }
      sqlite3_reset(st);
    }
  }
  return db.exec("COMMIT");
}

Status sqliteBuildIndex(const Bench& b) {
  Sqlite db;
  if (Status s = db.open(b.sqlitePath()); !s.ok()) {
    return s;
  }
  if (Status s = db.exec("DROP INDEX IF EXISTS dlysumy1"); !s.ok()) {
    return s;
  }
  return db.exec("CREATE INDEX dlysumy1 ON dlysumy (code, txdate DESC)");
}

Status sqliteScan(const Bench& b, ScanTotals* totals) {
  Sqlite db;
  if (Status s = db.open(b.sqlitePath()); !s.ok()) {
    return s;
  }
  auto select =
      db.prepare("SELECT txdate, close FROM dlysumy WHERE code = ? ORDER BY txdate DESC LIMIT ?");
  if (!select.ok()) {
    return select.status();
  }
  sqlite3_stmt* st = *select;
  for (const std::string& key : b.keys) {
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, b.config.scanRows);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      totals->add(sqlite3_column_int(st, 0), sqlite3_column_double(st, 1));
    }
    if (rc != SQLITE_DONE) {
      return db.error("select");
    }
    sqlite3_reset(st);
  }
  return Status::Ok();
}

// ---- Raw read --------------------------------------------------------------------------------

// Reads the records of `b.walkRecords`, in that order, out of a view of the DBF taken for this
// read (as an open of the table takes one): each record is copied out, as the walk copies the
// current record, and its bytes are summed.
Status rawRead(const Bench& b, uint64_t* sum) {
  auto file = xbase::OsFile::open(b.tablePath(), /*writable=*/false);
  if (!file.ok()) {
    return file.status();
  }
  xbase::MappedView map;
  if (Status s = map.remap(*file); !s.ok()) {
    return s;
  }
  if (map.size() < xbase::kDbfHeaderSize) {
    return Status::Corruption(b.tablePath() + ": short header");
  }
  const uint16_t headerLength = xbase::decodeU16(map.data() + 8);
  const uint16_t recordLength = xbase::decodeU16(map.data() + 10);
  std::vector<unsigned char> record(recordLength);
  for (uint32_t recno : b.walkRecords) {
    const uint64_t at = headerLength + uint64_t{recno - 1} * recordLength;
    if (!map.covers(at, recordLength)) {
      return Status::Corruption(b.tablePath() + ": record past the end");
    }
    std::memcpy(record.data(), map.data() + at, recordLength);
    for (unsigned char c : record) {
      *sum += c;
    }
  }
  return Status::Ok();
}

// ---- Prerequisites when a step runs alone (--benchmark_filter) --------------------------------

Status needEngineTable() {
  if (gBench->engineTable) {
    return Status::Ok();
  }
  Status s = engineAppendAll(*gBench);
  gBench->engineTable = s.ok();
  gBench->engineIndex = false;
  return s;
}

Status needEngineIndex() {
  if (Status s = needEngineTable(); !s.ok() || gBench->engineIndex) {
    return s;
  }
  Status s = engineBuildIndex(*gBench);
  gBench->engineIndex = s.ok();
  return s;
}

Status needSqliteTable() {
  if (gBench->sqliteTable) {
    return Status::Ok();
  }
  Status s = sqliteInsertAll(*gBench);
  gBench->sqliteTable = s.ok();
  gBench->sqliteIndex = false;
  return s;
}

Status needSqliteIndex() {
  if (Status s = needSqliteTable(); !s.ok() || gBench->sqliteIndex) {
    return s;
  }
  Status s = sqliteBuildIndex(*gBench);
  gBench->sqliteIndex = s.ok();
  return s;
}

// ---- Benchmarks ------------------------------------------------------------------------------

// A side that runs `step` and reports its failure on stderr.
bench_pairs::Side side(const std::string& name, std::function<Status()> step) {
  return {name, [name, step] {
            Status s = step();
            if (!s.ok()) {
              std::fprintf(stderr, "%s: %s\n", name.c_str(), s.toString().c_str());
            }
            return s.ok();
          }};
}

// Runs one round of each group of sides per iteration, the groups one after the other; the
// iteration's time is the round's.
void runRounds(benchmark::State& state, const Status& prepared,
               const std::vector<std::vector<bench_pairs::Side>>& groups) {
  if (!prepared.ok()) {
    state.SkipWithError(prepared.toString().c_str());
    return;
  }
  int round = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    std::string failed;
    for (const auto& sides : groups) {
      if (!gBench->rounds.run(sides, round, &failed)) {
        state.SkipWithError((failed + " failed").c_str());
        return;
      }
    }
    ++round;
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_Builds(benchmark::State& state) {
  Bench& b = *gBench;
  const std::vector<bench_pairs::Side> tables = {side("engine/append",
                                                      [&b] {
                                                        b.engineIndex = false;
                                                        Status s = engineAppendAll(b);
                                                        b.engineTable = s.ok();
                                                        return s;
                                                      }),
                                                 side("sqlite/insert", [&b] {
                                                   b.sqliteIndex = false;
                                                   Status s = sqliteInsertAll(b);
                                                   b.sqliteTable = s.ok();
                                                   return s;
                                                 })};
  const std::vector<bench_pairs::Side> indexes = {side("engine/index_build",
                                                       [&b] {
                                                         resetPeakMemory();
                                                         Status s = engineBuildIndex(b);
                                                         b.engineIndex = s.ok();
                                                         b.buildPeakMb = std::max(b.buildPeakMb,
                                                                                  peakMemoryMb());
                                                         return s;
                                                       }),
                                                  side("sqlite/index_build", [&b] {
                                                    Status s = sqliteBuildIndex(b);
                                                    b.sqliteIndex = s.ok();
                                                    return s;
                                                  })};
  runRounds(state, Status::Ok(), {tables, indexes});
  state.counters["rows"] = static_cast<double>(b.rowCount());
}

// Each scan's totals are checked against SQLite's.
Status checkedScan(const std::string& name, ShareMode mode) {
  ScanTotals t;
  Status s = engineScan(*gBench, mode, &t);
  gBench->totals[name] = t;
  return s;
}

void BM_Reads(benchmark::State& state) {
  Bench& b = *gBench;
  Status prepared = needEngineIndex();
  if (prepared.ok()) {
    prepared = needSqliteIndex();
  }
  // The untimed first run of each side: every file in the page cache for all of them, and the
  // records of the walk listed for the raw read.
  if (prepared.ok()) {
    ScanTotals t;
    b.walkRecords.clear();
    prepared = engineScan(b, ShareMode::kShared, &t, &b.walkRecords);
  }
  if (prepared.ok()) {
    ScanTotals t;
    prepared = sqliteScan(b, &t);
  }
  uint64_t sum = 0;
  if (prepared.ok()) {
    prepared = rawRead(b, &sum);
  }
  runRounds(
      state, prepared,
      {{side("engine/scan_shared",
             [] { return checkedScan("engine/scan_shared", ShareMode::kShared); }),
        side("engine/scan_exclusive",
             [] { return checkedScan("engine/scan_exclusive", ShareMode::kExclusive); }),
        side("sqlite/scan",
             [&b] {
               ScanTotals t;
               Status s = sqliteScan(b, &t);
               b.totals["sqlite/scan"] = t;
               return s;
             }),
        side("raw/read", [&b, &sum] { return rawRead(b, &sum); }), side("engine/index_check", [&b] {
          auto needs = xbase::indexNeedsRebuild(b.indexPath(), b.tablePath());
          if (!needs.ok()) {
            return needs.status();
          }
          return *needs ? Status::Corruption(b.indexPath() + ": found short") : Status::Ok();
        })}});
  benchmark::DoNotOptimize(sum);
  state.counters["rows"] = static_cast<double>(b.walkRecords.size());
}

// ---- Summary ---------------------------------------------------------------------------------

// The index build's peak resident memory against the bytes of the keys it sorts (rows x key
// size), the measure its memory budget is held to.
void printBuildMemory() {
  if (!gBench->rounds.has("engine/index_build")) {
    return;
  }
  auto index = xbase::NtxIndex::open(gBench->indexPath(), ShareMode::kShared, /*readOnly=*/true);
  if (!index.ok()) {
    return;
  }
  double keyMb = static_cast<double>(gBench->rowCount()) * (*index)->keySize() / (1024.0 * 1024.0);
  std::printf("Index build: peak resident %.0f MB, key bytes %.0f MB (%d per key): %.2f x\n",
              gBench->buildPeakMb, keyMb, (*index)->keySize(), gBench->buildPeakMb / keyMb);
}

void printSummary() {
  const Bench& b = *gBench;
  std::printf("\n%d stocks x %d days = %llu rows, newest %d rows per stock scanned (%zu rows)\n",
              b.config.stocks, b.config.days, static_cast<unsigned long long>(b.rowCount()),
              b.config.scanRows, b.walkRecords.size());
  std::printf("Median time of each side (fastest .. slowest round):\n");
  b.rounds.printTimes();
  printBuildMemory();
  std::printf("Files:");
  for (const std::string& path : {b.tablePath(), b.indexPath(), b.sqlitePath()}) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (!ec) {
      std::printf("  %s %.0f MB", std::filesystem::path(path).filename().c_str(),
                  static_cast<double>(size) / (1 << 20));
    }
  }
  std::printf("\n");
  std::printf("Ratios, median of the rounds' (below 1: the first is faster):\n");
  const bench_pairs::Rounds& r = b.rounds;
  r.printRatio("append: engine / sqlite", "engine/append", "sqlite/insert");
  r.printRatio("index build: engine / sqlite", "engine/index_build", "sqlite/index_build");
  r.printRatio("scan shared: engine / sqlite", "engine/scan_shared", "sqlite/scan");
  r.printRatio("scan exclusive: engine / sqlite", "engine/scan_exclusive", "sqlite/scan");
  r.printRatio("scan shared / raw read", "engine/scan_shared", "raw/read");
  r.printRatio("scan exclusive / raw read", "engine/scan_exclusive", "raw/read");
  r.printRatio("sqlite scan / raw read", "sqlite/scan", "raw/read");
  auto sq = b.totals.find("sqlite/scan");
  for (const auto& [step, t] : b.totals) {
    if (sq != b.totals.end() && step != sq->first && !(t == sq->second)) {
      std::printf("MISMATCH: %s read %llu rows, sqlite/scan %llu (or different values)\n",
                  step.c_str(), static_cast<unsigned long long>(t.rows),
                  static_cast<unsigned long long>(sq->second.rows));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  Bench bench;
  bench.config.stocks = envInt("TOLVO_BENCH_STOCKS", bench.config.stocks);
  bench.config.days = envInt("TOLVO_BENCH_DAYS", bench.config.days);
  bench.config.scanRows = envInt("TOLVO_BENCH_SCAN_ROWS", bench.config.scanRows);
  bench.config.buildRounds = envInt("TOLVO_BENCH_BUILD_ROUNDS", bench.config.buildRounds);
  bench.config.readRounds = bench_pairs::roundsFromEnv(bench.config.readRounds);
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tolvo_table_scan_XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "cannot make a folder from %s\n", pattern.c_str());
    return 1;
  }
  bench.folder = pattern;
  for (int s = 0; s < bench.config.stocks; ++s) {
    bench.keys.push_back(stockKey(s));
  }
  bench.days = tradingDays(bench.config.days);
  gBench = &bench;
  benchmark::RegisterBenchmark("BM_Builds", BM_Builds)
      ->Iterations(bench.config.buildRounds)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Reads", BM_Reads)
      ->Iterations(bench.config.readRounds)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();

  std::error_code ec;
  std::filesystem::remove_all(bench.folder, ec);
  return 0;
}
