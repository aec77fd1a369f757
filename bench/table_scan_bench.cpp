// The daily summary at full volume: 2,500 stocks x 2,500 trading days (6.25 million rows) in a
// DBF table with the index StCode2+DESCEND(dtos(TxDate)), against the same table in SQLite.
//
// Measured, in this order, in one run:
//   engine/append         every row through WorkArea::append + replace (exclusive open)
//   engine/index_build    WorkArea::createIndex of the key above
//   engine/scan_shared    for each stock: seek its StCode2, read TxDate and Close of its newest
//                         rows (250) in index order; the table and index opened shared
//   engine/scan_exclusive the same, opened exclusively
//   sqlite/insert         one transaction, one prepared INSERT
//   sqlite/index_build    CREATE INDEX on (code, txdate DESC)
//   sqlite/scan           per stock, a prepared SELECT ... WHERE code = ? ORDER BY txdate DESC
//                         LIMIT 250, stepped to the end
//   raw/read              the DBF bytes read in large blocks, one byte of each record summed
// The summary gives each step's fastest time, the ratios, and the index build's peak resident
// memory against the bytes of the keys it sorted.
// A scan iteration opens the table, scans every stock and closes it again, as a scan run does.
// Rows are appended a trading day at a time (all stocks of a day, then the next day), as the
// daily import adds them, so one stock's rows lie a whole day's block apart in the file.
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
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_market.h"
#include "platform/xbase/date.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/dbf_header.h"
#include "platform/xbase/ntx_index.h"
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
// Large enough that the raw read costs one system call per several thousand records.
constexpr size_t kRawBlockBytes = 4 << 20;

struct Config {
  int stocks = 2500;
  int days = 2500;
  int scanRows = 250;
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
  return d.year() * 10000 + d.month() * 100 + d.day();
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
  std::map<std::string, double> seconds;  // fastest iteration of each step
  std::map<std::string, double> peaks;    // peak resident memory of each step, MB
  std::map<std::string, ScanTotals> totals;
  double peakMb = 0;  // over all steps

  std::string tablePath() const { return (folder / (std::string(kTableName) + ".DBF")).string(); }
  std::string indexPath() const { return (folder / (std::string(kIndexName) + ".NTX")).string(); }
  std::string sqlitePath() const { return (folder / kSqliteName).string(); }
  uint64_t rowCount() const { return static_cast<uint64_t>(config.stocks) * config.days; }

  void record(const std::string& step, double s) {
    auto it = seconds.find(step);
    if (it == seconds.end() || s < it->second) {
      seconds[step] = s;
    }
  }
};

Bench* gBench = nullptr;

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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

Status engineScan(const Bench& b, ShareMode mode, ScanTotals* totals) {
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

// Reads the records of the DBF in large blocks and sums the last byte of each.
Status rawRead(const Bench& b, uint64_t* sum) {
  int fd = ::open(b.tablePath().c_str(), O_RDONLY);
  if (fd < 0) {
    return Status::IoError(b.tablePath() + ": cannot open");
  }
  char head[xbase::kDbfHeaderSize];
  if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) {
    ::close(fd);
    return Status::IoError(b.tablePath() + ": short header");
  }
  uint32_t count = xbase::decodeU32(head + 4);
  uint16_t headerLength = xbase::decodeU16(head + 8);
  uint16_t recordLength = xbase::decodeU16(head + 10);
  size_t perBlock = kRawBlockBytes / recordLength;
  std::vector<char> block(perBlock * recordLength);
  uint64_t offset = headerLength;
  for (uint32_t done = 0; done < count;) {
    size_t n = std::min<size_t>(perBlock, count - done);
    size_t bytes = n * recordLength;
    if (::pread(fd, block.data(), bytes, static_cast<off_t>(offset)) !=
        static_cast<ssize_t>(bytes)) {
      ::close(fd);
      return Status::IoError(b.tablePath() + ": short read");
    }
    for (size_t i = 0; i < n; ++i) {
      *sum += static_cast<uint8_t>(block[(i + 1) * recordLength - 1]);
    }
    offset += bytes;
    done += static_cast<uint32_t>(n);
  }
  ::close(fd);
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

// Runs `step` once per iteration, timed by wall clock, and keeps its fastest time.
template <typename Step>
void runTimed(benchmark::State& state, const std::string& name, Status prepared, Step step) {
  if (!prepared.ok()) {
    state.SkipWithError(prepared.toString().c_str());
    return;
  }
  resetPeakMemory();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Status s = step();
    double seconds = since(start);
    if (!s.ok()) {
      state.SkipWithError(s.toString().c_str());
      break;
    }
    state.SetIterationTime(seconds);
    gBench->record(name, seconds);
  }
  double peak = peakMemoryMb();
  state.counters["peak_MB"] = peak;
  gBench->peaks[name] = peak;
  gBench->peakMb = std::max(gBench->peakMb, peak);
}

void setRowRate(benchmark::State& state, uint64_t rows) {
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

void BM_EngineAppend(benchmark::State& state) {
  runTimed(state, "engine/append", Status::Ok(), [] {
    gBench->engineIndex = false;
    Status s = engineAppendAll(*gBench);
    gBench->engineTable = s.ok();
    return s;
  });
  setRowRate(state, gBench->rowCount());
}

void BM_EngineIndexBuild(benchmark::State& state) {
  runTimed(state, "engine/index_build", needEngineTable(), [] {
    Status s = engineBuildIndex(*gBench);
    gBench->engineIndex = s.ok();
    return s;
  });
  setRowRate(state, gBench->rowCount());
}

void engineScanBench(benchmark::State& state, const std::string& name, ShareMode mode) {
  runTimed(state, name, needEngineIndex(), [&] {
    ScanTotals t;
    Status s = engineScan(*gBench, mode, &t);
    gBench->totals[name] = t;
    return s;
  });
  setRowRate(state, gBench->totals[name].rows);
}

void BM_EngineScanShared(benchmark::State& state) {
  engineScanBench(state, "engine/scan_shared", ShareMode::kShared);
}

void BM_EngineScanExclusive(benchmark::State& state) {
  engineScanBench(state, "engine/scan_exclusive", ShareMode::kExclusive);
}

void BM_SqliteInsert(benchmark::State& state) {
  runTimed(state, "sqlite/insert", Status::Ok(), [] {
    gBench->sqliteIndex = false;
    Status s = sqliteInsertAll(*gBench);
    gBench->sqliteTable = s.ok();
    return s;
  });
  setRowRate(state, gBench->rowCount());
}

void BM_SqliteIndexBuild(benchmark::State& state) {
  runTimed(state, "sqlite/index_build", needSqliteTable(), [] {
    Status s = sqliteBuildIndex(*gBench);
    gBench->sqliteIndex = s.ok();
    return s;
  });
  setRowRate(state, gBench->rowCount());
}

void BM_SqliteScan(benchmark::State& state) {
  runTimed(state, "sqlite/scan", needSqliteIndex(), [] {
    ScanTotals t;
    Status s = sqliteScan(*gBench, &t);
    gBench->totals["sqlite/scan"] = t;
    return s;
  });
  setRowRate(state, gBench->totals["sqlite/scan"].rows);
}

void BM_RawRead(benchmark::State& state) {
  uint64_t sum = 0;
  runTimed(state, "raw/read", needEngineTable(), [&] { return rawRead(*gBench, &sum); });
  benchmark::DoNotOptimize(sum);
  setRowRate(state, gBench->rowCount());
}

// One-off build steps run once; the reads run until they have taken a few seconds.
BENCHMARK(BM_EngineAppend)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineIndexBuild)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineScanShared)->MinTime(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineScanExclusive)->MinTime(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteInsert)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteIndexBuild)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteScan)->MinTime(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->MinTime(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- Summary ---------------------------------------------------------------------------------

void printRatio(const char* label, const std::string& a, const std::string& b) {
  auto x = gBench->seconds.find(a);
  auto y = gBench->seconds.find(b);
  if (x == gBench->seconds.end() || y == gBench->seconds.end() || y->second <= 0) {
    return;
  }
  std::printf("  %-34s %10.1f ms / %10.1f ms = %7.2f\n", label, x->second * 1e3, y->second * 1e3,
              x->second / y->second);
}

// The index build's peak resident memory against the bytes of the keys it sorts (rows x key
// size), the measure its memory budget is held to.
void printBuildMemory() {
  auto peak = gBench->peaks.find("engine/index_build");
  if (peak == gBench->peaks.end()) {
    return;
  }
  auto index = xbase::NtxIndex::open(gBench->indexPath(), ShareMode::kShared, /*readOnly=*/true);
  if (!index.ok()) {
    return;
  }
  double keyMb = static_cast<double>(gBench->rowCount()) * (*index)->keySize() / (1024.0 * 1024.0);
  std::printf("Index build: peak resident %.0f MB, key bytes %.0f MB (%d per key): %.2f x\n",
              peak->second, keyMb, (*index)->keySize(), peak->second / keyMb);
}

void printSummary() {
  const Bench& b = *gBench;
  std::printf("\n%d stocks x %d days = %llu rows, newest %d rows per stock scanned\n",
              b.config.stocks, b.config.days, static_cast<unsigned long long>(b.rowCount()),
              b.config.scanRows);
  std::printf("Fastest time of each step:\n");
  for (const auto& [step, s] : b.seconds) {
    std::printf("  %-24s %10.1f ms\n", step.c_str(), s * 1e3);
  }
  std::printf("Peak resident memory of any step: %.0f MB (mapped file pages included)\n", b.peakMb);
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
  std::printf("Ratios (below 1: the first is faster):\n");
  printRatio("append: engine / sqlite", "engine/append", "sqlite/insert");
  printRatio("index build: engine / sqlite", "engine/index_build", "sqlite/index_build");
  printRatio("scan shared: engine / sqlite", "engine/scan_shared", "sqlite/scan");
  printRatio("scan exclusive: engine / sqlite", "engine/scan_exclusive", "sqlite/scan");
  printRatio("scan shared / raw read", "engine/scan_shared", "raw/read");
  printRatio("scan exclusive / raw read", "engine/scan_exclusive", "raw/read");
  printRatio("sqlite scan / raw read", "sqlite/scan", "raw/read");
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

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();

  std::error_code ec;
  std::filesystem::remove_all(bench.folder, ec);
  return 0;
}
