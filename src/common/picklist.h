#pragma once

#include <string>
#include <vector>

namespace common {

// The two-list picker: the user moves some of `values` from the left list (captioned
// `leftCaption`) to the right one (`rightCaption`) and confirms. Returns the chosen values in the
// order of the right list; nothing when the picker is cancelled or closed. Texts are Big5.
std::vector<std::string> DOPICKLIST(const std::vector<std::string>& values,
                                    const std::string& title, const std::string& leftCaption,
                                    const std::string& rightCaption);

// The picker over the names of the files that match `fileMask`, a folder followed by a name
// pattern with the wildcards '*' and '?' ("/data/DLYDAT/S*.DAT"; without a folder, the current
// one). The pattern matches ignoring case; the names are offered without the folder, as the
// file system spells them, in ascending byte order. Only ordinary files that are not hidden
// (no leading '.') are listed. The mask comes last.
std::vector<std::string> XPICKLISTNOSRC(const std::string& title, const std::string& leftCaption,
                                        const std::string& rightCaption,
                                        const std::string& fileMask);

}  // namespace common
