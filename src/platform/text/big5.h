#pragma once

#include <string>
#include <string_view>

namespace kit {

// Text inside the program is Big5 bytes (Big5-HKSCS), as the tables, the data files and the
// exchange's pages hold it. These are the only conversions to and from Unicode (UTF-8).
// A Unicode character that Big5 does not hold becomes '?'.
std::string utf8ToBig5(std::string_view utf8);
// A byte that does not start a Big5 character (a byte of the single-byte English message texts,
// a lead byte without a valid trail byte, a cut character at the end) shows as its character in
// code page 437, and the byte after it is read on its own: nothing is dropped.
std::string big5ToUtf8(std::string_view big5);

// True when byte `c` starts a two-byte Big5 character.
inline bool isBig5Lead(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}

namespace literals {

// "總共"_b5: a UTF-8 literal of the source as Big5 bytes. Each literal is converted once.
const std::string& operator""_b5(const char* utf8, size_t size);

}  // namespace literals
}  // namespace kit
