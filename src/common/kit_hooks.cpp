#include "common/kit_hooks.h"

#include "common/app_state.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"

namespace common {
namespace {

using namespace kit::literals;

void showSwitchedOff() {
  kit::DBMSGW(engChi("Function disable !", "沒有這個功能 !"_b5));
}

}  // namespace

void DFUSRINFO(std::string_view /*info*/) {}

void DFHLP() {
  showSwitchedOff();
}

void DFUSRHELP() {
  showSwitchedOff();
}

void TBPRNWIN() {
  showSwitchedOff();
}

void TBPRNLAB() {
  showSwitchedOff();
}

void TBFILESTAT() {
  showSwitchedOff();
}

bool SETDEVELOP() {
  return false;
}

}  // namespace common
