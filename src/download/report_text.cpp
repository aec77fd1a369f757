#include "download/report_text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "common/date_helpers.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"

namespace download {

size_t big5Find(std::string_view text, std::string_view needle, size_t from) {
  if (needle.empty()) {
    return from <= text.size() ? from : std::string_view::npos;
  }
  // Candidates come from a plain search; one counts only where a character starts, which a walk
  // over the characters from the last known start tells.
  size_t boundary = 0;
  size_t candidate = text.find(needle, from);
  while (candidate != std::string_view::npos) {
    while (boundary < candidate) {
      boundary += kit::isBig5Lead(static_cast<unsigned char>(text[boundary])) ? 2 : 1;
    }
    if (boundary == candidate) {
      return candidate;
    }
    candidate = text.find(needle, candidate + 1);
  }
  return std::string_view::npos;
}

std::string_view big5Prefix(std::string_view text, size_t bytes) {
  size_t i = 0;
  while (i < text.size()) {
    const size_t step = kit::isBig5Lead(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + step > bytes) {
      break;
    }
    i += step;
  }
  return text.substr(0, std::min(i, text.size()));
}

std::string big5RemoveAll(std::string_view text, std::string_view what) {
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t at = big5Find(text, what, from);
    if (at == std::string_view::npos) {
      out.append(text.substr(from));
      return out;
    }
    out.append(text.substr(from, at - from));
    from = at + what.size();
  }
}

std::string_view blanksTrimmed(std::string_view text) {
  return xbase::trimmedView(text);
}

std::string trimBlanks(std::string_view text) {
  return std::string(blanksTrimmed(text));
}

double numberOf(std::string_view text) {
  // The common form, digits and commas with at most one point, read in one pass as val() reads
  // the digits once the commas are gone: the whole part, then the decimals.
  {
    const char* p = text.data();
    const char* const end = p + text.size();
    uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    for (; p != end; ++p) {
      const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (d < 10) {
        digits = digits * 10 + d;
        ++count;
      } else if (*p != ',') {
        break;
      }
    }
    if (p != end && *p == '.') {
      for (++p; p != end; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (d < 10) {
          digits = digits * 10 + d;
          ++count;
          ++decimals;
        } else if (*p != ',') {
          break;
        }
      }
    }
    // Up to 15 digits, the digits and the power of ten are exact doubles: one division gives
    // the correctly rounded value.
    if (p == end && count <= 15) {
      return static_cast<double>(digits) / xbase::kPowersOfTen[decimals];
    }
  }
  // Short texts (every number of a report) are packed on the stack.
  char packed[64];
  if (text.size() <= sizeof packed) {
    size_t n = 0;
    for (char c : text) {
      if (c != ',') {
        packed[n++] = c;
      }
    }
    return xbase::val(std::string_view(packed, n));
  }
  std::string digits;
  for (char c : text) {
    if (c != ',') {
      digits += c;
    }
  }
  return xbase::val(digits);
}

std::string cutToken(std::string& rest) {
  const size_t blank = rest.find(' ');
  if (blank == std::string::npos) {
    return {};
  }
  std::string token = rest.substr(0, blank);
  rest = trimBlanks(std::string_view(rest).substr(blank + 1));
  return token;
}

bool readReportLines(const std::string& path, ReportLines& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::string& text = lines.m_text;
  text.clear();
  in.seekg(0, std::ios::end);
  if (const std::streamoff size = in.tellg(); size > 0) {
    text.reserve(static_cast<size_t>(size));
  }
  in.seekg(0, std::ios::beg);
  char block[64 * 1024];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<size_t>(in.gcount()));
  }
  // The views are taken once the text no longer grows.
  const std::string_view all = text;
  lines.m_lines.clear();
  // Report lines run to some 80 bytes: room for lines of half that spares most regrowth without
  // a pass of its own over the text.
  lines.m_lines.reserve(all.size() / 40 + 1);
  size_t from = 0;
  while (from < all.size()) {
    size_t end = all.find('\n', from);
    const size_t next = end == std::string_view::npos ? all.size() : end + 1;
    if (end == std::string_view::npos) {
      end = all.size();
    }
    size_t stop = end;
    if (stop > from && all[stop - 1] == '\r') {
      --stop;
    }
    lines.m_lines.push_back(all.substr(from, stop - from));
    from = next;
  }
  return true;
}

xbase::Date dateOfDateLine(std::string_view line) {
  const size_t at = big5Find(line, "DATE");
  std::string_view rest = at == std::string_view::npos
                              ? line.substr(std::min<size_t>(3, line.size()))
                              : line.substr(at + 4);
  std::string packed;
  for (char c : rest) {
    if (c != ' ') {
      packed += c;
    }
  }
  if (const size_t colon = packed.find(':'); colon != std::string::npos) {
    packed.erase(colon, 1);
  }
  if (packed.size() < 9) {
    return {};
  }
  auto digits = [](std::string_view s) {
    for (char c : s) {
      if (c < '0' || c > '9') {
        return false;
      }
    }
    return true;
  };
  const std::string_view day = std::string_view(packed).substr(0, 2);
  const std::string_view year = std::string_view(packed).substr(5, 4);
  const int month = common::GETMONTH2NUM(std::string_view(packed).substr(2, 3));
  if (!digits(day) || !digits(year) || month == 0) {
    return {};
  }
  return xbase::Date::fromYmd(std::stoi(std::string(year)), month, std::stoi(std::string(day)));
}

}  // namespace download
