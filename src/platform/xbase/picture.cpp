#include "platform/xbase/picture.h"

#include <cmath>
#include <optional>

#include "platform/xbase/number_text.h"

namespace xbase {
namespace {

// A picture split into its function letters and its template.
struct Picture {
  std::string functions;  // upper case, without the "@"
  std::string_view templ;
  std::optional<size_t> scrollWidth;  // n of the function S<n>

  bool has(char function) const { return functions.find(function) != std::string::npos; }
};

char toUpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

Picture parsePicture(std::string_view picture) {
  Picture p;
  if (picture.empty() || picture.front() != '@') {
    p.templ = picture;
    return p;
  }
  size_t blank = picture.find(' ');
  std::string_view functions =
      picture.substr(1, blank == std::string_view::npos ? blank : blank - 1);
  if (blank != std::string_view::npos) {
    p.templ = picture.substr(blank + 1);
  }
  for (size_t i = 0; i < functions.size(); ++i) {
    char f = toUpperAscii(functions[i]);
    p.functions += f;
    if (f == 'S' && i + 1 < functions.size() && isDigit(functions[i + 1])) {
      size_t width = 0;
      while (i + 1 < functions.size() && isDigit(functions[i + 1])) {
        width = width * 10 + static_cast<size_t>(functions[++i] - '0');
      }
      p.scrollWidth = width;
    }
  }
  return p;
}

// ---- Big5 text ----

// A Big5 character is a lead byte 0x81..0xFE followed by a trail byte 0x40..0x7E or
// 0xA1..0xFE. The trail range holds ASCII letters, so case changes look at whole characters.
bool isBig5Lead(unsigned char c) {
  return c >= 0x81 && c <= 0xFE;
}
bool isBig5Trail(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE);
}

// Bytes of the character that starts at text[i]: 2 for a Big5 pair, else 1.
size_t charLength(std::string_view text, size_t i) {
  if (i + 1 < text.size() && isBig5Lead(static_cast<unsigned char>(text[i])) &&
      isBig5Trail(static_cast<unsigned char>(text[i + 1]))) {
    return 2;
  }
  return 1;
}

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size();) {
    size_t len = charLength(out, i);
    if (len == 1) {
      out[i] = toUpperAscii(out[i]);
    }
    i += len;
  }
  return out;
}

// The first `width` bytes of the text; a double-byte character cut in half leaves a blank.
std::string cutBytes(std::string text, size_t width) {
  if (text.size() <= width) {
    return text;
  }
  size_t i = 0;
  while (i < width) {
    size_t len = charLength(text, i);
    if (i + len > width) {
      text[i] = ' ';
      break;
    }
    i += len;
  }
  text.resize(width);
  return text;
}

bool isTextPosition(char c) {
  switch (c) {
    case 'X':
    case 'x':
    case '9':
    case '#':
    case 'A':
    case 'a':
    case 'N':
    case 'n':
    case 'L':
    case 'l':
    case 'Y':
    case 'y':
    case '!':
      return true;
    default:
      return false;
  }
}

// Overlays the text on the template: template position i shows text byte i, or the template's
// own character where that is no text position.
std::string overlayText(std::string_view text, std::string_view templ, bool upper) {
  std::string out(templ.size(), ' ');
  for (size_t i = 0; i < templ.size();) {
    size_t len = i < text.size() ? charLength(text, i) : 1;
    bool fits = i < text.size() && i + len <= templ.size();
    for (size_t k = i; fits && k < i + len; ++k) {
      fits = isTextPosition(templ[k]);
    }
    for (size_t k = i; k < i + len && k < templ.size(); ++k) {
      if (!isTextPosition(templ[k])) {
        out[k] = templ[k];
      } else if (fits) {
        out[k] = (len == 1 && (upper || templ[k] == '!')) ? toUpperAscii(text[k]) : text[k];
      }
    }
    i += len;
  }
  return out;
}

// Inserts the template's own characters between the text's bytes.
std::string insertText(std::string_view text, std::string_view templ, bool upper) {
  std::string out(templ.size(), ' ');
  size_t j = 0;
  for (size_t p = 0; p < templ.size(); ++p) {
    if (!isTextPosition(templ[p])) {
      out[p] = templ[p];
      continue;
    }
    if (j >= text.size()) {
      continue;
    }
    if (charLength(text, j) == 2) {
      // The pair waits for two adjacent text positions.
      if (p + 1 < templ.size() && isTextPosition(templ[p + 1])) {
        out[p] = text[j];
        out[p + 1] = text[j + 1];
        ++p;
        j += 2;
      }
      continue;
    }
    out[p] = (upper || templ[p] == '!') ? toUpperAscii(text[j]) : text[j];
    ++j;
  }
  return out;
}

// ---- Numbers ----

bool isDigitPosition(char c) {
  return c == '9' || c == '#';
}

// The template with "*" in every digit position: the value does not fit.
std::string stars(std::string_view templ) {
  std::string out(templ);
  for (char& c : out) {
    c = isDigitPosition(c) ? '*' : c;
  }
  return out;
}

// A template of ten digit positions for a whole number; with two decimals for any other.
std::string_view defaultNumberTemplate(double n) {
  return (std::isfinite(n) && n == std::floor(n)) ? "9999999999" : "9999999999.99";
}

std::string formatNumber(double n, const Picture& picture) {
  std::string_view templ = picture.templ.empty() ? defaultNumberTemplate(n) : picture.templ;
  size_t point = templ.find('.');
  size_t intEnd = point == std::string_view::npos ? templ.size() : point;
  int decimals = 0;
  for (size_t i = intEnd; i < templ.size(); ++i) {
    decimals += isDigitPosition(templ[i]) ? 1 : 0;
  }

  // The magnitude's digits, rounded to the decimals shown: "1234.50".
  std::string digits = str(std::fabs(n), 40, decimals);
  if (digits.front() == '*') {
    return stars(templ);
  }
  digits.erase(0, digits.find_first_not_of(' '));
  std::string_view intDigits = std::string_view(digits).substr(0, digits.find('.'));
  std::string_view decDigits;
  if (decimals > 0) {
    decDigits = std::string_view(digits).substr(digits.find('.') + 1);
  }
  bool zero = digits.find_first_of("123456789") == std::string::npos;
  bool negative = n < 0 && !zero;
  bool showMinus = negative && !picture.has('X');

  // Z blanks a value that is zero, not one that only rounds to zero: 0.40 under "@Z 999" shows 0.
  if (n == 0 && picture.has('Z')) {
    return std::string(templ.size(), ' ');
  }

  std::string out(templ);
  // Decimal side, left to right.
  size_t next = 0;
  for (size_t i = intEnd + 1; i < templ.size(); ++i) {
    if (isDigitPosition(templ[i])) {
      out[i] = next < decDigits.size() ? decDigits[next++] : '0';
    }
  }
  // Integer side, right to left. A value below 1 shows 0 only where an integer position exists.
  bool hasIntPosition = false;
  for (size_t i = 0; i < intEnd; ++i) {
    hasIntPosition = hasIntPosition || isDigitPosition(templ[i]);
  }
  if (intDigits == "0" && !hasIntPosition) {
    intDigits = std::string_view();
  }
  size_t left = intDigits.size();  // digits still to place
  size_t firstDigit = intEnd;      // position of the leftmost digit placed
  for (size_t i = intEnd; i-- > 0;) {
    if (isDigitPosition(templ[i])) {
      if (left > 0) {
        out[i] = intDigits[--left];
        firstDigit = i;
      } else {
        out[i] = ' ';
      }
    } else if (templ[i] == ',') {
      out[i] = left > 0 ? ',' : ' ';
    }
  }
  if (left > 0) {
    return stars(templ);
  }

  // Sign and dollar sign go into the blank positions just left of the number.
  std::string prefix = std::string(showMinus ? "-" : "") + (picture.has('$') ? "$" : "");
  size_t room = 0;
  while (room < firstDigit && room < prefix.size()) {
    char t = templ[firstDigit - room - 1];
    if (!isDigitPosition(t) && t != ',') {
      break;
    }
    ++room;
  }
  if (room < prefix.size() && picture.has('$')) {
    prefix.pop_back();  // the "$" gives way when there is no room for it
  }
  if (room < prefix.size()) {
    return stars(templ);
  }
  for (size_t k = 0; k < prefix.size(); ++k) {
    out[firstDigit - prefix.size() + k] = prefix[k];
  }
  if (picture.has('E')) {
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] == ',' && templ[i] == ',') {
        out[i] = '.';
      } else if (out[i] == '.' && i == point) {
        out[i] = ',';
      }
    }
  }
  if (picture.has('B')) {
    size_t lead = out.find_first_not_of(' ');
    if (lead != std::string::npos) {
      out = out.substr(lead) + std::string(lead, ' ');
    }
  }
  if (picture.has('C') && !negative && !zero) {
    out += " CR";
  }
  if (picture.has('X') && negative) {
    out += " DB";
  }
  return out;
}

std::string formatText(std::string_view text, const Picture& picture) {
  bool upper = picture.has('!');
  std::string out;
  if (picture.templ.empty()) {
    out = upper ? upperAscii(text) : std::string(text);
  } else if (picture.has('R')) {
    out = insertText(text, picture.templ, upper);
  } else {
    out = overlayText(text, picture.templ, upper);
  }
  if (picture.scrollWidth) {
    out = cutBytes(std::move(out), *picture.scrollWidth);
  }
  return out;
}

std::string padTo(std::string text, size_t width) {
  if (text.size() < width) {
    text.append(width - text.size(), ' ');
  }
  return text;
}

}  // namespace

std::string transform(double n, std::string_view picture) {
  return formatNumber(n, parsePicture(picture));
}

std::string transform(int n, std::string_view picture) {
  return transform(static_cast<double>(n), picture);
}

std::string transform(std::string_view text, std::string_view picture) {
  return formatText(text, parsePicture(picture));
}

std::string transform(const std::string& text, std::string_view picture) {
  return transform(std::string_view(text), picture);
}

std::string transform(const char* text, std::string_view picture) {
  return transform(std::string_view(text), picture);
}

// A date always shows whole: a template narrower than "dd/mm/yyyy" does not cut it.
std::string transform(Date d, std::string_view picture) {
  return padTo(d.toText(), parsePicture(picture).templ.size());
}

std::string transform(const Value& value, std::string_view picture) {
  switch (value.type()) {
    case Value::Type::kText:
      return transform(std::string_view(value.text()), picture);
    case Value::Type::kNumber:
      return transform(value.number(), picture);
    case Value::Type::kDate:
      return transform(value.date(), picture);
    case Value::Type::kLogical:
      break;
  }
  std::string_view templ = parsePicture(picture).templ;
  bool yesNo = !templ.empty() && toUpperAscii(templ.front()) == 'Y';
  std::string shown = yesNo ? (value.logical() ? "Y" : "N") : (value.logical() ? "T" : "F");
  return padTo(shown, templ.size());
}

}  // namespace xbase
