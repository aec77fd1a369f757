// Blank trimming and padding as the xBase functions do it: only spaces count as blanks.
#pragma once

#include <string>
#include <string_view>

namespace xbase {

// alltrim(): without leading and trailing spaces.
inline std::string allTrim(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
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
