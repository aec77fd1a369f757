#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"

namespace download {

// Helpers over the Big5 report text. Every search and cut walks the text character by character:
// a match starts only where a character starts, and a cut never ends inside a two-byte
// character, so "[", "<" or "@" is never found in a Chinese character's trail byte.

// The byte offset of the first `needle` at or after `from` that starts on a character, or npos.
size_t big5Find(std::string_view text, std::string_view needle, size_t from = 0);
inline bool big5Contains(std::string_view text, std::string_view needle) {
  return big5Find(text, needle) != std::string_view::npos;
}
// The longest start of `text` of at most `bytes` bytes that ends on a character boundary.
std::string_view big5Prefix(std::string_view text, size_t bytes);
// `text` with every `what` (found as above) removed.
std::string big5RemoveAll(std::string_view text, std::string_view what);

// The text without blanks at either end.
std::string trimBlanks(std::string_view text);
// The same, as a view into `text`.
std::string_view blanksTrimmed(std::string_view text);
// The number at the start of the text after blanks, every thousands comma removed first.
double numberOf(std::string_view text);

// Cuts the next token: the text before the first blank; `rest` becomes the text behind that
// blank, trimmed. When no blank is left, the token is empty and `rest` stays as it is.
std::string cutToken(std::string& rest);

// The lines of a report text, each a view into the text the object holds.
class ReportLines {
 public:
  size_t size() const { return m_lines.size(); }
  std::string_view operator[](size_t i) const { return m_lines[i]; }
  auto begin() const { return m_lines.begin(); }
  auto end() const { return m_lines.end(); }

 private:
  friend bool readReportLines(const std::string& path, ReportLines& lines);
  std::string m_text;
  std::vector<std::string_view> m_lines;
};

// The lines of a report text file, split at CR LF (a lone LF also ends a line), without their
// line ends. False when the file cannot be read.
bool readReportLines(const std::string& path, ReportLines& lines);

// The date of a report's date line: what follows the first "DATE", blanks and one ":" removed,
// read as two-digit day, three-letter English month (any case) and four-digit year. The empty
// date when it does not read.
xbase::Date dateOfDateLine(std::string_view line);

}  // namespace download
