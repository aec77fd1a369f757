// Blank trimming and padding as the xBase functions do it: only spaces count as blanks.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace xbase {

// The text without leading and trailing spaces, as a view into it. Fields are padded with
// blanks on the right, often far: those are passed eight at a time.
inline std::string_view trimmedView(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  constexpr uint64_t kEightBlanks = 0x2020202020202020;
  while (end - begin >= 8) {
    uint64_t last8;
    std::memcpy(&last8, end - 8, 8);
    if (last8 != kEightBlanks) {
      break;
    }
    end -= 8;
  }
  while (end > begin && end[-1] == ' ') {
    --end;
  }
  while (begin < end && *begin == ' ') {
    ++begin;
  }
  return std::string_view(begin, static_cast<size_t>(end - begin));
}

// alltrim(): without leading and trailing spaces.
inline std::string allTrim(std::string_view text) {
  return std::string(trimmedView(text));
}

// rtrim(): without trailing spaces.
inline std::string rTrim(std::string_view text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

// padr(): blank-padded on the right to `width` bytes; a longer text stays as it is.
inline std::string padRight(std::string text, size_t width) {
  if (text.size() < width) {
    text.resize(width, ' ');
  }
  return text;
}

}  // namespace xbase
