/*
 * Connects the form kit to hooks that either do nothing (DFUSRINFO) or show the switched-off
 * warning in the user's language through showSwitchedOff. installKitHooks hands over only the help
 * and print-window hooks; the kit calls the others by name.
 */
#include "common/kit_hooks.h"

#include "common/app_state.h"
#include "common/language.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"

namespace common {
namespace {

using namespace kit::literals;

void showSwitchedOff() {
  kit::DBMSGW(common::engChi("Function disable !", "沒有這個功能 !"_b5));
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

void installKitHooks() {
  kit::hooks().help = DFHLP;
  kit::hooks().printWindow = TBPRNWIN;
}

bool SETDEVELOP() {
  return false;
}

}  // namespace common
