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
