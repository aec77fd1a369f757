#pragma once

namespace common {

// Makes the kit answer without a display for the rest of the run (unattended jobs): boxes go to
// standard error and, dated, to the error log; questions get the answer that stops; waits do
// not wait.
void useHeadlessSink();

}  // namespace common
