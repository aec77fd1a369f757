#pragma once

#include <string_view>

namespace kit {

// True when the Big5 text `haystack` holds `needle` as a run of whole characters, Latin letters
// compared without regard to case (other characters exactly). Both are decoded first, so a
// needle never matches the trail byte of one character and the lead byte of the next, and the
// trail bytes of Chinese characters are never taken for letters. An empty needle is in every
// text.
bool containsText(std::string_view haystack, std::string_view needle);

}  // namespace kit
