#include "platform/xbase/ntx_page_check.h"

#include <algorithm>
#include <cstring>

namespace xbase {

int compareIndexEntries(std::string_view keyA, uint32_t recnoA, std::string_view keyB,
                        uint32_t recnoB) {
  int c = compareKeyBytes(keyA.data(), keyB.data(), std::min(keyA.size(), keyB.size()));
  if (c != 0) {
    return c;
  }
  return recnoA < recnoB ? -1 : (recnoA > recnoB ? 1 : 0);
}

namespace {

// A key of 1 to 16 bytes as two numbers that order as the bytes do: the first eight (all of a
// shorter key) and the last eight, overlapping the first; the second decides only where the
// first are equal, as in compareKeyBytes().
struct ShortKey {
  uint64_t head;
  uint64_t tail;
};

ShortKey shortKey(const char* key, size_t size) {
  if (size >= 8) {
    return ShortKey{keyWord(key), keyWord(key + size - 8)};
  }
  return ShortKey{shortKeyWord(key, size), 0};
}

int compareRead(const ShortKey& a, const ShortKey& b) {
  if (a.head != b.head) {
    return a.head < b.head ? -1 : 1;
  }
  return a.tail == b.tail ? 0 : (a.tail < b.tail ? -1 : 1);
}

struct LongKey {
  const char* bytes = nullptr;
  size_t size = 0;
};

int compareRead(const LongKey& a, const LongKey& b) {
  return compareKeyBytes(a.bytes, b.bytes, a.size);
}

// One pass over the items, each read once: its child, its record number, its key against the
// one before. `readKey` reads a key into something ordered as the key bytes are.
template <typename ReadKey>
const char* checkItems(const NtxPageView& page, uint32_t offset, const ReadKey& readKey) {
  const int n = page.count();
  const bool leaf = page.child(0) == 0;
  auto badChild = [leaf, offset](uint32_t child) {
    return leaf ? child != 0 : (child == 0 || child % kNtxPageSize != 0 || child == offset);
  };
  decltype(readKey(nullptr)) previous{};
  uint32_t previousRecno = 0;
  for (int slot = 0; slot < n; ++slot) {
    const char* item = page.itemBytes(slot);
    const uint32_t recno = decodeU32(item + 4);
    if (recno == 0) {
      return "index entry without a record number";
    }
    const auto key = readKey(item + 8);
    if (slot > 0) {
      const int c = compareRead(previous, key);
      if (c > 0 || (c == 0 && previousRecno >= recno)) {
        return "index keys out of order";
      }
    }
    if (badChild(decodeU32(item))) {
      return "bad child page offset";
    }
    previous = key;
    previousRecno = recno;
  }
  return badChild(page.child(n)) ? "bad child page offset" : nullptr;
}

}  // namespace

const char* checkNtxPage(const NtxPageView& page, uint32_t offset) {
  // Keys of up to 16 bytes (most keys) are read as two words once each, not once per neighbour.
  const size_t keySize = page.key(0).size();
  if (keySize <= 16) {
    return checkItems(page, offset, [keySize](const char* key) { return shortKey(key, keySize); });
  }
  return checkItems(page, offset, [keySize](const char* key) { return LongKey{key, keySize}; });
}

}  // namespace xbase
