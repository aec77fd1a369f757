/*
 * Builds the date, weekday and time helpers on xbase::Date and the xbase text functions. GETWEEK
 * takes its label from DOWSTR's digit, and the two weekend checks share warnWeekend, so WARNSATSUN
 * and ISSATSUN differ only in returning its result. Each text picks its language through engChi
 * when it is called.
 */
#include "common/date_helpers.h"

#include <array>
#include <cmath>

#include "common/app_state.h"
#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/number_text.h"

namespace common {
namespace {

using namespace kit::literals;

constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Weekday numbers of xbase::Date::dayOfWeek().
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

bool isBlankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// SubStr(text, start, count) with a 1-based start; shorter or empty past the end.
std::string_view piece(std::string_view text, size_t start, size_t count) {
  // With start 0 the subtraction wraps to a huge size_t, so it also gives the empty view. A count
  // reaching past the end is shortened by substr.
  return start - 1 < text.size() ? text.substr(start - 1, count) : std::string_view();
}

// The weekend box for a Sunday or a Saturday; true when one was shown.
bool warnWeekend(xbase::Date date) {
  if (date.dayOfWeek() == kSunday) {
    kit::DBMSGW(common::engChi("It is Sunday !", "這是星期天 !"_b5));
    return true;
  }
  if (date.dayOfWeek() == kSaturday) {
    kit::DBMSGW(common::engChi("It is Saturday !", "這是星期六 !"_b5));
    return true;
  }
  return false;
}

}  // namespace

xbase::Date GETTRADEDATE(std::string_view fileName) {
  // Rebuilds the date as day/month/year: "B240102.TXT" gives the pieces "02", "01" and "24", which
  // become "02/01/2024".
  std::string text = std::string(piece(fileName, 6, 2)) + "/" + std::string(piece(fileName, 4, 2)) +
                     "/20" + std::string(piece(fileName, 2, 2));
  return xbase::Date::fromText(text);
}

std::string GETMONTH2CHAR(double month) {
  // The floor test rejects fractions: 2.5 gives "xxx" rather than "Feb".
  if (month >= 1 && month <= 12 && month == std::floor(month)) {
    return kMonthNames[static_cast<size_t>(month) - 1];
  }
  return "xxx";
}

int GETMONTH2NUM(std::string_view monthName) {
  std::string upper = xbase::toUpperAscii(monthName);
  for (size_t i = 0; i < kMonthNames.size(); ++i) {
    // Both sides are upper-cased, so "jan", "Jan" and "JAN" all give 1.
    if (upper == xbase::toUpperAscii(kMonthNames[i])) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

std::string DOWSTR(xbase::Date date) {
  if (date.isEmpty()) {
    return " ";
  }
  int dow = date.dayOfWeek();
  // dayOfWeek counts Sunday as 1. So Monday (2) becomes "1", Saturday (7) becomes "6", and Sunday
  // is mapped to "7" separately.
  return dow == kSunday ? "7" : xbase::str(dow - 1, 1);
}

std::string GETWEEK(xbase::Date date) {
  struct Label {
    const char* english;
    const char* chinese;  // UTF-8 here, Big5 when returned
  };
  static constexpr std::array<Label, 7> kLabels = {{{"(Mon)", " (一)"},
                                                    {"(Tue)", " (二)"},
                                                    {"(Wed)", " (三)"},
                                                    {"(Thu)", " (四)"},
                                                    {"(Fri)", " (五)"},
                                                    {"(Sat)", " (六)"},
                                                    {"(Sun)", " (日)"}}};
  std::string digit = DOWSTR(date);
  // Only the blank that DOWSTR gives for the empty date fails this test, and it is returned as it
  // is.
  if (digit.size() != 1 || digit[0] < '1' || digit[0] > '7') {
    return digit;
  }
  // Digit "1" picks the Monday label at index 0.
  const Label& label = kLabels[static_cast<size_t>(digit[0] - '1')];
  return common::engChi(label.english, kit::utf8ToBig5(label.chinese));
}

bool TIMEOK(std::string_view time) {
  if (isBlankText(time)) {
    return true;
  }
  bool ok = true;
  if (time.find_first_not_of("1234567890:") != std::string_view::npos) {
    ok = false;
  }
  if (piece(time, 3, 1) != ":") {
    ok = false;
  }
  // Each test only clears ok, so all of them run. "24:00" reads 24 here and fails; the minutes are
  // held to 59 the same way.
  if (xbase::val(piece(time, 1, 2)) > 23) {
    ok = false;
  }
  if (xbase::val(piece(time, 4, 2)) > 59) {
    ok = false;
  }
  return ok;
}

void WARNSATSUN(xbase::Date date) {
  warnWeekend(date);
}

bool ISSATSUN(xbase::Date date) {
  return warnWeekend(date);
}

int WEEKDATEDIFF(xbase::Date first, xbase::Date second) {
  if (first.isEmpty()) {
    return 0;
  }
  int count = 0;
  // The loop stops at the empty date or after `second`, and never runs when `second` lies before
  // `first`. A Friday up to the next Monday counts 2.
  for (xbase::Date day = first; !day.isEmpty() && day <= second; day = day.addDays(1)) {
    int dow = day.dayOfWeek();
    if (dow != kSunday && dow != kSaturday) {
      ++count;
    }
  }
  return count;
}

int TWODATEDIFF(xbase::Date first, xbase::Date second) {
  if (first.isEmpty() || second.isEmpty()) {
    return 0;
  }
  // A plain difference of days: 1 Mar 2019 minus 28 Feb 2019 gives 1, and swapped dates give a
  // negative count.
  return second - first;
}

}  // namespace common
