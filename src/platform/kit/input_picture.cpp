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

bool clearsOfferedText(int keyCode) {
  return (keyCode >= 32 && keyCode <= 255) || keyCode == kKeyBackspace || keyCode == kKeyDel;
}

}  // namespace kit
