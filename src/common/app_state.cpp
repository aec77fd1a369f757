/*
 * Builds the one AppState on first use, scrambler keys set to defaults.
 */
#include "common/app_state.h"

namespace common {

AppState& app() {
  static AppState state = [] {
    AppState s;
    s.pStCodeSeed = kDefaultStCodeSeed;
    s.pDecodeSeed = kDefaultDecodeSeed;
    return s;
  }();
  return state;
}

}  // namespace common
