#include "common/picklist.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "common/app_state.h"
#include "common/language.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"

namespace common {

using namespace kit::literals;

namespace {

// The byte length of the character at the start of `text`: 2 for a Big5 lead byte with its
// trail byte, else 1. Trail bytes may look like ASCII letters, so case is folded only on
// single-byte characters.
size_t charLength(std::string_view text) {
  return text.size() >= 2 && kit::isBig5Lead(static_cast<unsigned char>(text[0])) ? 2 : 1;
}

bool sameChar(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  if (a.size() == 1) {
    return std::toupper(static_cast<unsigned char>(a[0])) ==
           std::toupper(static_cast<unsigned char>(b[0]));
  }
  return a == b;
}

// True when `name` matches `pattern`: '*' stands for any run of characters (none included), '?'
// for one character, anything else for itself ignoring the case of ASCII letters.
bool matchesMask(std::string_view pattern, std::string_view name) {
  // Greedy matching with one step back to the last '*'.
  size_t p = 0;
  size_t n = 0;
  size_t starP = std::string_view::npos;
  size_t starN = 0;
  while (n < name.size()) {
    size_t nl = charLength(name.substr(n));
    if (p < pattern.size() && pattern[p] == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    if (p < pattern.size()) {
      size_t pl = charLength(pattern.substr(p));
      if (pattern[p] == '?' || sameChar(pattern.substr(p, pl), name.substr(n, nl))) {
        p += pattern[p] == '?' ? 1 : pl;
        n += nl;
        continue;
      }
    }
    if (starP == std::string_view::npos) {
      return false;
    }
    p = starP;
    starN += charLength(name.substr(starN));
    n = starN;
  }
  while (p < pattern.size() && pattern[p] == '*') {
    ++p;
  }
  return p == pattern.size();
}

std::vector<std::string> listFiles(const std::string& fileMask) {
  size_t slash = fileMask.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : fileMask.substr(0, slash + 1);
  std::string pattern = slash == std::string::npos ? fileMask : fileMask.substr(slash + 1);

  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code typeError;
    if (name.empty() || name[0] == '.' || !it->is_regular_file(typeError)) {
      continue;
    }
    if (matchesMask(pattern, name)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> DOPICKLIST(const std::vector<std::string>& values,
                                    const std::string& title, const std::string& leftCaption,
                                    const std::string& rightCaption) {
  kit::Ui::PickRequest request;
  request.title = title;
  request.leftCaption = leftCaption;
  request.rightCaption = rightCaption;
  request.items = values;
  request.okCaption = common::engChi("Ok", "確定"_b5);
  request.cancelCaption = common::engChi("Cancel", "取消"_b5);
  return kit::ui().pickList(request);
}

std::vector<std::string> XPICKLISTNOSRC(const std::string& title, const std::string& leftCaption,
                                        const std::string& rightCaption,
                                        const std::string& fileMask) {
  return DOPICKLIST(listFiles(fileMask), title, leftCaption, rightCaption);
}

}  // namespace common
