// One full trading day imported into daily tables that already hold years of days, against
// SQLite inserting the same rows into indexed tables of the same size in one transaction.
//
// The day: TOLVO_BENCH_STOCKS stocks (2,600) into DLYSUMY, SHORTSL and STMAST (names unchanged),
// the market row into HSINDEX, and TOLVO_BENCH_DEALS deals (1,000,000) into DLYDETL. Before it,
// DLYSUMY and SHORTSL hold TOLVO_BENCH_DAYS days of every stock (2,500), HSINDEX those days,
// STMAST every stock, and DLYDETL TOLVO_BENCH_DETAIL_DAYS days of deals (2; a table of 2,500
// days of a million deals each would be 2.5 billion rows). SQLite gets tables of the same rows
// with the same indexes.
//
// The two sides, run on one day untimed, then in TOLVO_BENCH_ROUNDS rounds (5) of one new day
// each, taking turns to go first (see paired_runs.h and README.md):
//   engine  the summary and detail data files of the day (written beforehand by the download's
//           writer) through the import units: open, orders, read and judge, write, close; then
//           an fdatasync of every table, memo and index file of the folder, timed apart
//   sqlite  one transaction of prepared INSERTs (STMAST rows replaced) of the same rows, durable:
//           synchronous=FULL (its default) in WAL mode, so the commit waits for the disk
// The ratios: the import alone, and the import with the fdatasync (what an import that syncs its
// files at the end costs), each against SQLite; the median of the rounds' ratios with their
// spread. The data lives in a fresh folder under $TMPDIR (or /tmp), removed at the end.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "download/data_files.h"
#include "import/data_file_import.h"
#include "paired_runs.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "shell/subsystems.h"

namespace {

namespace fs = std::filesystem;
using xbase::Date;
using xbase::Status;
using xbase::Value;

int envInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

void check(const Status& s, const char* what) {
  if (!s.ok()) {
    std::fprintf(stderr, "%s: %s\n", what, s.message().c_str());
    std::exit(1);
  }
}

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The trading days before the imported one, oldest first: weekdays.
std::vector<Date> pastDays(Date imported, int count) {
  std::vector<Date> days;
  for (Date d = imported.addDays(-1); static_cast<int>(days.size()) < count; d = d.addDays(-1)) {
    if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
      days.insert(days.begin(), d);
    }
  }
  return days;
}

double price(int code, int salt) {
  return 1 + (code * 37 + salt * 11) % 500 / 10.0;
}

// Appends rows to a table opened alone without indexes, then builds its indexes.
void fill(const std::string& folder, const std::string& table, size_t rows,
          const std::function<void(xbase::WorkArea&, size_t)>& row) {
  auto area = xbase::WorkArea::open(folder + table, xbase::ShareMode::kExclusive);
  check(area.status(), table.c_str());
  for (size_t i = 0; i < rows; ++i) {
    check((*area)->append(), "append");
    row(**area, i);
  }
  check((*area)->commit(), "commit");
  area->reset();
  auto built = xbase::DataDictionary::global().reindex(folder, table);
  check(built.status(), "reindex");
}

void put(xbase::WorkArea& a, const char* field, const Value& v) {
  check(a.replace(field, v), field);
}

void exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, error);
    std::exit(1);
  }
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, sqlite3_errmsg(db));
    std::exit(1);
  }
  return s;
}

void step(sqlite3_stmt* s) {
  if (sqlite3_step(s) != SQLITE_DONE) {
    std::fprintf(stderr, "sqlite step failed\n");
    std::exit(1);
  }
  sqlite3_reset(s);
}

// The files the import writes to: every table, memo and index file of `folder`, synced to disk.
bool syncTables(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".DBF" && ext != ".NTX" && ext != ".DBT") {
      continue;
    }
    const int fd = ::open(entry.path().c_str(), O_RDONLY);
    if (fd < 0 || ::fdatasync(fd) != 0) {
      std::fprintf(stderr, "cannot sync %s\n", entry.path().c_str());
      if (fd >= 0) {
        ::close(fd);
      }
      return false;
    }
    ::close(fd);
  }
  return true;
}

// One imported day: its stocks, short sells, market row and deals.
struct Day {
  Date date;
  download::SummaryData summary;
  std::vector<download::DealRecord> deals;
};

Day makeDay(Date date, int stocks, int dealsPerStock) {
  Day day;
  day.date = date;
  for (int c = 1; c <= stocks; ++c) {
    download::StockRecord r;
    r.code = c;
    r.day = date;
    r.close = price(c, 7);
    r.high = r.close + 0.5;
    r.low = r.close;
    r.preClose = r.close;
    r.shares = 1000.0 * c;
    r.turnover = r.shares * r.close;
    r.engName = "STOCK " + std::to_string(c);
    r.board = "SEC";
    day.summary.stocks.push_back(r);
    day.summary.shortSells.push_back({c, date, 100, 1000, r.shares, r.turnover, 1.5});
  }
  day.summary.market = download::MarketRecord{date, 16500, 16400, 9e9, 9e8, 99999};
  for (int c = 1; c <= stocks; ++c) {
    for (int s = 1; s <= dealsPerStock; ++s) {
      download::DealRecord d;
      d.code = c;
      d.day = date;
      d.sequence = s;
      d.shares = 1000;
      d.price = price(c, s);
      d.turnover = d.shares * d.price;
      d.mark = "am";
      d.type = " ";
      day.deals.push_back(d);
    }
  }
  return day;
}

}  // namespace

int main() {
  const int stocks = envInt("TOLVO_BENCH_STOCKS", 2600);
  const int days = envInt("TOLVO_BENCH_DAYS", 2500);
  const int detailDays = envInt("TOLVO_BENCH_DETAIL_DAYS", 2);
  const int deals = envInt("TOLVO_BENCH_DEALS", 1000000);
  const int rounds = bench_pairs::roundsFromEnv(5);
  const char* tmp = std::getenv("TMPDIR");
  const fs::path root = fs::path(tmp != nullptr ? tmp : "/tmp") /
                        ("tolvo-import-bench-" + std::to_string(::getpid()));
  fs::create_directories(root / "DLYDAT");
  const std::string folder = root.string() + "/";
  fs::current_path(root);

  check(shell::registerAll(), "register");
  common::AppState& app = common::app();
  app.pExePath = folder;
  app.pDlyDatDir = folder + "DLYDAT/";
  app.pErrorLogFile = folder + "AllError.log";
  kit::setTableFolder(folder);
  xbase::setDeletedHidden(true);
  for (const char* t :
       {"DLYSUMY", "DLYDETL", "DLYNEWS", "HSINDEX", "SHORTSL", "STMAST", "B4NAME", "RESTDAY"}) {
    check(xbase::DataDictionary::global().create(folder, t), t);
  }

  const Date today = Date::fromYmd(2024, 3, 5);
  const std::vector<Date> past = pastDays(today, days);
  const std::vector<Date> detailPast = pastDays(today, detailDays);
  const int dealsPerStock = std::max(1, deals / stocks);
  std::vector<std::string> code2(static_cast<size_t>(stocks) + 1);
  for (int c = 1; c <= stocks; ++c) {
    code2[static_cast<size_t>(c)] = common::STENCODE(c);
  }
  auto stockOfRow = [stocks](size_t i) { return static_cast<int>(i % stocks) + 1; };

  // ---- The stored years, in both stores.
  std::printf("filling %d days of %d stocks and %d days of %d deals...\n", days, stocks, detailDays,
              deals);
  const double fillSeconds = seconds([&] {
    const size_t summaryRows = past.size() * static_cast<size_t>(stocks);
    fill(folder, "DLYSUMY", summaryRows, [&](xbase::WorkArea& a, size_t i) {
      const int c = stockOfRow(i);
      put(a, "StCode2", code2[static_cast<size_t>(c)]);
      put(a, "TxDate", past[i / static_cast<size_t>(stocks)]);
      put(a, "DlyClo", price(c, static_cast<int>(i)));
      put(a, "ShaTrade", 1000.0 * c);
    });
    fill(folder, "SHORTSL", summaryRows, [&](xbase::WorkArea& a, size_t i) {
      put(a, "StCode", stockOfRow(i));
      put(a, "TxDate", past[i / static_cast<size_t>(stocks)]);
      put(a, "ShortSha", 100.0);
    });
    fill(folder, "HSINDEX", past.size(), [&](xbase::WorkArea& a, size_t i) {
      put(a, "TxDate", past[i]);
      put(a, "DlyHsi", 16000.0 + static_cast<double>(i % 1000));
    });
    fill(folder, "STMAST", static_cast<size_t>(stocks), [&](xbase::WorkArea& a, size_t i) {
      put(a, "StCode", static_cast<int>(i) + 1);
      put(a, "StEngName", "STOCK " + std::to_string(i + 1));
      put(a, "NameStart", past.front());
    });
    const size_t perDay = static_cast<size_t>(dealsPerStock) * static_cast<size_t>(stocks);
    fill(folder, "DLYDETL", detailPast.size() * perDay, [&](xbase::WorkArea& a, size_t i) {
      const size_t inDay = i % perDay;
      const int c = static_cast<int>(inDay / static_cast<size_t>(dealsPerStock)) + 1;
      put(a, "StCode2", code2[static_cast<size_t>(c)]);
      put(a, "TxDate", detailPast[i / perDay]);
      put(a, "Seq2", static_cast<int>(inDay % static_cast<size_t>(dealsPerStock)) + 1);
      put(a, "StPrice", price(c, static_cast<int>(i)));
    });
  });

  // ---- SQLite: the same stored rows and indexes, then the day in one transaction.
  sqlite3* db = nullptr;
  sqlite3_open((folder + "bench.sqlite").c_str(), &db);
  exec(db, "PRAGMA journal_mode=WAL");
  exec(db, "PRAGMA synchronous=FULL");
  exec(db,
       "CREATE TABLE dlysumy(code2 TEXT, txdate TEXT, suspend TEXT, bid REAL, ask REAL,"
       " high REAL, low REAL, close REAL, preclose REAL, shares REAL, turnover REAL)");
  exec(db,
       "CREATE TABLE shortsl(code INT, txdate TEXT, shortsha REAL, shortturn REAL,"
       " shares REAL, turnover REAL, percent REAL, high REAL, low REAL, close REAL,"
       " preclose REAL)");
  exec(db,
       "CREATE TABLE hsindex(txdate TEXT, hsi REAL, prehsi REAL, turnover REAL,"
       " shares REAL, deals REAL, shortturn REAL, percent REAL)");
  exec(db,
       "CREATE TABLE stmast(code INT PRIMARY KEY, engname TEXT, chiname TEXT,"
       " typecode TEXT, namestart TEXT)");
  exec(db,
       "CREATE TABLE dlydetl(code2 TEXT, txdate TEXT, seq INT, shares REAL, price REAL,"
       " turnover REAL, ampm TEXT, txtype TEXT)");
  const double sqliteFill = seconds([&] {
    exec(db, "BEGIN");
    sqlite3_stmt* s =
        prepare(db, "INSERT INTO dlysumy(code2, txdate, close, shares) VALUES(?,?,?,?)");
    sqlite3_stmt* sh = prepare(db, "INSERT INTO shortsl(code, txdate, shortsha) VALUES(?,?,100)");
    for (size_t i = 0; i < past.size() * static_cast<size_t>(stocks); ++i) {
      const int c = stockOfRow(i);
      const std::string d = past[i / static_cast<size_t>(stocks)].dtos();
      sqlite3_bind_text(s, 1, code2[static_cast<size_t>(c)].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 2, d.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(s, 3, price(c, static_cast<int>(i)));
      sqlite3_bind_double(s, 4, 1000.0 * c);
      step(s);
      sqlite3_bind_int(sh, 1, c);
      sqlite3_bind_text(sh, 2, d.c_str(), -1, SQLITE_TRANSIENT);
      step(sh);
    }
    sqlite3_finalize(s);
    sqlite3_finalize(sh);
    s = prepare(db, "INSERT INTO hsindex(txdate, hsi) VALUES(?, 16000)");
    for (const Date& d : past) {
      sqlite3_bind_text(s, 1, d.dtos().c_str(), -1, SQLITE_TRANSIENT);
      step(s);
    }
    sqlite3_finalize(s);
    s = prepare(db, "INSERT INTO stmast(code, engname, namestart) VALUES(?,?,?)");
    for (int c = 1; c <= stocks; ++c) {
      sqlite3_bind_int(s, 1, c);
      sqlite3_bind_text(s, 2, ("STOCK " + std::to_string(c)).c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 3, past.front().dtos().c_str(), -1, SQLITE_TRANSIENT);
      step(s);
    }
    sqlite3_finalize(s);
    s = prepare(db, "INSERT INTO dlydetl(code2, txdate, seq, price) VALUES(?,?,?,?)");
    const size_t perDay = static_cast<size_t>(dealsPerStock) * static_cast<size_t>(stocks);
    for (size_t i = 0; i < detailPast.size() * perDay; ++i) {
      const size_t inDay = i % perDay;
      const int c = static_cast<int>(inDay / static_cast<size_t>(dealsPerStock)) + 1;
      sqlite3_bind_text(s, 1, code2[static_cast<size_t>(c)].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 2, detailPast[i / perDay].dtos().c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 3, static_cast<int>(inDay % static_cast<size_t>(dealsPerStock)) + 1);
      sqlite3_bind_double(s, 4, price(c, static_cast<int>(i)));
      step(s);
    }
    sqlite3_finalize(s);
    exec(db, "COMMIT");
    exec(db, "CREATE INDEX dlysumy1 ON dlysumy(code2, txdate DESC)");
    exec(db, "CREATE INDEX shortsl1 ON shortsl(code, txdate DESC)");
    exec(db, "CREATE INDEX shortsl2 ON shortsl(txdate DESC, code)");
    exec(db, "CREATE INDEX hsindex1 ON hsindex(txdate DESC)");
    exec(db, "CREATE INDEX stmast2 ON stmast(upper(engname))");
    exec(db, "CREATE INDEX stmast3 ON stmast(chiname)");
    exec(db, "CREATE INDEX dlydetl1 ON dlydetl(code2, txdate DESC, seq)");
  });

  // ---- The days, after the stored ones: the first imported untimed by both sides, then one
  // per round. Their data files are written beforehand by the download's writer.
  std::vector<Day> importDays;
  for (Date d = today; static_cast<int>(importDays.size()) < rounds + 1; d = d.addDays(1)) {
    if (d.dayOfWeek() == 1 || d.dayOfWeek() == 7) {
      continue;
    }
    importDays.push_back(makeDay(d, stocks, dealsPerStock));
    const Day& day = importDays.back();
    check(download::writeSummaryFile(app.pDlyDatDir, d, day.summary), "summary file");
    check(download::writeDetailFile(app.pDlyDatDir, d, day.deals), "detail file");
  }
  // Reading the two files alone, to tell the reading from the writing.
  const double reading = seconds([&] {
    check(download::readSummaryFile(app.pDlyDatDir + download::summaryFileName(today)).status(),
          "read summary");
    check(download::readDetailFile(app.pDlyDatDir + download::detailFileName(today)).status(),
          "read detail");
  });

  bench_pairs::Rounds times;
  int round = -1;  // the untimed first day
  const Day* day = nullptr;
  auto engineDay = [&] {
    bool imported = false;
    import::SummaryImport summary(true);
    import::DetailImport detail(true);
    const double summarySeconds = seconds([&] {
      imported = summary.OPENDBF300();
      summary.OPENNTX300();
      imported =
          summary.DODLYSUMY300(download::summaryFileName(day->date), false, false) && imported;
      summary.CLODBF300();
    });
    const double detailSeconds = seconds([&] {
      imported = detail.OPENDBF301() && imported;
      detail.OPENNTX301();
      imported = detail.DODLYDETL301(download::detailFileName(day->date), false, false) && imported;
      detail.CLODBF301();
    });
    if (!imported) {
      std::fprintf(stderr, "the import failed; see %s\n", app.pErrorLogFile.c_str());
      return false;
    }
    bool synced = true;
    const double syncSeconds = seconds([&] { synced = syncTables(root); });
    if (round >= 0) {
      times.set("engine/summary", round, summarySeconds);
      times.set("engine/detail", round, detailSeconds);
      times.set("engine/import_day", round, summarySeconds + detailSeconds);
      times.set("engine/fdatasync", round, syncSeconds);
    }
    return synced;
  };
  auto sqliteDay = [&] {
    exec(db, "BEGIN");
    const std::string d = day->date.dtos();
    sqlite3_stmt* s = prepare(db, "INSERT INTO dlysumy VALUES(?,?,' ',?,?,?,?,?,?,?,?)");
    sqlite3_stmt* sh = prepare(db, "INSERT INTO shortsl VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* st = prepare(db, "INSERT OR REPLACE INTO stmast VALUES(?,?,?,?,?)");
    for (const download::StockRecord& r : day->summary.stocks) {
      sqlite3_bind_text(s, 1, code2[static_cast<size_t>(r.code)].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 2, d.c_str(), -1, SQLITE_STATIC);
      double values[] = {r.bid, r.ask, r.high, r.low, r.close, r.preClose, r.shares, r.turnover};
      for (int k = 0; k < 8; ++k) {
        sqlite3_bind_double(s, 3 + k, values[k]);
      }
      step(s);
      sqlite3_bind_int(st, 1, r.code);
      sqlite3_bind_text(st, 2, r.engName.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, r.chiName.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 4, r.board.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 5, past.front().dtos().c_str(), -1, SQLITE_TRANSIENT);
      step(st);
    }
    for (const download::ShortSellRecord& r : day->summary.shortSells) {
      sqlite3_bind_int(sh, 1, r.code);
      sqlite3_bind_text(sh, 2, d.c_str(), -1, SQLITE_STATIC);
      double values[] = {
          r.shortShares, r.shortTurnover, r.shares, r.turnover, r.percent, 0, 0, 0, 0};
      for (int k = 0; k < 9; ++k) {
        sqlite3_bind_double(sh, 3 + k, values[k]);
      }
      step(sh);
    }
    sqlite3_finalize(s);
    sqlite3_finalize(sh);
    sqlite3_finalize(st);
    s = prepare(db, "INSERT INTO hsindex VALUES(?, 16500, 16400, 9e9, 9e8, 99999, 0, 0)");
    sqlite3_bind_text(s, 1, d.c_str(), -1, SQLITE_STATIC);
    step(s);
    sqlite3_finalize(s);
    s = prepare(db, "INSERT INTO dlydetl VALUES(?,?,?,?,?,?,?,?)");
    for (const download::DealRecord& r : day->deals) {
      sqlite3_bind_text(s, 1, code2[static_cast<size_t>(r.code)].c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 2, d.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_int(s, 3, r.sequence);
      sqlite3_bind_double(s, 4, r.shares);
      sqlite3_bind_double(s, 5, r.price);
      sqlite3_bind_double(s, 6, r.turnover);
      sqlite3_bind_text(s, 7, r.mark.c_str(), -1, SQLITE_STATIC);
      sqlite3_bind_text(s, 8, r.type.c_str(), -1, SQLITE_STATIC);
      step(s);
    }
    sqlite3_finalize(s);
    exec(db, "COMMIT");
    return true;
  };
  const std::vector<bench_pairs::Side> sides = {{"engine/import_day+fdatasync", engineDay},
                                                {"sqlite/insert_day", sqliteDay}};
  day = &importDays[0];
  if (!engineDay() || !sqliteDay()) {
    return 1;
  }
  for (round = 0; round < rounds; ++round) {
    day = &importDays[static_cast<size_t>(round) + 1];
    if (!times.run(sides, round)) {
      return 1;
    }
  }
  sqlite3_close(db);

  std::printf(
      "stored: %d days x %d stocks, %d days x %d deals (engine fill %.1f s, sqlite fill "
      "%.1f s); reading the two data files of a day %.3f s\n",
      days, stocks, detailDays, dealsPerStock * stocks, fillSeconds, sqliteFill, reading);
  std::printf("median time of each side (fastest .. slowest round):\n");
  times.printTimes();
  std::printf("engine / sqlite, median of the rounds' (goal: at most 1.0 with both durable):\n");
  times.printRatio("import / sqlite durable", "engine/import_day", "sqlite/insert_day");
  times.printRatio("import + fdatasync / sqlite durable", "engine/import_day+fdatasync",
                   "sqlite/insert_day");
  fs::current_path("/");
  fs::remove_all(root);
  return 0;
}
