// One stock's chart, loaded from the tables and drawn into the picture, against the raw read of
// the same rows of the daily summary.
//
// The stock has ten years of daily rows (2,600 trading days) in DLYSUMY among 50 other stocks,
// the market has a row for every day in HSINDEX, and the chart is drawn on a desktop of
// 2800 x 1200 pixels at one pixel a day, with three moving averages, the index overlay, MACD in
// indicator panel A and two RSI lines in panel B. For 250, 500, 1,000 and 2,500 days on screen:
//   raw/read      seek the stock in DLYSUMY1 and read date, high, low, close, shares, previous
//                 close and the suspension mark of the rows the chart reads (the days shown and
//                 their warm-up), nothing else
//   chart/load    GETDLYARY: the same rows into the day arrays with the index points of every
//                 day, the repair and all indicator lines
//   chart/draw    the redraw of the loaded stock: frame, scale limits, axes, bars, panels,
//                 index line, name line, moving averages
//   chart/full    the key handling's load and redraw (name look-up, news, load, draw, picture
//                 kept), what a user waits for after Enter
// Each runs once untimed, then in TOLVO_BENCH_ROUNDS rounds (15) in an order that turns from round
// to round (see paired_runs.h and README.md). Printed: the median time of each, the full redraw
// against one 60 Hz frame (16.7 ms) and as a ratio to the raw read (the median of the rounds'
// ratios, with their spread), and the cost per day shown.
//
// The data lives in a fresh folder under $TMPDIR (or /tmp), removed at the end.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chart/engine/chart_drawing.h"
#include "chart/engine/chart_load.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/day_arrays.h"
#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "paired_runs.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"

namespace {

constexpr int kCode = 5;
constexpr int kStockDays = 2600;
constexpr int kOtherStocks = 50;

xbase::Date firstDay() {
  return xbase::Date::fromYmd(2010, 1, 4);
}

std::vector<xbase::Date> tradingDays(int count) {
  std::vector<xbase::Date> days;
  for (xbase::Date d = firstDay(); static_cast<int>(days.size()) < count; d = d.addDays(1)) {
    if (d.dayOfWeek() != 1 && d.dayOfWeek() != 7) {
      days.push_back(d);
    }
  }
  return days;
}

void check(const xbase::Status& status, const char* what) {
  if (!status.ok()) {
    std::fprintf(stderr, "%s: %s\n", what, status.toString().c_str());
    std::exit(1);
  }
}

void makeTables(const std::string& folder) {
  xbase::DataDictionary& dd = xbase::DataDictionary::global();
  check(master::registerTables(dd), "declare master");
  check(master::registerDailyTables(dd), "declare daily");
  for (const char* t : {"STMAST", "DLYSUMY", "DLYNEWS", "HSINDEX"}) {
    check(dd.create(folder, t), t);
  }
  std::vector<xbase::Date> days = tradingDays(kStockDays);
  auto stmast = xbase::WorkArea::open(folder + "/STMAST", xbase::ShareMode::kExclusive).value();
  check(stmast->addIndex("STMAST1"), "STMAST1");
  check(stmast->append(), "stmast");
  check(stmast->replace("StCode", kCode), "code");
  check(stmast->replace("StEngName", "TOLVO HOLDINGS"), "name");
  check(stmast->commit(), "stmast");
  auto sumy = xbase::WorkArea::open(folder + "/DLYSUMY", xbase::ShareMode::kExclusive).value();
  auto hsi = xbase::WorkArea::open(folder + "/HSINDEX", xbase::ShareMode::kExclusive).value();
  for (size_t i = 0; i < days.size(); ++i) {
    double t = static_cast<double>(i);
    for (int stock = kCode; stock <= kCode + kOtherStocks; ++stock) {
      double close = 20 + 6 * std::sin(t / 40 + stock) + 2 * std::sin(t / 7) + stock * 0.01;
      close = std::round(close * 1000) / 1000;
      check(sumy->append(), "append");
      check(sumy->replace("StCode2", common::STENCODE(stock)), "StCode2");
      check(sumy->replace("TxDate", days[i]), "TxDate");
      check(sumy->replace("DlyHigh", close + 0.2), "high");
      check(sumy->replace("DlyLow", close - 0.2), "low");
      check(sumy->replace("DlyClo", close), "close");
      check(sumy->replace("PreClo", close - 0.05), "preclo");
      check(sumy->replace("ShaTrade", 100000 + 1000 * (static_cast<int>(i) % 97)), "shares");
    }
    check(hsi->append(), "hsi");
    check(hsi->replace("TxDate", days[i]), "hsi date");
    check(hsi->replace("DlyHsi", 22000 + 2000 * std::cos(t / 60)), "points");
    check(hsi->replace("TurnOver", 6e10), "turnover");
  }
  check(sumy->createIndex(folder + "/DLYSUMY1", "StCode2+DESCEND(dtos(TxDate))"), "DLYSUMY1");
  check(hsi->createIndex(folder + "/HSINDEX1", "DESCEND(dtos(TxDate))"), "HSINDEX1");
  check(sumy->commit(), "sumy");
  check(hsi->commit(), "hsi");
}

chart::ChartState chartFor(int shown) {
  chart::ChartSettings settings;
  settings.ta2Chart = "Y";
  settings.chartScale = "E";
  settings.hasHsi = "Y";
  settings.chartBgCol = 1;
  chart::ChartState s;
  chart::initChartState(s, {2800, 1200}, settings);
  s.xScrRecMax = shown;
  s.xL1MaAvgOn = s.xL2MaAvgOn = s.xL3MaAvgOn = true;
  s.xTaTypeA = "MACD";
  s.xTaTypeB = "RSI";
  s.xL3TaAvgOnA = true;
  s.xL2TaAvgOnB = s.xL3TaAvgOnB = true;
  s.xTa2ValB = 14;
  s.xTa3ValB = 9;
  s.xEndDate = tradingDays(kStockDays).back();
  chart::DRAWGRID(s);
  chart::PUSHSCRMISC(s);
  return s;
}

// The raw read of the rows the chart reads for `rows` rows.
double rawRead(int rows) {
  xbase::WorkArea* sumy = xbase::Workspace::active().find("DLYSUMY");
  std::string key = common::STENCODE(kCode);
  double sum = 0;
  if (!sumy->seek(key).ok() || !sumy->found()) {
    std::exit(2);
  }
  const int fields[] = {sumy->fieldIndex("TxDate"),   sumy->fieldIndex("DlyHigh"),
                        sumy->fieldIndex("DlyLow"),   sumy->fieldIndex("DlyClo"),
                        sumy->fieldIndex("ShaTrade"), sumy->fieldIndex("PreClo")};
  const int code = sumy->fieldIndex("StCode2");
  const int suspend = sumy->fieldIndex("IsSuspend");
  for (int n = 0; n < rows && !sumy->eof() && sumy->fieldBytes(code) == key; ++n) {
    for (int f : fields) {
      xbase::Value v = sumy->fieldAt(f);
      sum += v.isNumber() ? v.number() : 1;
    }
    sum += sumy->fieldBytes(suspend) == "Y" ? 1 : 0;
    if (!sumy->skip().ok()) {
      break;
    }
  }
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  common::app().pSysLang = "ENG";
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path folder = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") /
                                 ("chart_draw_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  makeTables(folder.string());
  xbase::Workspace& ws = xbase::Workspace::active();
  for (const char* t : {"STMAST", "DLYSUMY", "DLYNEWS", "HSINDEX"}) {
    auto a = ws.open((folder / t).string(), xbase::ShareMode::kShared);
    check(a.status(), t);
    check((*a)->addIndex(std::string(t) + "1"), "index");
  }

  const int rounds = bench_pairs::roundsFromEnv(15);
  std::printf("%8s %8s %10s %10s %10s %10s %9s %14s %12s %12s\n", "days", "rows", "raw ms",
              "load ms", "draw ms", "full ms", "full/raw", "(spread)", "frames(60Hz)",
              "full us/day");
  for (int shown : {250, 500, 1000, 2500}) {
    chart::ChartState s = chartFor(shown);
    int rows = shown + chart::warmUpRows(s);
    double sink = 0;
    auto side = [](const char* name, std::function<void()> work) {
      return bench_pairs::Side{name, [work] {
                                 work();
                                 return true;
                               }};
    };
    const std::vector<bench_pairs::Side> sides = {
        side("raw", [&] { sink += rawRead(rows); }),
        side("load",
             [&] {
               chart::resetStock(s);
               if (!chart::GETDLYARY(s, kCode)) {
                 std::exit(3);
               }
             }),
        side("draw",
             [&] {
               chart::DRAWGRID(s);
               chart::drawLoadedStock(s);
             }),
        side("full", [&] { chart::loadAndDrawStock(s, kCode); })};
    for (const auto& each : sides) {
      each.run();
    }
    bench_pairs::Rounds times;
    for (int round = 0; round < rounds; ++round) {
      times.run(sides, round);
    }
    benchmark::DoNotOptimize(sink);
    auto ms = [&](const char* name) { return times.times(name).median * 1e3; };
    const bench_pairs::Spread ratio = times.ratio("full", "raw");
    std::printf("%8d %8d %10.3f %10.3f %10.3f %10.3f %9.1f %6.1f..%-6.1f %12.2f %12.2f\n", shown,
                rows, ms("raw"), ms("load"), ms("draw"), ms("full"), ratio.median, ratio.low,
                ratio.high, ms("full") / (1000.0 / 60), ms("full") * 1000 / shown);
    if (static_cast<int>(s.xDlyAry.size()) != shown) {
      std::fprintf(stderr, "expected %d bars, got %zu\n", shown, s.xDlyAry.size());
      return 4;
    }
  }
  ws.closeAll();
  std::filesystem::remove_all(folder);
  return 0;
}
