/*
 * Reads one day's deals of a stock from the open DLYDETL work area and shows them in the each-deal
 * window for a chart click. eachDealRows seeks the scrambled code followed by the day's descending
 * date key. It walks forward while both code and date still match, building the deal lines plus
 * per-price and day totals. SAYEACHDEAL turns the click into a day through hitBar and otherwise
 * falls back to the no-data prompt.
 */
#include "chart/window/chart_deals.h"

#include <algorithm>
#include <cmath>

#include "chart/engine/readouts.h"
#include "chart/window/chart_news.h"
#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "platform/text/big5.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/picture.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

using namespace kit::literals;

// These readers give an empty value, 0 or empty text for a field that cannot be read or has the
// wrong type, so such a field reads as zero instead of ending the list.
xbase::Value field(xbase::WorkArea& a, const char* name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() ? *v : xbase::Value();
}
double number(xbase::WorkArea& a, const char* name) {
  xbase::Value v = field(a, name);
  return v.isNumber() ? v.number() : 0;
}
std::string text(xbase::WorkArea& a, const char* name) {
  xbase::Value v = field(a, name);
  return v.isText() ? v.text() : std::string();
}
// Right-aligns to `width`; longer text is kept whole.
std::string padLeft(const std::string& t, size_t width) {
  return t.size() >= width ? t : std::string(width - t.size(), ' ') + t;
}

}  // namespace

std::vector<common::DealAryRow> eachDealRows(int code, xbase::Date day) {
  std::vector<common::DealAryRow> deals;
  xbase::WorkArea* detail = xbase::Workspace::active().find("DLYDETL");
  std::string scrambled = common::STENCODE(code);
  // No list when the area is not open or the seek fails or finds no record.
  if (detail == nullptr || !detail->seek(scrambled + xbase::descendText(day.dtos())).ok() ||
      !detail->found()) {
    return deals;
  }
  std::string codeText = xbase::str(code, 5, 0);
  struct PriceTotal {
    double price;
    double shares;
    double turnover;
  };
  std::vector<PriceTotal> prices;
  double shares = 0;
  double turnover = 0;
  // Stops at the first record of another stock or another day, or when skip fails.
  while (!detail->eof() && text(*detail, "StCode2") == scrambled) {
    xbase::Value date = field(*detail, "TxDate");
    if (!date.isDate() || date.date() != day) {
      break;
    }
    std::string amPm = text(*detail, "AmPm");
    if (amPm != "--") {
      double dealShares = number(*detail, "ShaTrade");
      double price = number(*detail, "StPrice");
      double dealTurnover = number(*detail, "TurnOver");
      deals.push_back({codeText, day, number(*detail, "Seq2"),
                       xbase::transform(dealShares, "999,999,999,999"), price,
                       xbase::transform(dealTurnover, "@$ 999,999,999,999"), padLeft(amPm, 6),
                       padLeft(text(*detail, "TxType"), 5)});
      shares += dealShares;
      turnover += dealTurnover;
      // Prices are grouped by exact equality with a linear search, giving one total line per
      // distinct price.
      auto same = std::find_if(prices.begin(), prices.end(),
                               [price](const PriceTotal& p) { return p.price == price; });
      if (same == prices.end()) {
        prices.push_back({price, dealShares, dealTurnover});
      } else {
        same->shares += dealShares;
        same->turnover += dealTurnover;
      }
    }
    if (!detail->skip().ok()) {
      break;
    }
  }
  if (deals.empty()) {
    return deals;
  }
  // A strict ordering by price; lines of one price cannot occur twice, and stability keeps any
  // tie in the order seen.
  std::stable_sort(prices.begin(), prices.end(),
                   [](const PriceTotal& a, const PriceTotal& b) { return a.price < b.price; });
  deals.push_back(
      {"====", "==========", 0.0, "==============", 0.0, "===============", "======", "====="});
  std::string sum = common::engChi("Sum", "總共"_b5);
  for (const PriceTotal& p : prices) {
    deals.push_back({codeText, sum, 0.0, xbase::transform(p.shares, "99,999,999,999"), p.price,
                     xbase::transform(p.turnover, "@$ 99,999,999,999"), " ", " "});
  }
  // The average price is rounded to three decimals: 12,345 turned over on 1,000 shares gives
  // 12.345, and zero shares gives 0.
  double average = shares == 0 ? 0 : std::round(turnover / shares * 1000) / 1000;
  deals.push_back({codeText, common::engChi("Avg", "平均"_b5), 0.0,
                   xbase::transform(shares, "99,999,999,999"), average,
                   xbase::transform(turnover, "@$ 99,999,999,999"), " ", " "});
  return deals;
}

void SAYEACHDEAL(const ChartState& s, int code, double x, double y) {
  xbase::Date day;
  // Only a click between xInnerY2 and xInnerY4 with a loaded day array can pick a day. Anything
  // else clears `code`, which skips the lookup and leads to the prompt.
  if (!s.xDlyAry.empty() && y >= s.xInnerY2 && y <= s.xInnerY4) {
    std::optional<size_t> row = hitBar(s, x);
    if (row && *row < s.xBarAry.size()) {
      day = s.xBarAry[*row].date;
    } else {
      code = 0;
    }
  } else {
    code = 0;
  }
  std::vector<common::DealAryRow> rows;
  if (code != 0) {
    rows = eachDealRows(code, day);
  }
  if (rows.empty()) {
    chartPrompt(day.toText() + " No data on this day", day.toText() + " 是日無資料"_b5);
    return;
  }
  common::XSTM503(rows, s.xFontRatio);
}

}  // namespace chart
