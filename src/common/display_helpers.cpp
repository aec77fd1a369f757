#include "common/display_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/app_state.h"
#include "common/language.h"
#include "common/table_access.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace common {
namespace {

using namespace kit::literals;

std::string_view trimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// ROUNDZNQ writes the value with this many places more than it keeps.
constexpr int kExtraPlaces = 5;
constexpr int kRoundWidth = 35;

// The magnitude written right-aligned in 35 characters with `places` decimals. A value too large
// for the engine's str() (whose places beyond double precision are noise anyway) is written in
// in full instead.
std::string writeForRounding(double magnitude, int places) {
  std::string written = xbase::str(magnitude, kRoundWidth, places);
  if (written.find('*') == std::string::npos) {
    return written;
  }
  // A finite double has at most 309 digits before the point.
  std::string full(static_cast<size_t>(places) + 320, '\0');
  auto end = std::to_chars(full.data(), full.data() + full.size(), magnitude,
                           std::chars_format::fixed, places);
  full.resize(static_cast<size_t>(end.ptr - full.data()));
  return full;
}

// Chart lines in the lists of FINDMAXINARY (0-based): moving averages 0-2, panel A 3-5,
// panel B 6-8.
constexpr size_t kChartLines = 9;
constexpr size_t kFirstPanelLine = 3;
constexpr size_t kMacdSlowA = 4;  // panel A's second line
constexpr size_t kMacdSignalA = 5;
constexpr size_t kMacdSlowB = 7;  // panel B's second line
constexpr size_t kMacdSignalB = 8;

bool isLineEnd(std::string_view text, size_t i) {
  char c = text[i];
  return c == '\r' || c == '\n' || (c == '\x8D' && i + 1 < text.size() && text[i + 1] == '\n');
}

std::string withoutTrailingBlanks(std::string line) {
  size_t last = line.find_last_not_of(' ');
  line.resize(last == std::string::npos ? 0 : last + 1);
  return line;
}

constexpr int kNewsTabWidth = 3;

// The news text of the current DLYNEWS record; "" when DLYNEWS is not open.
std::string dlyNewsText() {
  xbase::WorkArea* area = xbase::Workspace::active().find("DLYNEWS");
  if (area == nullptr) {
    return {};
  }
  auto value = area->field("NewsDesc");
  return value.ok() && value->isText() ? value->text() : std::string();
}

bool isEmptyValue(const xbase::Value& value) {
  switch (value.type()) {
    case xbase::Value::Type::kText:
      return trimBlanks(value.text()).empty();
    case xbase::Value::Type::kNumber:
      return value.number() == 0;
    case xbase::Value::Type::kDate:
      return value.date().isEmpty();
    case xbase::Value::Type::kLogical:
      return !value.logical();
  }
  return true;
}

}  // namespace

double STR2VAL(std::string_view text) {
  std::string digits(trimBlanks(text));
  digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
  return xbase::val(digits);
}

std::string CUTRZERO(double number) {
  std::string text(trimBlanks(xbase::str(number, 15, 3)));
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') {
      text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
      text.pop_back();
    }
  }
  return text;
}

double ROUNDZNQ(double value, int decimals) {
  if (!std::isfinite(value)) {
    return value;
  }
  decimals = std::max(decimals, 0);
  // The written text on the stack when it fits the field (the common case: the chart rounds
  // thousands of values per redraw), else in full.
  char field[kRoundWidth];
  std::string full;
  std::string_view written(field, kRoundWidth);
  if (!xbase::strInto(std::fabs(value), kRoundWidth, decimals + kExtraPlaces, field)) {
    full = writeForRounding(std::fabs(value), decimals + kExtraPlaces);
    written = full;
  }
  std::string_view kept = written.substr(0, written.size() - kExtraPlaces);
  double result = xbase::val(kept);
  if (written[kept.size()] >= '5') {
    static constexpr double kUnits[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8};
    result += decimals < 9 ? kUnits[decimals] : 1 / std::pow(10.0, decimals);
  }
  if (value < 0) {
    result = -result;
  }
  return result == 0 ? 0.0 : result;
}

double FINDMAXINARY(const std::string& panelA, const std::string& panelB, std::vector<bool>& inUse,
                    std::vector<double>& days) {
  if ((panelA == "MACD" || panelB == "MACD") && inUse.size() >= kChartLines &&
      days.size() >= kChartLines) {
    for (size_t i = kFirstPanelLine; i < kChartLines; ++i) {
      inUse[i] = true;
    }
    days[kMacdSlowA] = 2 * std::max(days[kMacdSlowA], days[kMacdSignalA]);
    days[kMacdSlowB] = 2 * std::max(days[kMacdSlowB], days[kMacdSignalB]);
  }
  bool any = false;
  double most = 0;
  for (size_t i = 0; i < std::min(inUse.size(), days.size()); ++i) {
    if (inUse[i] && (!any || days[i] > most)) {
      most = days[i];
      any = true;
    }
  }
  return most;
}

std::string firstWrappedLine(std::string_view text, int width, int tabWidth) {
  if (width < 1) {
    return {};
  }
  tabWidth = std::max(tabWidth, 1);
  std::string line;
  int column = 0;
  size_t lastBlank = std::string::npos;  // in `line`
  // Adds one character of `columns` display columns; false when the line is full before it.
  auto add = [&](std::string_view bytes, int columns) {
    if (column + columns > width) {
      return false;
    }
    line.append(bytes);
    column += columns;
    if (bytes == " ") {
      lastBlank = line.size() - 1;
    }
    return true;
  };
  for (size_t i = 0; i < text.size() && !isLineEnd(text, i);) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\t') {
      int blanks = tabWidth - column % tabWidth;
      for (int b = 0; b < blanks; ++b) {
        if (!add(" ", 1)) {
          return withoutTrailingBlanks(line);
        }
      }
      ++i;
      continue;
    }
    size_t size = (kit::isBig5Lead(c) && i + 1 < text.size()) ? 2 : 1;
    std::string_view character = text.substr(i, size);
    if (!add(character, static_cast<int>(size))) {
      // A blank that does not fit ends the line by itself; otherwise the line ends at its last
      // blank, or is cut at the width when one word fills it.
      if (character != " " && lastBlank != std::string::npos) {
        line.resize(lastBlank);
      }
      return withoutTrailingBlanks(line);
    }
    i += size;
  }
  return withoutTrailingBlanks(line);
}

std::string GETDLYNEWS(int width) {
  return firstWrappedLine(dlyNewsText(), width, kNewsTabWidth);
}

std::string SAYVERSION() {
  return common::engChi("Version: ", "版本: "_b5) + app().pVersion;
}

std::string SAYSYSHEAD() {
  return common::engChi("Tolvo Stock", "藍葉林股票系統"_b5);
}

std::string SAYMONLEVEL(double level) {
  if (level == 9) {
    return common::engChi("  High  ", "  高    "_b5);
  }
  if (level == 0) {
    return common::engChi("  Low   ", "  低    "_b5);
  }
  return "   |    ";
}

std::string SAY612PCN(const xbase::Value& value) {
  if (isEmptyValue(value)) {
    return common::engChi("Total Present", "上榜次數"_b5);
  }
  return common::engChi("Inc %", "增加 %"_b5);
}

std::string S430FOOTER() {
  return "999,999,999";
}

double DYNAMICPOS(double row, int desktopHeight) {
  struct Step {
    int fromHeight;
    double offset;
  };
  static constexpr Step kSteps[] = {{1024, 18}, {960, 16}, {900, 14},
                                    {864, 12},  {768, 9},  {720, 7}};
  for (const Step& step : kSteps) {
    if (desktopHeight >= step.fromHeight) {
      return row + step.offset;
    }
  }
  return row;
}

double DYNAMICPOS(double row) {
  const std::function<int()>& hook = desktopHeightHook();
  return DYNAMICPOS(row, hook ? hook() : kDefaultDesktopHeight);
}

std::function<int()>& desktopHeightHook() {
  static std::function<int()> hook;
  return hook;
}

std::string GETBACKRUN() {
  xbase::Workspace& workspace = xbase::Workspace::active();
  xbase::WorkArea* before = workspace.current();
  std::string beforeAlias = before != nullptr ? before->alias() : std::string();
  if (!SNETUSE("STPARAM", false, 1)) {
    return {};
  }
  xbase::WorkArea* stparam = workspace.current();
  auto value = stparam->field("BatRunBack");
  std::string result = value.ok() && value->isText() ? value->text() : std::string();
  workspace.close(stparam->alias());
  // The caller's work area is current again, as before the call.
  if (!beforeAlias.empty()) {
    // Current before the call and not closed by it: selecting it does not fail.
    (void)workspace.select(beforeAlias);
  }
  return result;
}

bool PATHISVALID(std::string_view folder) {
  std::string path = std::string(trimBlanks(folder)) + "temp1234.txt";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  std::fclose(file);
  std::remove(path.c_str());
  return true;
}

std::vector<std::string>& ARRAYTOUPPER(std::vector<std::string>& list) {
  for (std::string& text : list) {
    for (size_t i = 0; i < text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(text[i]);
      if (kit::isBig5Lead(c)) {
        ++i;  // skips the trail byte
      } else if (c >= 'a' && c <= 'z') {
        text[i] = static_cast<char>(c - 'a' + 'A');
      }
    }
  }
  return list;
}

}  // namespace common
