#pragma once

#include <string>

namespace devtools {

// Why a developer tool may not write its output to `file`, in the current language, or empty
// when it may. Creating the file empties it, so it must not be one of the program's own: a file
// inside the table folder (or below it), or a file that the active workspace holds open
// wherever it lies.
std::string refusedOutput(const std::string& file);

}  // namespace devtools
