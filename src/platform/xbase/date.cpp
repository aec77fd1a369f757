#include "platform/xbase/date.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace xbase {
namespace {

// Dates hold years 1 to 9999, the years that fit the four digits of "yyyymmdd".
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Years "00".."99" of a two-digit text fall in the hundred years from this one.
constexpr int kEpochYear = 1920;

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return (month == 2 && isLeapYear(year)) ? 29 : kDays[month - 1];
}

// Julian day number of a Gregorian date (Fliegel and Van Flandern). The year is counted from
// 1 March 4801 BC so that every division below works on positive numbers and February, with
// its leap day, is the last month of the counted year.
constexpr int32_t julianFromYmd(int year, int month, int day) {
  int a = (14 - month) / 12;
  int y = year + 4800 - a;
  int m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

struct Ymd {
  int year = 0;
  int month = 0;
  int day = 0;
};

// The inverse of julianFromYmd, by Neri and Schneider's Euclidean affine functions, which need
// no division but by constants, on unsigned numbers. Days are counted from 1 March of year 0
// (Julian day 1721120), shifted by whole 400-year cycles so that every quantity is positive; a
// counted year starts in March, so February with its leap day ends it.
// REQUIRES: julian > 0.
Ymd ymdFromJulian(int32_t julian) {
  constexpr uint32_t kCycles = 12;  // 4800 years
  uint32_t n = static_cast<uint32_t>(julian - 1721120) + 146097u * kCycles;
  uint32_t n1 = 4 * n + 3;
  uint32_t century = n1 / 146097;
  uint32_t dayOfCentury = n1 % 146097 / 4;
  uint64_t p2 = uint64_t{2939745} * (4 * dayOfCentury + 3);
  auto yearOfCentury = static_cast<uint32_t>(p2 >> 32);
  uint32_t dayOfYear = static_cast<uint32_t>(p2) / 2939745 / 4;
  uint32_t n3 = 2141 * dayOfYear + 197913;
  uint32_t month = n3 >> 16;
  uint32_t day = (n3 & 0xFFFF) / 2141;
  uint32_t january = dayOfYear >= 306 ? 1 : 0;  // January or February: the next civil year
  Ymd ymd;
  ymd.year =
      static_cast<int>(100 * century + yearOfCentury + january) - static_cast<int>(400 * kCycles);
  ymd.month = static_cast<int>(january != 0 ? month - 12 : month);
  ymd.day = static_cast<int>(day + 1);
  return ymd;
}

constexpr int32_t kMinJulian = julianFromYmd(kMinYear, 1, 1);
constexpr int32_t kMaxJulian = julianFromYmd(kMaxYear, 12, 31);

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The whole text as a number when it is 1 to 4 decimal digits; -1 otherwise.
int readDigits(std::string_view text) {
  if (text.empty() || text.size() > 4) {
    return -1;
  }
  int n = 0;
  for (char c : text) {
    if (!isDigit(c)) {
      return -1;
    }
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

namespace {

bool validYmd(int year, int month, int day) {
  return year >= kMinYear && year <= kMaxYear && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

// The year, month and day of eight digits; false when the text is no eight digits.
bool dtosParts(std::string_view text, int& year, int& month, int& day) {
  if (text.size() != 8) {
    return false;
  }
  // Read for every date field of every row a walk passes, so the eight bytes are taken as one
  // little-endian word: each must be 0x30..0x39 (high half 3, low half at most 9, which adding 6
  // does not carry out of), and each digit times ten plus the next gives the pairs yy yy mm dd.
  uint64_t word;
  std::memcpy(&word, text.data(), 8);
  if constexpr (std::endian::native != std::endian::little) {
    word = __builtin_bswap64(word);
  }
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
  constexpr uint64_t kZeros = 0x3030303030303030ULL;
  if ((word & kHigh) != kZeros || ((word + 0x0606060606060606ULL) & kHigh) != kZeros) {
    return false;
  }
  const uint64_t digits = word - kZeros;
  const uint64_t pairs = digits * 10 + (digits >> 8);
  auto pair = [pairs](int at) { return static_cast<int>((pairs >> (8 * at)) & 0xFF); };
  year = pair(0) * 100 + pair(2);
  month = pair(4);
  day = pair(6);
  return true;
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
  if (!validYmd(year, month, day)) {
    return Date();
  }
  return Date(julianFromYmd(year, month, day));
}

Date Date::fromDtos(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  return dtosParts(text, year, month, day) ? fromYmd(year, month, day) : Date();
}

bool Date::isDtos(std::string_view text) {
  int year = 0;
  int month = 0;
  int day = 0;
  return dtosParts(text, year, month, day) && validYmd(year, month, day);
}

// Accepts "d/m/yy" to "dd/mm/yyyy" after trimming blanks at both ends: one or two digits of
// day and of month, and two or four digits of year.
Date Date::fromText(std::string_view text) {
  return parse(text).value_or(Date());
}

std::optional<Date> Date::parse(std::string_view text) {
  text = trimBlanks(text);
  if (text.find_first_not_of(" /") == std::string_view::npos) {
    return Date();  // blank, or the blank date "  /  /    "
  }
  size_t slash1 = text.find('/');
  if (slash1 == std::string_view::npos) {
    return std::nullopt;
  }
  size_t slash2 = text.find('/', slash1 + 1);
  if (slash2 == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view dayText = trimBlanks(text.substr(0, slash1));
  std::string_view monthText = trimBlanks(text.substr(slash1 + 1, slash2 - slash1 - 1));
  std::string_view yearText = trimBlanks(text.substr(slash2 + 1));
  if (dayText.empty() || monthText.empty() || dayText.size() > 2 || monthText.size() > 2 ||
      (yearText.size() != 2 && yearText.size() != 4)) {
    return std::nullopt;
  }
  int day = readDigits(dayText);
  int month = readDigits(monthText);
  int year = readDigits(yearText);
  if (day < 0 || month < 0 || year < 0) {
    return std::nullopt;
  }
  if (yearText.size() == 2) {
    year += kEpochYear / 100 * 100;
    if (year < kEpochYear) {
      year += 100;
    }
  }
  Date d = fromYmd(year, month, day);
  if (d.isEmpty()) {
    return std::nullopt;
  }
  return d;
}

Date Date::fromJulian(int32_t julianDay) {
  if (julianDay < kMinJulian || julianDay > kMaxJulian) {
    return Date();
  }
  return Date(julianDay);
}

Date Date::today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    return Date();
  }
  return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int Date::year() const {
  return isEmpty() ? 0 : ymdFromJulian(julian_).year;
}

int Date::month() const {
  return isEmpty() ? 0 : ymdFromJulian(julian_).month;
}

int Date::day() const {
  return isEmpty() ? 0 : ymdFromJulian(julian_).day;
}

Date::Parts Date::parts() const {
  if (isEmpty()) {
    return Parts{};
  }
  const Ymd ymd = ymdFromJulian(julian_);
  return Parts{ymd.year, ymd.month, ymd.day};
}

// Julian day 0 was a Monday, so (julian + 1) % 7 counts from Sunday = 0.
int Date::dayOfWeek() const {
  return isEmpty() ? 0 : (julian_ + 1) % 7 + 1;
}

std::string Date::dtos() const {
  if (isEmpty()) {
    return std::string(8, ' ');
  }
  Ymd ymd = ymdFromJulian(julian_);
  std::string out(8, '0');
  for (int i = 3, y = ymd.year; i >= 0; --i, y /= 10) {
    out[static_cast<size_t>(i)] = static_cast<char>('0' + y % 10);
  }
  out[4] = static_cast<char>('0' + ymd.month / 10);
  out[5] = static_cast<char>('0' + ymd.month % 10);
  out[6] = static_cast<char>('0' + ymd.day / 10);
  out[7] = static_cast<char>('0' + ymd.day % 10);
  return out;
}

std::string Date::toText() const {
  if (isEmpty()) {
    return "  /  /    ";
  }
  Ymd ymd = ymdFromJulian(julian_);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", ymd.day, ymd.month, ymd.year);
  return buf;
}

Date Date::addDays(int days) const {
  if (isEmpty()) {
    return Date();
  }
  int64_t julian = static_cast<int64_t>(julian_) + days;
  if (julian < kMinJulian || julian > kMaxJulian) {
    return Date();
  }
  return Date(static_cast<int32_t>(julian));
}

int operator-(Date a, Date b) {
  if (a.isEmpty() || b.isEmpty()) {
    return 0;
  }
  return a.julian_ - b.julian_;
}

}  // namespace xbase
