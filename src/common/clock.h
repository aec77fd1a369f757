#pragma once

#include <functional>
#include <string>

#include "platform/xbase/date.h"

namespace common {

// The program's clock: the local date and the time of day "HH:MM:SS" (24-hour clock, two digits
// each). Everything that decides by the time of day reads it here, so that tests can set it.
struct ClockReading {
  xbase::Date date;
  std::string time;
};
std::function<ClockReading()>& clockSource();

// What the clock says now.
ClockReading now();

}  // namespace common
