#include "platform/text/big5.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace kit {
namespace {

// Converts with iconv from one encoding to another; an unconvertible or broken sequence
// becomes '?' and the conversion goes on after it.
std::string convert(std::string_view in, const char* to, const char* from, size_t badStep) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return std::string(in);
  }
  std::string out;
  out.resize(in.size() * 2 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1)) {
      break;
    }
    if (errno == E2BIG) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: put '?' for the bad sequence and step over it.
    if (dstLeft == 0) {
      size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    *dst++ = '?';
    --dstLeft;
    size_t step = std::min(srcLeft, badStep);
    if (from[0] == 'U') {
      // UTF-8: skip the whole character (its continuation bytes too).
      step = 1;
      while (step < srcLeft && (static_cast<unsigned char>(src[step]) & 0xC0) == 0x80) {
        ++step;
      }
    }
    src += step;
    srcLeft -= step;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  iconv_close(cd);
  return out;
}

}  // namespace

std::string utf8ToBig5(std::string_view utf8) {
  return convert(utf8, "BIG5-HKSCS", "UTF-8", 1);
}

std::string big5ToUtf8(std::string_view big5) {
  // A lead byte whose pair cannot be read is skipped with its trail byte.
  return convert(big5, "UTF-8", "BIG5-HKSCS", 2);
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
