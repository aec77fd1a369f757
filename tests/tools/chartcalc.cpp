// chartcalc: a test-only command line that computes the chart's indicator lines for days read
// from a CSV file, through the chart engine's own functions, so that tests and people can check
// the values the chart draws against values worked out elsewhere. `chartcalc --help` tells more.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chart/engine/indicators.h"
#include "platform/xbase/date.h"
#include "platform/xbase/number_text.h"

namespace chart {
namespace {

// The three exit statuses the help text lists: done, unreadable input, wrong usage.
constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

constexpr const char* kHelp =
    R"help(chartcalc - the chart's moving averages, RSI and MACD of days read from a CSV file.

Usage:
  chartcalc [FILE] [--visible N] [--warm-up W] [--ma P1,P2,P3] [--rsi P2,P3]
            [--macd P1,P2,P3]
  chartcalc --help

FILE (standard input when missing or '-') holds one day per line, oldest first:
  date,high,low,close,volume
with the date as yyyy-mm-dd, yyyymmdd or dd/mm/yyyy. A first line whose date
cannot be read is taken as a header and skipped; empty lines are skipped.

  --visible N   the newest N days are the days on screen (default: all days)
  --warm-up W   the W days before them warm up the lines (default: all older days)
  --ma          lengths of one to three moving averages of the close
  --rsi         lengths of one or two RSI lines (the panel's second and third period)
  --macd        the two EMA periods and the signal period; periods whose signal
                period is greater than the smaller EMA period are refused

Days without a close take the close of the nearest older day that has one, as
the chart repairs them, before anything is computed.

Output: CSV, one line per visible day, oldest first, after a header line:
  date,close,ma<P>...,rsi<P>...,macd,signal,osc
Moving averages have 3 decimals, RSI values 2, MACD values 6; a day whose history
is too short for a MACD value has empty MACD fields.

Exit status: 0 done, 1 unreadable input, 2 wrong usage.
)help";

// Each comma-separated item must parse completely as a whole number from 1 to 999, and there must
// be between one and most items, else nullopt; "5,10,20" with most 3 gives {5, 10, 20}, while
// "5,,20", "5x" or four items give nullopt.
std::optional<std::vector<int>> periods(const std::string& text, size_t most) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    long v = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != '\0' || v < 1 || v > 999) {
      return std::nullopt;
    }
    out.push_back(static_cast<int>(v));
  }
  if (out.empty() || out.size() > most) {
    return std::nullopt;
  }
  return out;
}

// Accepts yyyy-mm-dd by dropping the dashes, any eight characters as yyyymmdd, and anything else
// through Date::fromText; an unreadable text gives an empty Date, which the caller checks.
xbase::Date readDate(const std::string& text) {
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    return xbase::Date::fromDtos(text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2));
  }
  if (text.size() == 8) {
    return xbase::Date::fromDtos(text);
  }
  return xbase::Date::fromText(text);
}

// Turns the Date's yyyymmdd text back into yyyy-mm-dd for the output.
std::string isoDate(xbase::Date d) {
  std::string s = d.dtos();
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2);
}

// xbase::str pads the number to 30 places, so the leading blanks are cut: 12.5 with 3 decimals
// gives "12.500".
std::string fixed(double v, int decimals) {
  std::string s = xbase::str(v, 30, decimals);
  return s.substr(s.find_first_not_of(' '));
}

// Unset visible and warm-up counts are worked out from the number of days once the input is read;
// "-" means standard input.
struct Options {
  std::string file = "-";
  std::optional<long> visible;
  std::optional<long> warmUp;
  std::vector<int> ma;
  std::vector<int> rsi;
  std::vector<int> macd;
};

int run(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return kExitOk;
    }
    // Takes the argument after the option and advances i past it, so the loop does not read it
    // again; nullopt when the option is last.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        return std::nullopt;
      }
      return args[++i];
    };
    std::optional<std::string> v;
    if (a == "--visible" || a == "--warm-up") {
      v = value();
      char* end = nullptr;
      // A missing value gives -1, so the check below refuses it; strtol must also consume the
      // whole text.
      long n = v ? std::strtol(v->c_str(), &end, 10) : -1;
      if (!v || v->empty() || *end != '\0' || n < 0) {
        std::cerr << "chartcalc: " << a << " takes a count of days\n";
        return kExitUsage;
      }
      (a == "--visible" ? o.visible : o.warmUp) = n;
    } else if (a == "--ma" || a == "--rsi" || a == "--macd") {
      v = value();
      // RSI takes at most two periods and MA three; MACD needs exactly three, its two EMA periods
      // then the signal period.
      size_t most = a == "--rsi" ? 2 : 3;
      std::optional<std::vector<int>> p = v ? periods(*v, most) : std::nullopt;
      if (!p || (a == "--macd" && p->size() != 3)) {
        std::cerr << "chartcalc: " << a << " takes up to " << most
                  << " periods from 1 to 999, separated by commas\n";
        return kExitUsage;
      }
      (a == "--ma" ? o.ma : a == "--rsi" ? o.rsi : o.macd) = *p;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      // A lone "-" is not an option but the name for standard input, handled by the else branch.
      std::cerr << "chartcalc: unknown option " << a << " (see --help)\n";
      return kExitUsage;
    } else {
      // A later file name replaces an earlier one.
      o.file = a;
    }
  }
  // Checked once every option is read, since the rule compares all three MACD periods.
  if (!o.macd.empty() && !macdPeriodsValid(o.macd[0], o.macd[1], o.macd[2])) {
    std::cerr << "chartcalc: MACD value error ! \n";
    return kExitUsage;
  }

  std::ifstream fileIn;
  if (o.file != "-") {
    fileIn.open(o.file);
    if (!fileIn) {
      std::cerr << "chartcalc: cannot read " << o.file << "\n";
      return kExitBadInput;
    }
  }
  std::istream& in = o.file == "-" ? std::cin : fileIn;
  std::vector<PriceRow> days;  // oldest first
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Strips the CR of CR LF line ends so the last cell reads cleanly.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (line.empty()) {
      continue;
    }
    std::vector<std::string> f;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) {
      f.push_back(cell);
    }
    xbase::Date date = f.empty() ? xbase::Date() : readDate(f[0]);
    if (date.isEmpty() && number == 1) {
      continue;  // a header
    }
    // Date, high, low and close are required; cells after the fourth are not read.
    if (date.isEmpty() || f.size() < 4) {
      std::cerr << "chartcalc: line " << number << ": expected date,high,low,close,volume\n";
      return kExitBadInput;
    }
    PriceRow r;
    r.date = date;
    r.high = xbase::val(f[1]);
    r.low = xbase::val(f[2]);
    r.close = xbase::val(f[3]);
    days.push_back(r);
  }

  long total = static_cast<long>(days.size());
  // Both counts are clamped: with 100 days, --visible 30 and --warm-up 200 give visible 30 and
  // warm 70; without --warm-up every older day warms up.
  long visible = std::min(o.visible.value_or(total), total);
  long warm = std::min(o.warmUp.value_or(total - visible), total - visible);
  std::vector<DlyAryRow> bars;  // newest first, as the chart hands them over
  std::vector<DlyExtentRow> older;
  // Walks back from the newest day: with 100 days, visible 30 and warm 20, days 99 to 70 become
  // bars and 69 to 50 older, both newest first; earlier days are dropped.
  for (long k = total - 1; k >= total - visible - warm; --k) {
    const PriceRow& p = days[static_cast<size_t>(k)];
    if (k >= total - visible) {
      DlyAryRow r;
      // Copies only the PriceRow part into the chart's row type.
      static_cast<PriceRow&>(r) = p;
      bars.push_back(r);
    } else {
      DlyExtentRow r;
      static_cast<PriceRow&>(r) = p;
      older.push_back(r);
    }
  }
  // The two vectors are repaired separately, each as the help describes for days without a close.
  FILLDLYARY500(bars);
  FILLDLYARY500(older);

  int rowCount = static_cast<int>(visible);
  std::vector<IndicatorLine> maLines(o.ma.size());
  for (size_t i = 0; i < o.ma.size(); ++i) {
    CALCMALINE(bars, older, maLines[i], o.ma[i], rowCount);
  }
  std::vector<IndicatorLine> rsiLines(o.rsi.size());
  for (size_t i = 0; i < o.rsi.size(); ++i) {
    CALCRSILINE(bars, older, rsiLines[i], o.rsi[i], rowCount);
  }
  MacdLines macd;
  if (!o.macd.empty()) {
    CALCMACDRTN(bars, older, macd, o.macd[0], o.macd[1], o.macd[2]);
  }

  std::cout << "date,close";
  for (int p : o.ma) {
    std::cout << ",ma" << p;
  }
  for (int p : o.rsi) {
    std::cout << ",rsi" << p;
  }
  if (!o.macd.empty()) {
    std::cout << ",macd,signal,osc";
  }
  std::cout << "\n";
  for (long i = 0; i < visible; ++i) {
    // bars is newest first, so counting down from visible - 1 yields the oldest day first, while
    // the indicator lines are read at row i.
    const DlyAryRow& bar = bars[static_cast<size_t>(visible - 1 - i)];  // oldest first
    size_t row = static_cast<size_t>(i);
    std::cout << isoDate(bar.date) << "," << fixed(bar.close, 3);
    for (const IndicatorLine& l : maLines) {
      // A line shorter than the visible days leaves the cell empty.
      std::cout << "," << (row < l.size() ? fixed(l[row].value, 3) : "");
    }
    for (const IndicatorLine& l : rsiLines) {
      std::cout << "," << (row < l.size() ? fixed(l[row].value, 2) : "");
    }
    if (!o.macd.empty()) {
      for (const IndicatorLine* l : {&macd.macd, &macd.signal, &macd.osc}) {
        const IndicatorRow& r = (*l)[row];
        // Filler rows, where the history is too short for a MACD value, print empty fields.
        std::cout << "," << (r.filler() ? "" : fixed(r.value, 6));
      }
    }
    std::cout << "\n";
  }
  return kExitOk;
}

}  // namespace
}  // namespace chart

int main(int argc, char** argv) {
  // Hands over every argument after the program name.
  return chart::run(std::vector<std::string>(argv + 1, argv + argc));
}
