// Top Something over a market of 2,600 stocks with 250 trading days each, run unattended through
// the real XSTM602 (tables opened by name, the HSINDEX file lock, one exact seek per stock, the
// keep-top-N list, the result table emptied and written), against the same question put to
// SQLite over the same rows: the day's stocks of the type and band, ordered by the key, LIMIT N,
// written into a result table.
//
// Measured, in one run:
//   engine/top_raise   XSTM602 way 1 (raise %), N 99, the latest trading day
//   engine/band_run    XSTM602 way 1 over band 5 (50 to 9999) with N 9999 for the latest day,
//                      with the market-breadth statistics stored in HSINDEX
//   sqlite/top_raise   DELETE and INSERT ... SELECT ... ORDER BY pct DESC LIMIT 99, one transaction
//   sqlite/band_run    the same over the band with LIMIT 9999, and the HSINDEX count updated
//   engine/price_compare  XSTM618 over every trading day, every "SEC" stock, closing bid at or
//                      above the close (">="), days without trades included ("I"), its form
//                      answered by the test driver
//   sqlite/price_compare  DELETE and INSERT ... SELECT of the same stock-days, one transaction
//   engine/period_high  XSTM630 unattended "H" with the default periods (the latest trading day
//                      against the 361 days ending on it), with its copy PRN630A
//   sqlite/period_high  the stocks whose latest close, not suspended and above 0, reaches the
//                      highest non-suspended close of those days, written into a result table
// Both sides are checked to keep the same stocks in the same order. Each pair runs once untimed
// (every file in the page cache for both), then in TOLVO_BENCH_ROUNDS rounds (11), the engine
// and SQLite taking turns to go first (see paired_runs.h and README.md). The summary prints each
// side's median time and the ratios engine / SQLite, the median of the rounds' ratios with
// their spread (below 1: the engine is faster).
//
// Sizes: TOLVO_BENCH_STOCKS (2600) and TOLVO_BENCH_DAYS (250). The data lives in a fresh folder
// under $TMPDIR (or /tmp), removed at the end.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_market.h"
#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "paired_runs.h"
#include "params/param_tables.h"
#include "platform/kit/context.h"
#include "platform/kit/headless_ui.h"
#include "platform/kit/table_open.h"
#include "platform/kit/test_driver.h"
#include "platform/kit/ui.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "scans/listings/listing_tables.h"
#include "scans/listings/stm618.h"
#include "scans/movers/mover_tables.h"
#include "scans/movers/stm602.h"
#include "scans/period_high_low/period_tables.h"
#include "scans/period_high_low/stm630.h"

namespace {

using bench_market::DailyRow;
using bench_market::makeRow;
using xbase::Date;
using xbase::ShareMode;
using xbase::Value;
using xbase::WorkArea;

constexpr int kTop = 99;
constexpr int kBandTop = 9999;
constexpr double kBandFrom = 50;
constexpr double kBandTo = 9999;

struct Bench {
  int stocks = 2600;
  int days = 250;
  std::filesystem::path folder;
  std::vector<Date> dates;  // oldest first
  int rounds = 11;
  sqlite3* db = nullptr;
  bench_pairs::Rounds times;
  std::map<std::string, std::vector<int>> kept;  // the codes each side kept, in rank order
};
Bench* gBench = nullptr;

bool isWarrant(int stock) {
  return stock % 10 == 9;
}

// A stock's row of a day, its previous close being its close of the day before.
DailyRow row(int stock, int day) {
  DailyRow r = makeRow(stock, day);
  r.preClose = day > 0 ? makeRow(stock, day - 1).close : 0;
  r.shaTrade = std::fmod(r.shaTrade, 1e9);
  r.turnOver = std::round(r.shaTrade * r.close);
  return r;
}

bool check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "scan_bench: %s failed\n", what);
  }
  return ok;
}

bool buildTables(Bench& b) {
  xbase::DataDictionary& dd = xbase::DataDictionary::global();
  if (!check(xbase::registerAll(
                 dd, {master::registerTables, master::registerDailyTables, params::registerTables,
                      scans::movers::registerTables, scans::listings::registerTables,
                      scans::period_high_low::registerTables})
                 .ok(),
             "registration")) {
    return false;
  }
  const std::string folder = b.folder.string() + "/";
  for (const char* t : {"STMAST", "DLYSUMY", "HSINDEX", "STPARAM", "PRN602A", "PRN618", "PRN630"}) {
    if (!check(dd.create(folder, t).ok(), t)) {
      return false;
    }
  }
  auto open = [&](const char* t) {
    auto a = WorkArea::open(folder + t, ShareMode::kExclusive);
    return a.ok() ? std::move(a).value() : nullptr;
  };
  auto stparam = open("STPARAM");
  if (!stparam || !stparam->append().ok() || !stparam->replace("BatRunBack", "Y").ok() ||
      !stparam->commit().ok()) {
    return check(false, "STPARAM");
  }
  auto stmast = open("STMAST");
  for (int s = 1; s <= b.stocks && stmast; ++s) {
    if (!stmast->append().ok() || !stmast->replace("StCode", s).ok() ||
        !stmast->replace("StEngName", "STOCK " + std::to_string(s)).ok() ||
        !stmast->replace("TypeCode", isWarrant(s) ? "WAR" : "SEC").ok()) {
      return check(false, "STMAST");
    }
  }
  if (!stmast || !stmast->createIndex(folder + "STMAST1", "str(StCode,5,0)").ok() ||
      !stmast->commit().ok()) {
    return check(false, "STMAST index");
  }
  stmast.reset();
  auto hsindex = open("HSINDEX");
  for (size_t d = 0; d < b.dates.size() && hsindex; ++d) {
    if (!hsindex->append().ok() || !hsindex->replace("TxDate", b.dates[d]).ok()) {
      return check(false, "HSINDEX");
    }
  }
  if (!hsindex || !hsindex->createIndex(folder + "HSINDEX1", "DESCEND(dtos(TxDate))").ok() ||
      !hsindex->commit().ok()) {
    return check(false, "HSINDEX index");
  }
  hsindex.reset();
  // Rows a day at a time, as the daily import appends them.
  auto dlysumy = open("DLYSUMY");
  const int code2 = dlysumy ? dlysumy->fieldIndex("StCode2") : -1;
  const int txDate = dlysumy ? dlysumy->fieldIndex("TxDate") : -1;
  const int preClo = dlysumy ? dlysumy->fieldIndex("PreClo") : -1;
  const int dlyClo = dlysumy ? dlysumy->fieldIndex("DlyClo") : -1;
  const int shaTrade = dlysumy ? dlysumy->fieldIndex("ShaTrade") : -1;
  const int turnOver = dlysumy ? dlysumy->fieldIndex("TurnOver") : -1;
  const int bidClo = dlysumy ? dlysumy->fieldIndex("BidClo") : -1;
  const int askClo = dlysumy ? dlysumy->fieldIndex("AskClo") : -1;
  std::vector<std::string> codes;
  for (int s = 1; s <= b.stocks; ++s) {
    codes.push_back(common::STENCODE(s));
  }
  for (int d = 0; d < b.days && dlysumy; ++d) {
    for (int s = 1; s <= b.stocks; ++s) {
      DailyRow r = row(s, d);
      if (!dlysumy->append().ok() || !dlysumy->replace(code2, codes[s - 1]).ok() ||
          !dlysumy->replace(txDate, b.dates[d]).ok() ||
          !dlysumy->replace(preClo, r.preClose).ok() || !dlysumy->replace(dlyClo, r.close).ok() ||
          !dlysumy->replace(shaTrade, r.shaTrade).ok() ||
          !dlysumy->replace(turnOver, r.turnOver).ok() ||
          !dlysumy->replace(bidClo, r.closeBid).ok() ||
          !dlysumy->replace(askClo, r.closeAsk).ok()) {
        return check(false, "DLYSUMY");
      }
    }
  }
  if (!dlysumy ||
      !dlysumy->createIndex(folder + "DLYSUMY1", "StCode2+DESCEND(dtos(TxDate))").ok() ||
      !dlysumy->commit().ok()) {
    return check(false, "DLYSUMY index");
  }
  return true;
}

bool exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "scan_bench: %s: %s\n", sql, error != nullptr ? error : "");
    sqlite3_free(error);
    return false;
  }
  return true;
}

bool buildSqlite(Bench& b) {
  if (sqlite3_open((b.folder / "market.db").c_str(), &b.db) != SQLITE_OK) {
    return check(false, "sqlite open");
  }
  if (!exec(b.db,
            "CREATE TABLE stmast(code INTEGER PRIMARY KEY, engname TEXT, chiname TEXT, "
            "typecode TEXT);"
            "CREATE TABLE dlysumy(code INTEGER, txdate INTEGER, preclo REAL, dlyclo REAL, "
            "shatrade INTEGER, turnover INTEGER, bidclo REAL, askclo REAL, issuspend TEXT DEFAULT "
            "'N');"
            "CREATE TABLE prn618(code INTEGER, txdate INTEGER, stname TEXT, dlyclo REAL, "
            "bidclo REAL, askclo REAL, shatrade INTEGER, totalday INTEGER, descript2 TEXT);"
            "CREATE TABLE hsindex(txdate INTEGER PRIMARY KEY, up05tot INTEGER DEFAULT 0);"
            "CREATE TABLE prn602a(code INTEGER, seq INTEGER, engname TEXT, chiname TEXT, "
            "percent REAL, preclo REAL, dlyclo REAL, shatrade INTEGER, turnover INTEGER, "
            "txdate INTEGER);"
            "CREATE TABLE prn630(code INTEGER, chiname TEXT, engname TEXT, treetype TEXT, "
            "descript2 TEXT);"
            "BEGIN;")) {
    return false;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(b.db, "INSERT INTO stmast VALUES(?, ?, '', ?)", -1, &st, nullptr);
  for (int s = 1; s <= b.stocks; ++s) {
    std::string name = "STOCK " + std::to_string(s);
    sqlite3_bind_int(st, 1, s);
    sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, isWarrant(s) ? "WAR" : "SEC", -1, SQLITE_STATIC);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(
      b.db,
      "INSERT INTO dlysumy(code, txdate, preclo, dlyclo, shatrade, turnover, bidclo, askclo) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
      -1, &st, nullptr);
  for (int d = 0; d < b.days; ++d) {
    const int date = std::stoi(b.dates[d].dtos());
    for (int s = 1; s <= b.stocks; ++s) {
      DailyRow r = row(s, d);
      sqlite3_bind_int(st, 1, s);
      sqlite3_bind_int(st, 2, date);
      sqlite3_bind_double(st, 3, r.preClose);
      sqlite3_bind_double(st, 4, r.close);
      sqlite3_bind_int64(st, 5, static_cast<sqlite3_int64>(r.shaTrade));
      sqlite3_bind_int64(st, 6, static_cast<sqlite3_int64>(r.turnOver));
      sqlite3_bind_double(st, 7, r.closeBid);
      sqlite3_bind_double(st, 8, r.closeAsk);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  sqlite3_prepare_v2(b.db, "INSERT INTO hsindex(txdate) VALUES(?)", -1, &st, nullptr);
  for (const Date& d : b.dates) {
    sqlite3_bind_int(st, 1, std::stoi(d.dtos()));
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  return exec(b.db, "COMMIT; CREATE INDEX dlysumy1 ON dlysumy(code, txdate DESC); ANALYZE;");
}

// The raise ranking in SQL: the day's rows of the type and band, the key rounded as the scan
// rounds it, ties by stock code (the order the walk meets them).
bool sqliteTopRaise(Bench& b, double from, double to, int limit, bool band,
                    std::vector<int>* kept) {
  const int day = std::stoi(b.dates.back().dtos());
  if (!exec(b.db, "BEGIN; DELETE FROM prn602a;")) {
    return false;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      b.db,
      "INSERT INTO prn602a SELECT code, ROW_NUMBER() OVER (ORDER BY pct DESC, code), engname, "
      "chiname, pct, preclo, dlyclo, shatrade, turnover, txdate FROM ("
      " SELECT s.code, s.engname, s.chiname, ROUND((d.dlyclo - d.preclo) / d.preclo * 100, 2) "
      " AS pct, d.preclo, d.dlyclo, d.shatrade, d.turnover, d.txdate"
      " FROM stmast s JOIN dlysumy d ON d.code = s.code AND d.txdate = ?1"
      " WHERE s.typecode = 'SEC' AND d.dlyclo >= ?2 AND d.dlyclo < ?3 AND d.preclo > 0)"
      " WHERE pct > 0 ORDER BY pct DESC, code LIMIT ?4",
      -1, &st, nullptr);
  sqlite3_bind_int(st, 1, day);
  sqlite3_bind_double(st, 2, from);
  sqlite3_bind_double(st, 3, to);
  sqlite3_bind_int(st, 4, limit);
  bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (ok && band) {
    sqlite3_prepare_v2(b.db,
                       "UPDATE hsindex SET up05tot = (SELECT COUNT(*) FROM prn602a) "
                       "WHERE txdate = ?1",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, day);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
  }
  if (!exec(b.db, "COMMIT;") || !ok) {
    return false;
  }
  kept->clear();
  sqlite3_prepare_v2(b.db, "SELECT code FROM prn602a ORDER BY seq", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    kept->push_back(sqlite3_column_int(st, 0));
  }
  sqlite3_finalize(st);
  return true;
}

// Closing Price Compare in SQL: the stock-days of the range whose closing bid is a quote at or
// above the close, of the stocks that have a row on the last day, in stock order and newest
// day first.
bool sqlitePriceCompare(Bench& b, std::vector<int>* kept) {
  if (!exec(b.db, "BEGIN; DELETE FROM prn618;")) {
    return false;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      b.db,
      "INSERT INTO prn618 SELECT s.code, d.txdate, s.engname, d.dlyclo, d.bidclo, d.askclo,"
      " d.shatrade, 0, 'CloseBid >= ClosePrice' FROM stmast s JOIN dlysumy d ON d.code = s.code"
      " WHERE s.typecode = 'SEC' AND d.txdate BETWEEN ?1 AND ?2 AND d.bidclo > 0"
      " AND d.bidclo >= d.dlyclo"
      " AND EXISTS (SELECT 1 FROM dlysumy x WHERE x.code = s.code AND x.txdate = ?2)"
      " ORDER BY s.code, d.txdate DESC",
      -1, &st, nullptr);
  sqlite3_bind_int(st, 1, std::stoi(b.dates.front().dtos()));
  sqlite3_bind_int(st, 2, std::stoi(b.dates.back().dtos()));
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!exec(b.db, "COMMIT;") || !ok) {
    return false;
  }
  kept->clear();
  sqlite3_prepare_v2(b.db, "SELECT code FROM prn618 ORDER BY rowid", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    kept->push_back(sqlite3_column_int(st, 0));
  }
  sqlite3_finalize(st);
  return true;
}

// The highest test in SQL: the latest close of each stock of the type, not suspended and above
// 0, that reaches the highest non-suspended close of the 361 days ending on the latest day.
bool sqlitePeriodHigh(Bench& b, std::vector<int>* kept) {
  const Date latest = b.dates.back();
  if (!exec(b.db, "BEGIN; DELETE FROM prn630;")) {
    return false;
  }
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(b.db,
                     "INSERT INTO prn630 SELECT s.code, s.chiname, s.engname, 'H', "
                     " printf('%s $%.3f is highest between %s-%s', ?3, t.dlyclo, ?4, ?3)"
                     " FROM stmast s JOIN dlysumy t ON t.code = s.code AND t.txdate = ?1"
                     " WHERE s.typecode = 'SEC' AND t.issuspend <> 'Y' AND t.dlyclo > 0"
                     " AND t.dlyclo >= (SELECT MAX(f.dlyclo) FROM dlysumy f WHERE f.code = s.code"
                     "  AND f.txdate BETWEEN ?2 AND ?1 AND f.issuspend <> 'Y')"
                     " ORDER BY s.code",
                     -1, &st, nullptr);
  const std::string to = latest.toText();
  const std::string from = latest.addDays(-360).toText();
  sqlite3_bind_int(st, 1, std::stoi(latest.dtos()));
  sqlite3_bind_int(st, 2, std::stoi(latest.addDays(-360).dtos()));
  sqlite3_bind_text(st, 3, to.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 4, from.c_str(), -1, SQLITE_TRANSIENT);
  const bool ok = sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!exec(b.db, "COMMIT;") || !ok) {
    return false;
  }
  kept->clear();
  sqlite3_prepare_v2(b.db, "SELECT code FROM prn630 ORDER BY rowid", -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW) {
    kept->push_back(sqlite3_column_int(st, 0));
  }
  sqlite3_finalize(st);
  return true;
}

std::vector<int> keptByEngine(const Bench& b, const char* table = "PRN602A") {
  std::vector<int> codes;
  auto a = WorkArea::open((b.folder / table).string(), ShareMode::kShared);
  if (!a.ok()) {
    return codes;
  }
  for (xbase::Status s = (*a)->goTop(); s.ok() && !(*a)->eof(); s = (*a)->skip()) {
    auto v = (*a)->field("StCode");
    codes.push_back(v.ok() && v->isNumber() ? static_cast<int>(v->number()) : -1);
  }
  return codes;
}

// Runs the pair `step`: once each untimed, then one round per iteration. `engine` and `sqlite`
// return false when they fail; `kept` then reads what the engine kept.
void runPair(benchmark::State& state, const std::string& step, const std::function<bool()>& engine,
             const std::function<bool()>& sqlite, const std::function<std::vector<int>()>& kept) {
  const std::vector<bench_pairs::Side> sides = {{"engine/" + step, engine},
                                                {"sqlite/" + step, sqlite}};
  if (!engine() || !sqlite()) {
    state.SkipWithError((step + " failed").c_str());
    return;
  }
  int round = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string failed;
    if (!gBench->times.run(sides, round++, &failed)) {
      state.SkipWithError((failed + " failed").c_str());
      return;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  gBench->kept["engine/" + step] = kept();
}

void BM_TopRaise(benchmark::State& state) {
  runPair(
      state, "top_raise", [] { return scans::movers::XSTM602(1, true); },
      [] {
        return sqliteTopRaise(*gBench, 0, 999.9, kTop, false, &gBench->kept["sqlite/top_raise"]);
      },
      [] { return keptByEngine(*gBench); });
}
void BM_BandRun(benchmark::State& state) {
  const std::string day = gBench->dates.back().dtos();
  runPair(
      state, "band_run",
      [&] { return scans::movers::XSTM602(1, true, kBandFrom, kBandTo, kBandTop, day); },
      [] {
        return sqliteTopRaise(*gBench, kBandFrom, kBandTo, kBandTop, true,
                              &gBench->kept["sqlite/band_run"]);
      },
      [] { return keptByEngine(*gBench); });
}

// The form answered as a person would: the oldest day as From, ">=", "Include", OK; the
// browser at the end left with Esc.
bool enginePriceCompare(const Bench& b) {
  kit::TestDriver driver;
  driver.script.type("sFmDate", b.dates.front().toText());
  driver.script.type("rdb0030", "x");
  driver.script.type("rdb0023", "x");
  driver.script.act("wri");
  driver.script.act("esc");
  return scans::listings::XSTM618();
}
void BM_PriceCompare(benchmark::State& state) {
  runPair(
      state, "price_compare", [] { return enginePriceCompare(*gBench); },
      [] { return sqlitePriceCompare(*gBench, &gBench->kept["sqlite/price_compare"]); },
      [] { return keptByEngine(*gBench, "PRN618"); });
}

void BM_PeriodHigh(benchmark::State& state) {
  runPair(
      state, "period_high", [] { return scans::period_high_low::autoSTM630A(); },
      [] { return sqlitePeriodHigh(*gBench, &gBench->kept["sqlite/period_high"]); },
      [] { return keptByEngine(*gBench, "PRN630"); });
}

void printSummary(const Bench& b) {
  std::printf("\n%d stocks x %d days = %d daily rows\n", b.stocks, b.days, b.stocks * b.days);
  std::printf("Median time of each side (fastest .. slowest round):\n");
  b.times.printTimes();
  std::printf("Engine / SQLite, median of the rounds' (below 1: the engine is faster):\n");
  for (const char* step : {"top_raise", "band_run", "price_compare", "period_high"}) {
    const std::string e = std::string("engine/") + step;
    const std::string q = std::string("sqlite/") + step;
    if (!b.times.has(e) || !b.times.has(q) || b.kept.count(e) == 0 || b.kept.count(q) == 0) {
      continue;
    }
    b.times.printRatio(step, e, q);
    const auto& ek = b.kept.at(e);
    const auto& qk = b.kept.at(q);
    std::printf("  %-36s rows kept %zu / %zu, %s\n", "", ek.size(), qk.size(),
                ek == qk ? "same stocks in the same order" : "RESULTS DIFFER");
  }
}

}  // namespace

int main(int argc, char** argv) {
  Bench bench;
  gBench = &bench;
  bench.stocks = bench_market::envInt("TOLVO_BENCH_STOCKS", bench.stocks);
  bench.days = bench_market::envInt("TOLVO_BENCH_DAYS", bench.days);
  bench.rounds = bench_pairs::roundsFromEnv(bench.rounds);
  bench.dates = bench_market::tradingDays(bench.days);
  const char* tmp = std::getenv("TMPDIR");
  bench.folder = std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
                 ("tolvo_scan_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(bench.folder);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(bench.folder);
  kit::Context context;
  kit::ContextScope scope(context);
  kit::setUi(std::make_unique<kit::HeadlessUi>());
  kit::setTableFolder(bench.folder.string());
  xbase::setDeletedHidden(true);
  common::app().pSysLang = "ENG";
  int status = 1;
  std::printf("Building %d stocks x %d days ...\n", bench.stocks, bench.days);
  if (buildTables(bench) && buildSqlite(bench)) {
    benchmark::Initialize(&argc, argv);
    using Pair = void (*)(benchmark::State&);
    const std::pair<const char*, Pair> pairs[] = {{"BM_TopRaise", BM_TopRaise},
                                                  {"BM_BandRun", BM_BandRun},
                                                  {"BM_PriceCompare", BM_PriceCompare},
                                                  {"BM_PeriodHigh", BM_PeriodHigh}};
    for (const auto& [name, pair] : pairs) {
      benchmark::RegisterBenchmark(name, pair)
          ->Iterations(bench.rounds)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary(bench);
    status = 0;
  }
  sqlite3_close(bench.db);
  context.workspace().closeAll();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(bench.folder);
  return status;
}
