/*
 * Reads the local date and time from the C library unless clockSource is replaced, which now()
 * always consults.
 */
#include "common/clock.h"

#include <ctime>

namespace common {
namespace {

ClockReading systemClock() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // Nine bytes: eight for HH:MM:SS plus the terminator.
  char text[9];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return {xbase::Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), text};
}

}  // namespace

std::function<ClockReading()>& clockSource() {
  static std::function<ClockReading()> source = systemClock;
  return source;
}

ClockReading now() {
  return clockSource()();
}

}  // namespace common
