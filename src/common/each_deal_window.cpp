/*
 * Turns deal rows into the texts of a kit window request and shows it. XSTM503 takes the title
 * from today's date and the headings in the current language. It converts every cell with
 * eachDealCellText, passing 1-based column numbers so that the price column gets its decimals. It
 * then hands the finished request to the kit's deal window, which keeps control until the window
 * closes.
 */
#include "common/each_deal_window.h"

#include <cmath>

#include "common/date_helpers.h"
#include "common/language.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"

namespace common {
namespace {

using namespace kit::literals;

constexpr int kPriceColumn = 5;
constexpr int kNumberWidth = 10;
constexpr int kPriceDecimals = 3;

}  // namespace

std::string eachDealTitle(xbase::Date today) {
  return common::engChi("Each Deal    Today: ", "看交易    今天:"_b5) + GETWEEK(today) + " " +
         today.toText();
}

std::vector<std::string> eachDealHeadings() {
  if (common::english()) {
    return {"Code", "Date", "Seq", "Share", "Price", "Turnover", "AmPm", "Type"};
  }
  return {"號碼"_b5, "日期"_b5, "序"_b5, "股數"_b5, "股價"_b5, "金額"_b5, "上下午"_b5, "種類"_b5};
}

std::string eachDealCellText(int column, const xbase::Value& value) {
  switch (value.type()) {
    case xbase::Value::Type::kText:
      return value.text();
    case xbase::Value::Type::kNumber:
      // Example: 12.5 in column 5 gives "    12.500"; 1234 in column 3 gives "      1234".
      return xbase::str(value.number(), kNumberWidth, column == kPriceColumn ? kPriceDecimals : 0);
    case xbase::Value::Type::kDate:
      return value.date().toText();
    case xbase::Value::Type::kLogical:
      return value.logical() ? "T" : "F";
  }
  return {};
}

void XSTM503(const std::vector<DealAryRow>& rows, double fontOffset) {
  kit::Ui::DealRequest request;
  request.title = eachDealTitle(xbase::Date::today());
  request.headings = eachDealHeadings();
  // std::lround rounds half away from zero: an offset of 2.5 gives 3, and -2.5 gives -3.
  request.fontOffset = static_cast<int>(std::lround(fontOffset));
  request.rows.reserve(rows.size());
  for (const DealAryRow& row : rows) {
    std::vector<std::string> texts;
    texts.reserve(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
      texts.push_back(eachDealCellText(static_cast<int>(i) + 1, row[i]));
    }
    request.rows.push_back(std::move(texts));
  }
  kit::ui().dealWindow(request);
}

}  // namespace common
