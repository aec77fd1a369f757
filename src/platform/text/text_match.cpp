/*
 * Finds a Big5 needle in a Big5 text. Both are decoded to UTF-8 with big5ToUtf8, then to code
 * points with Latin letters folded to capitals, and the code-point strings are searched, so a
 * match starts and ends on whole characters.
 */
#include "platform/text/text_match.h"

#include <string>

#include "platform/text/big5.h"

namespace kit {
namespace {

// The characters of a UTF-8 text, Latin letters (ASCII and full-width) in capitals.
std::u32string foldedCharacters(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the number of continuation bytes. A stray continuation byte becomes one
    // character on its own, and a sequence cut at the end uses only the bytes that remain.
    int extra = byte < 0x80 ? 0 : byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 1; k <= extra && i + static_cast<size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    // Full-width letters move by their own distance: 'ａ' (U+FF41) becomes 'Ａ' (U+FF21).
    if ((c >= U'a' && c <= U'z') || (c >= U'ａ' && c <= U'ｚ')) {
      c -= c <= U'z' ? U'a' - U'A' : U'ａ' - U'Ａ';
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace

bool containsText(std::string_view haystack, std::string_view needle) {
  std::u32string n = foldedCharacters(big5ToUtf8(needle));
  return n.empty() || foldedCharacters(big5ToUtf8(haystack)).find(n) != std::u32string::npos;
}

}  // namespace kit
