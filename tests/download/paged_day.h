#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "download/data_files.h"
#include "platform/text/big5.h"
#include "platform/xbase/date.h"

namespace testing_support {

// The trading day of the paged report fixtures d240311c.htm and g240311.htm: pages laid out as
// the exchange prints its report, each turning page repeating its section's title, page number
// and column headings, with page-break markup among the rows. Their generator
// (make_paged_reports.py) wrote down the day it laid out in paged240311.expected, one line a
// row: every value a reading of the pages must give.
struct PagedDay {
  download::MarketRecord market;
  std::vector<download::StockRecord> stocks;  // the main board's, then the growth board's
  std::vector<download::ShortSellRecord> shortSells;
  std::vector<download::DealRecord> deals;  // in report order, numbered per stock
};

inline const xbase::Date kPagedDay = xbase::Date::fromYmd(2024, 3, 11);

inline std::vector<std::string> splitBars(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', from)) {
    fields.push_back(line.substr(from, bar - from));
    from = bar + 1;
  }
  fields.push_back(line.substr(from));
  return fields;
}

inline PagedDay pagedDay() {
  PagedDay day;
  std::ifstream in(std::string(TOLVO_TEST_FIXTURES) + "/download/paged240311.expected");
  EXPECT_TRUE(in.good());
  auto number = [](const std::string& text) { return std::stod(text); };
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = splitBars(line);
    if (f[0] == "M" && f.size() == 6) {
      day.market = {kPagedDay,    number(f[1]), number(f[2]),
                    number(f[3]), number(f[4]), number(f[5])};
    } else if (f[0] == "Q" && f.size() == 14) {
      download::StockRecord s;
      s.board = f[1];
      s.code = std::stoi(f[2]);
      s.day = kPagedDay;
      s.engName = f[3];
      s.chiName = kit::utf8ToBig5(f[4]);
      s.suspended = f[5] == "Y";
      double* values[] = {&s.preClose, &s.bid,   &s.ask,    &s.high,
                          &s.low,      &s.close, &s.shares, &s.turnover};
      for (size_t k = 0; k < std::size(values); ++k) {
        *values[k] = number(f[6 + k]);
      }
      day.stocks.push_back(s);
    } else if (f[0] == "S" && f.size() == 6) {
      download::ShortSellRecord s{std::stoi(f[1]), kPagedDay,    number(f[2]),
                                  number(f[3]),    number(f[4]), number(f[5])};
      s.percent = s.turnover != 0 ? s.shortTurnover / s.turnover * 100 : 0;
      day.shortSells.push_back(s);
    } else if (f[0] == "D" && f.size() == 7) {
      download::DealRecord d;
      d.code = std::stoi(f[1]);
      d.day = kPagedDay;
      d.sequence = std::stoi(f[2]);
      d.shares = number(f[3]);
      d.price = number(f[4]);
      d.turnover = download::dealTurnover(d.shares, d.price);
      d.mark = f[5];
      d.type = f[6];
      day.deals.push_back(d);
    } else {
      ADD_FAILURE() << "paged240311.expected: a line of no known kind: " << line;
    }
  }
  return day;
}

// One line for each record, every value at the precision of its field, for comparisons that
// name the rows that differ. Names are compared without the blanks behind them.
inline std::string describe(const download::StockRecord& s) {
  std::string eng = s.engName;
  std::string chi = s.chiName;
  eng.erase(eng.find_last_not_of(' ') + 1);
  chi.erase(chi.find_last_not_of(' ') + 1);
  char text[300];
  std::snprintf(text, sizeof text, "%s %5d %s %s|%s| %.3f %.3f %.3f %.3f %.3f %.3f %.0f %.0f",
                s.board.c_str(), s.code, s.suspended ? "Y" : "-", eng.c_str(),
                kit::big5ToUtf8(chi).c_str(), s.preClose, s.bid, s.ask, s.high, s.low, s.close,
                s.shares, s.turnover);
  return text;
}

inline std::string describe(const download::ShortSellRecord& s) {
  char text[160];
  std::snprintf(text, sizeof text, "%5d %.0f %.0f %.0f %.0f %.2f", s.code, s.shortShares,
                s.shortTurnover, s.shares, s.turnover, s.percent);
  return text;
}

inline std::string describe(const download::DealRecord& d) {
  char text[160];
  std::snprintf(text, sizeof text, "%5d %4d %.0f %.3f %.0f %s %s", d.code, d.sequence, d.shares,
                d.price, d.turnover, d.mark.c_str(),
                d.type == " " || d.type.empty() ? "0" : d.type.c_str());
  return text;
}

inline std::string describe(const download::MarketRecord& m) {
  char text[160];
  std::snprintf(text, sizeof text, "%.2f %.2f %.0f %.0f %.0f", m.index, m.previousIndex, m.turnover,
                m.shares, m.deals);
  return text;
}

template <typename Record>
std::vector<std::string> describeAll(const std::vector<Record>& records) {
  std::vector<std::string> lines;
  for (const Record& r : records) {
    lines.push_back(describe(r));
  }
  return lines;
}

// Compares two lists of described records, naming the first rows that differ.
inline void expectSameRows(const std::vector<std::string>& got,
                           const std::vector<std::string>& want, const std::string& what) {
  EXPECT_EQ(got.size(), want.size()) << what;
  int told = 0;
  for (size_t k = 0; k < std::max(got.size(), want.size()) && told < 8; ++k) {
    const std::string g = k < got.size() ? got[k] : "(none)";
    const std::string w = k < want.size() ? want[k] : "(none)";
    if (g != w) {
      ADD_FAILURE() << what << " row " << k + 1 << "\n  got:  " << g << "\n  want: " << w;
      ++told;
    }
  }
}

}  // namespace testing_support
