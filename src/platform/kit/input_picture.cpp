/*
 * Applies a one-line input picture: its "@" function letters and its template are split apart,
 * then typed Big5 text is cut and capitalised, numbers are checked against the template's digit
 * positions and dates are read through the date template. Each function parses the picture anew.
 */
#include "platform/kit/input_picture.h"

#include "platform/text/big5.h"

namespace kit {
namespace {

constexpr int kKeyBackspace = 8;
constexpr int kKeyDel = 7;

char capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

InputPicture parseInputPicture(std::string_view picture) {
  InputPicture parsed;
  std::string_view functions;
  // Trace "@K !!!!": blank is 2, so the functions are "K" and the template "!!!!". With no blank,
  // everything after "@" is function letters and the template is empty.
  if (!picture.empty() && picture.front() == '@') {
    size_t blank = picture.find(' ');
    functions = picture.substr(1, blank == std::string_view::npos ? blank : blank - 1);
    picture = blank == std::string_view::npos ? std::string_view() : picture.substr(blank + 1);
  }
  for (char f : functions) {
    if (f == 'K' || f == 'k') {
      parsed.clearsOnFirstKey = true;
    } else if (f == '!') {
      parsed.allCapitals = true;
    }
  }
  parsed.mask = std::string(picture);
  return parsed;
}

std::string applyInputPicture(const InputPicture& picture, std::string_view text) {
  size_t limit = picture.mask.empty() ? text.size() : picture.mask.size();
  std::string result;
  // A lead byte with a byte after it is copied as a pair, or ends the loop if the pair would pass
  // the limit: limit 3 over "ab" and a pair gives "ab".
  for (size_t i = 0; i < text.size() && i < limit;) {
    if (isBig5Lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      if (i + 2 > limit) {
        break;
      }
      result.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    bool upper = picture.allCapitals || (i < picture.mask.size() && picture.mask[i] == '!');
    result.push_back(upper ? capital(text[i]) : text[i]);
    ++i;
  }
  return result;
}

std::string dateTemplate(std::string_view picture) {
  std::string mask = parseInputPicture(picture).mask;
  return mask.empty() ? std::string("99/99/9999") : mask;
}

std::optional<xbase::Date> typedDate(std::string_view picture, std::string_view typed) {
  const std::string mask = dateTemplate(picture);
  if (typed.find_first_not_of(" /") == std::string_view::npos) {
    return xbase::Date();
  }
  std::string text(typed);
  // Trace "01032024" under "99/99/9999": each 9 takes the next digit and each slash is copied,
  // giving "01/03/2024". Any character other than a digit or a blank fails.
  if (text.find('/') == std::string::npos) {
    // Digits alone fill the template's digit positions; the slashes are the template's.
    std::string digits;
    for (char c : text) {
      if (c >= '0' && c <= '9') {
        digits.push_back(c);
      } else if (c != ' ') {
        return std::nullopt;
      }
    }
    text.clear();
    size_t next = 0;
    for (char m : mask) {
      if (m != '9') {
        text.push_back(m);
      } else if (next < digits.size()) {
        text.push_back(digits[next++]);
      } else {
        return std::nullopt;  // a digit too few
      }
    }
    if (next != digits.size()) {
      return std::nullopt;  // a digit too many
    }
  }
  // The year has as many digits as the template's last group of positions.
  const size_t yearMark = text.rfind('/');
  const size_t maskYearMark = mask.rfind('/');
  if (yearMark == std::string::npos || maskYearMark == std::string::npos) {
    return std::nullopt;
  }
  // Only the year's length is checked here, with blanks around it ignored: "1/3/24" under the
  // default template has a two-digit year against four positions and fails, and a template without
  // a slash rejects any text that is not blank.
  std::string_view year = std::string_view(text).substr(yearMark + 1);
  while (!year.empty() && year.back() == ' ') {
    year.remove_suffix(1);
  }
  while (!year.empty() && year.front() == ' ') {
    year.remove_prefix(1);
  }
  if (year.size() != mask.size() - maskYearMark - 1) {
    return std::nullopt;
  }
  // Whether day and month make a real date is left to xbase::Date::parse.
  return xbase::Date::parse(text);
}

bool numberFitsPicture(std::string_view picture, std::string_view typed) {
  const std::string mask = parseInputPicture(picture).mask;
  if (mask.empty()) {
    return true;
  }
  size_t point = mask.find('.');
  int wholePositions = 0;
  int decimalPositions = 0;
  for (size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == '9' || mask[i] == '#') {
      // Only 9 and # count as positions, split by the first point: "999.99" gives three whole and
      // two decimal positions, so "-12.5" fits (sign, 1, 2, then 5) and "-123" does not.
      ++(point != std::string::npos && i > point ? decimalPositions : wholePositions);
    }
  }
  int whole = 0;
  int decimals = 0;
  bool seenPoint = false;
  bool seenDigit = false;
  for (char c : typed) {
    if (c == ' ' || c == ',') {
      continue;
    }
    // A second "-", or one after a digit, fails, because seenDigit sends it on to the non-digit
    // check.
    if (c == '-' && !seenDigit && !seenPoint && whole == 0) {
      ++whole;  // the sign takes a position of its own
      seenDigit = true;
      continue;
    }
    if (c == '.' && !seenPoint && decimalPositions > 0) {
      seenPoint = true;
      continue;
    }
    if (c < '0' || c > '9') {
      return false;
    }
    seenDigit = true;
    ++(seenPoint ? decimals : whole);
  }
  return whole <= wholePositions && decimals <= decimalPositions;
}

bool clearsOfferedText(int keyCode) {
  return (keyCode >= 32 && keyCode <= 255) || keyCode == kKeyBackspace || keyCode == kKeyDel;
}

}  // namespace kit
