#include "platform/kit/big5.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace kit {
namespace {

// One iconv conversion descriptor, closed when it goes out of scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) {
      iconv_close(cd_);
    }
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts all of `in`, appending to `out`. False, with `out` as it was, when `in` holds a
  // sequence that cannot be converted or ends inside a character.
  bool append(std::string_view in, std::string& out) {
    const size_t start = out.size();
    out.resize(start + in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data() + start;
    size_t dstLeft = out.size() - start;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // The second call writes out what the converter still holds back (a character that might
    // have combined with the next one).
    const bool done = iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) &&
                      iconv(cd_, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
    out.resize(done ? static_cast<size_t>(dst - out.data()) : start);
    return done;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::string utf8ToBig5(std::string_view utf8) {
  iconv_t cd = iconv_open("BIG5-HKSCS", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    return std::string(utf8);
  }
  std::string out(utf8.size() + 8, '\0');
  char* src = const_cast<char*>(utf8.data());
  size_t srcLeft = utf8.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  auto grow = [&] {
    const size_t used = static_cast<size_t>(dst - out.data());
    out.resize(out.size() * 2);
    dst = out.data() + used;
    dstLeft = out.size() - used;
  };
  // The last call (no input) writes out a character held back in case the next one combined
  // with it.
  bool flushed = false;
  while (!flushed) {
    const bool last = srcLeft == 0;
    size_t r = last ? iconv(cd, nullptr, nullptr, &dst, &dstLeft)
                    : iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    if (r != static_cast<size_t>(-1)) {
      flushed = last;
      continue;
    }
    if (errno == E2BIG) {
      grow();
      continue;
    }
    if (last) {
      break;
    }
    // A character Big5 lacks, or broken UTF-8: '?' for it, then on after its continuation bytes.
    if (dstLeft == 0) {
      grow();
    }
    *dst++ = '?';
    --dstLeft;
    size_t step = 1;
    while (step < srcLeft && (static_cast<unsigned char>(src[step]) & 0xC0) == 0x80) {
      ++step;
    }
    src += step;
    srcLeft -= step;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  iconv_close(cd);
  return out;
}

std::string big5ToUtf8(std::string_view big5) {
  Converter pairs("UTF-8", "BIG5-HKSCS");
  Converter single("UTF-8", "IBM437");
  if (!pairs.ok() || !single.ok()) {
    return std::string(big5);
  }
  std::string out;
  out.reserve(big5.size() * 2);
  size_t i = 0;
  while (i < big5.size()) {
    const unsigned char c = static_cast<unsigned char>(big5[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (isBig5Lead(c) && i + 1 < big5.size() && pairs.append(big5.substr(i, 2), out)) {
      i += 2;
      continue;
    }
    // Not the start of a Big5 character: a single-byte character of code page 437, the code
    // page of the program's own English message texts. Every byte has one there, and the byte
    // after it is read afresh.
    if (!single.append(big5.substr(i, 1), out)) {
      out += '?';
    }
    ++i;
  }
  return out;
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
