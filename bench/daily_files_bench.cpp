// One synthetic full trading day from report text to both daily data files, against gzip -6 of
// the same report text in the same run.
//
// The day: 2,200 main-board and 400 growth-board quotation rows (2,600), a short-selling list of
// 800 rows, and sales records of 1,000,000 deals spread over the stocks, eight deals to a line,
// with time-of-day marks and trade types among them. The two sides, run once each untimed, then
// in TOLVO_BENCH_ROUNDS rounds (7), taking turns to go first (see paired_runs.h and README.md):
//   parse     the report day as every driver runs it (checks, both readers, the sales records
//             through the work table STM900, the summary and detail data files written and
//             compressed)
//   gzip -6   the gzip program compressing the two report texts into /dev/null
// and the ratio parse / gzip, the median of the rounds' ratios with their spread. Smaller runs:
// TOLVO_BENCH_DEALS=100000 ./daily_files_bench
//
// The folder lives under $TMPDIR (or /tmp) and is removed at the end.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "download/data_files.h"
#include "download/report_parser.h"
#include "download/sales_records.h"
#include "paired_runs.h"
#include "platform/kit/context.h"
#include "platform/kit/headless_ui.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"

namespace {

namespace fs = std::filesystem;
using namespace kit::literals;

std::string pad(std::string s, size_t n) {
  s.resize(std::max(n, s.size()), ' ');
  return s;
}

std::string quotation(int code, int i) {
  char numbers[160];
  const double p = 1 + (i % 400) * 0.25;
  std::snprintf(numbers, sizeof numbers,
                "HKD %.3f %.3f %.3f %.3f %.3f %.3f %d,%03d,000 %d,%03d,500", p, p, p + 0.01,
                p + 0.02, p - 0.01, p, 1 + i % 90, i % 1000, 2 + i % 80, (i * 7) % 1000);
  char head[16];
  std::snprintf(head, sizeof head, "%6d ", code);
  return head + pad("STOCK " + std::to_string(code), 15) + pad("股份"_b5, 16) + numbers;
}

// The sales records of the stocks, `deals` in all.
void salesLines(std::string& out, int first, int count, long deals) {
  long left = deals;
  for (int s = 0; s < count && left > 0; ++s) {
    long mine = deals / count + (s < deals % count ? 1 : 0);
    const int code = first + s;
    std::string line = std::to_string(code) + " STOCK " + std::to_string(code) + " <";
    int onLine = 0;
    for (long k = 0; k < mine; ++k) {
      if (k == mine / 3) {
        line += " >";
      } else if (k == 2 * mine / 3) {
        line += " //";
      }
      line += " ";
      if (k % 17 == 5) {
        line += "CMUYDPX"[k % 7];
      }
      line += std::to_string(1 + k % 9) + ",000-" + std::to_string(10 + k % 50) + ".25";
      if (++onLine == 8) {
        out += line + "\r\n";
        line = "  ";
        onLine = 0;
      }
    }
    if (onLine > 0) {
      out += line + "\r\n";
    }
    left -= mine;
  }
}

void write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

int main() {
  const long deals = std::getenv("TOLVO_BENCH_DEALS") != nullptr
                         ? std::atol(std::getenv("TOLVO_BENCH_DEALS"))
                         : 1000000;
  const char* tmp = std::getenv("TMPDIR");
  const fs::path folder =
      fs::path(tmp != nullptr ? tmp : "/tmp") / ("tolvo-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder / "dat");
  const fs::path before = fs::current_path();
  fs::current_path(folder);

  kit::Context context;
  kit::ContextScope scope(context);
  auto previous = kit::setUi(std::make_unique<kit::HeadlessUi>());
  common::app().pErrorLogFile = (folder / "AllError.log").string();
  xbase::DataDictionary& dd = xbase::DataDictionary::global();
  if (!download::registerWorkTable(dd).ok() || !dd.create(folder.string(), "STM900").ok()) {
    std::fprintf(stderr, "cannot make STM900\n");
    return 1;
  }

  const long mainDeals = deals * 5 / 6;
  std::string mainText =
      "MAIN BOARD AND TRADING ONLY STOCKS\r\nDAILY QUOTATIONS\r\n" +
      "日期 DATE: 05 MAR 2024   星期 DAY: TUESDAY\r\n其他資料\r\n"_b5 +
      "成交金額(HK$) : 90,123,456,789\r\n成交股數(Shares) : 12,345,678,901\r\n"_b5 +
      "成交宗數(Deals) : 1,234,567\r\n恆生指數 HANG SENG INDEX 16,500.12 16,595.97 16,589.10 \r\n"_b5 +
      "收市報價\r\n報價\r\n"_b5;
  for (int i = 0; i < 2200; ++i) {
    mainText += quotation(1 + i, i) + "\r\n";
  }
  mainText += "-------------------\r\n" + "股票名稱\r\n"_b5;
  salesLines(mainText, 1, 2200, mainDeals);
  mainText += "-------------------\r\n" + "賣空成交-每日報表\r\n"_b5;
  for (int i = 0; i < 800; ++i) {
    mainText +=
        std::to_string(1 + i) + " S 1,000 25,000 " + std::to_string(10000 + i) + " 1,000,000\r\n";
  }
  mainText += "---------------\r\n" + "其他資料\r\n"_b5;
  std::string gemText =
      "GROWTH ENTERPRISE MARKET\r\nDAILY QUOTATIONS\r\n" +
      "日期 DATE: 05 MAR 2024   星期 DAY: TUESDAY\r\n其他資料\r\n報價\r\n報價\r\n"_b5;
  for (int i = 0; i < 400; ++i) {
    gemText += quotation(8001 + i, i) + "\r\n";
  }
  gemText += "-------------------\r\n" + "股票名稱\r\n"_b5;
  salesLines(gemText, 8001, 400, deals - mainDeals);
  gemText += "-------------------\r\n" + "其他資料\r\n"_b5;
  const std::string mainPath = (folder / "M240305.TXT").string();
  const std::string gemPath = (folder / "G240305.TXT").string();
  write(mainPath, mainText);
  write(gemPath, gemText);

  auto parse = [&] {
    download::SalesWorkTable table;
    if (!table.open()) {
      std::fprintf(stderr, "cannot open STM900\n");
      return false;
    }
    download::ReportRun run;
    run.tradeDate = xbase::Date::fromYmd(2024, 3, 5);
    run.needDetail = true;
    run.unattended = true;
    run.dataFolder = (folder / "dat").string() + "/";
    if (!download::generateDay(table, run, mainPath, gemPath)) {
      std::fprintf(stderr, "the day failed; see %s\n", common::app().pErrorLogFile.c_str());
      return false;
    }
    table.close();
    return true;
  };
  const std::string command = "gzip -6 -c '" + mainPath + "' '" + gemPath + "' > /dev/null";
  auto gzip = [&] {
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "gzip failed\n");
      return false;
    }
    return true;
  };
  const std::vector<bench_pairs::Side> sides = {{"parse", parse}, {"gzip", gzip}};
  bench_pairs::Rounds times;
  const int rounds = bench_pairs::roundsFromEnv(7);
  if (!parse() || !gzip()) {
    return 1;
  }
  for (int round = 0; round < rounds; ++round) {
    if (!times.run(sides, round)) {
      return 1;
    }
  }
  auto summary = download::readSummaryFile((folder / "dat" / "S240305.DAT").string());
  auto detail = download::readDetailFile((folder / "dat" / "D240305.DAT").string());
  std::printf("report text        %10.1f MB\n", (mainText.size() + gemText.size()) / 1e6);
  std::printf("records read back  %10zu stocks, %zu deals\n",
              summary.ok() ? summary->stocks.size() : 0, detail.ok() ? detail->deals.size() : 0);
  std::printf("data files         %10.1f MB compressed, %.1f MB of record lines\n",
              (fs::file_size(folder / "dat" / "S240305.DAT") +
               fs::file_size(folder / "dat" / "D240305.DAT")) /
                  1e6,
              (summary.ok() ? summary->stocks.size() * 129.0 : 0) / 1e6 +
                  (detail.ok() ? detail->deals.size() * 60.0 : 0) / 1e6);
  std::printf("median time of each side (fastest .. slowest round):\n");
  times.printTimes();
  times.printRatio("parse to both files / gzip -6", "parse", "gzip");

  kit::setUi(std::move(previous));
  fs::current_path(before);
  fs::remove_all(folder);
  return 0;
}
