#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xbase {

// A calendar date of the proleptic Gregorian calendar, or the empty date.
// The empty date sorts before every other date and equals only itself.
class Date {
 public:
  Date() = default;  // the empty date

  // An impossible day (31/02/2024, month 13, year 0) gives the empty date.
  static Date fromYmd(int year, int month, int day);
  // "yyyymmdd"; eight blanks, an empty text or anything invalid gives the empty date.
  static Date fromDtos(std::string_view text);
  // Whether fromDtos() of the text is a date, without working the date out.
  static bool isDtos(std::string_view text);
  // "dd/mm/yyyy"; a two-digit year "dd/mm/yy" takes its century from the epoch 1920
  // (20..99 -> 1920..1999, 00..19 -> 2000..2019). Blank or invalid gives the empty date.
  static Date fromText(std::string_view text);
  // The same text read strictly: the empty date for a blank text (or the blank date
  // "  /  /    "), nothing for any other text that is not a real date ("31/02/2025", "1/2/3").
  static std::optional<Date> parse(std::string_view text);
  static Date fromJulian(int32_t julianDay);
  static Date today();

  bool isEmpty() const { return julian_ == 0; }
  int year() const;
  int month() const;
  int day() const;
  // The three at once (all 0 for the empty date).
  struct Parts {
    int year = 0;
    int month = 0;
    int day = 0;
  };
  Parts parts() const;
  // 1 = Sunday ... 7 = Saturday; 0 for the empty date.
  int dayOfWeek() const;
  // Julian day number (days since 24 November 4714 BC); 0 for the empty date.
  int32_t julian() const { return julian_; }

  // "yyyymmdd", or eight blanks for the empty date.
  std::string dtos() const;
  // "dd/mm/yyyy", or "  /  /    " for the empty date.
  std::string toText() const;

  // Day arithmetic; the empty date stays empty.
  Date addDays(int days) const;
  // Days from b to a; 0 when either is empty.
  friend int operator-(Date a, Date b);

  friend bool operator==(Date a, Date b) = default;
  friend std::strong_ordering operator<=>(Date a, Date b) { return a.julian_ <=> b.julian_; }

 private:
  explicit Date(int32_t julian) : julian_(julian) {}
  int32_t julian_ = 0;
};

}  // namespace xbase
