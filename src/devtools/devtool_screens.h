#pragma once

namespace devtools {

// Makes the developer tools known to the program's screen registry by feature name.
void registerScreens();

}  // namespace devtools
