#include "platform/text/big5.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace kit {
namespace {

// What stands in for a sequence that cannot be converted: the text to put in its place and the
// number of input bytes it replaces (at least 1).
using Replacement = std::function<std::pair<std::string, size_t>(std::string_view rest)>;

// Converts `in` with iconv from `from` to `to`, appending to `out`; each sequence that cannot be
// converted (or that is cut off at the end) is replaced as `replace` says. The converter's
// state is flushed at the end, so a character it held back in case the next one combined with
// it is written too.
void convert(std::string_view in, const char* to, const char* from, const Replacement& replace,
             std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    out.append(in);
    return;
  }
  const size_t start = out.size();
  out.resize(start + in.size() * 2 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data() + start;
  size_t dstLeft = out.size() - start;
  auto room = [&](size_t more) {
    if (dstLeft < more) {
      const size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2 + more);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
  };
  for (;;) {
    const bool flushing = srcLeft == 0;
    const size_t r = flushing ? iconv(cd, nullptr, nullptr, &dst, &dstLeft)
                              : iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1)) {
      if (flushing) {
        break;
      }
      continue;
    }
    if (errno == E2BIG) {
      room(out.size());
      continue;
    }
    if (flushing) {
      break;
    }
    auto [text, step] = replace(std::string_view(src, srcLeft));
    step = std::min(std::max<size_t>(step, 1), srcLeft);
    room(text.size());
    std::copy(text.begin(), text.end(), dst);
    dst += text.size();
    dstLeft -= text.size();
    src += step;
    srcLeft -= step;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  iconv_close(cd);
}

// The UTF-8 of byte `c` read as code page 437.
std::string codePage437(char c) {
  std::string utf8;
  convert(
      std::string_view(&c, 1), "UTF-8", "IBM437",
      [](std::string_view) { return std::make_pair(std::string("?"), size_t{1}); }, utf8);
  return utf8;
}

// The byte that no Big5 character uses at all; iconv would pass it on as a control character.
constexpr char kNoBig5Byte = '\x80';

}  // namespace

std::string utf8ToBig5(std::string_view utf8) {
  // '?' for a character Big5 lacks or for broken UTF-8, then on after its continuation bytes.
  auto replace = [](std::string_view rest) {
    size_t step = 1;
    while (step < rest.size() && (static_cast<unsigned char>(rest[step]) & 0xC0) == 0x80) {
      ++step;
    }
    return std::make_pair(std::string("?"), step);
  };
  std::string out;
  out.reserve(utf8.size());
  convert(utf8, "BIG5-HKSCS", "UTF-8", replace, out);
  return out;
}

std::string big5ToUtf8(std::string_view big5) {
  // A byte that starts no Big5 character is a single-byte character of code page 437, the code
  // page of the program's own English message texts (every byte has one there); the byte after
  // it is read afresh.
  auto replace = [](std::string_view rest) {
    return std::make_pair(codePage437(rest.front()), size_t{1});
  };
  std::string out;
  out.reserve(big5.size() * 2);
  for (;;) {
    const size_t stop = big5.find(kNoBig5Byte);
    convert(big5.substr(0, stop), "UTF-8", "BIG5-HKSCS", replace, out);
    if (stop == std::string_view::npos) {
      return out;
    }
    out += codePage437(kNoBig5Byte);
    big5.remove_prefix(stop + 1);
  }
}

namespace literals {

const std::string& operator""_b5(const char* utf8, size_t size) {
  static std::mutex mutex;
  static std::unordered_map<const char*, std::string> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(utf8);
  if (it == cache.end()) {
    it = cache.emplace(utf8, utf8ToBig5(std::string_view(utf8, size))).first;
  }
  return it->second;
}

}  // namespace literals
}  // namespace kit
