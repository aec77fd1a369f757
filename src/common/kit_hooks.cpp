#include "common/kit_hooks.h"

#include "common/app_state.h"
#include "platform/kit/big5.h"
#include "platform/kit/kit_calls.h"
#include "texts/language.h"

namespace common {
namespace {

using namespace kit::literals;

void showSwitchedOff() {
  kit::DBMSGW(texts::engChi("Function disable !", "沒有這個功能 !"_b5));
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
