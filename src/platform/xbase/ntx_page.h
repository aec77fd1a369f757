#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/status.h"

namespace xbase {

// NTX index file layout. Pages are 1024 bytes; page 0 is the header:
//   [0..1] signature 6 (7 conditional; +8 temporary)   [2..3] update counter
//   [4..7] root page offset   [8..11] first free page offset (0 when none)
//   [12..13] item size = key size + 8   [14..15] key size   [16..17] key decimals
//   [18..19] maximum keys per page   [20..21] half of it   [22..277] key expression, NUL-ended
//   [278] unique flag; the rest zero (but see kNtxChangeMarkOffset).
// A page: [0..1] number of keys n, then (maximum + 1) two-byte offsets of items inside the page,
// then the items. An item: [0..3] offset of the child page to its left (0 in a leaf), [4..7]
// record number, then the key. The item in slot n holds only the right-most child. It is a
// B-tree: every key is stored once, in a leaf or an interior page, with its record number.
inline constexpr int kNtxPageSize = 1024;
inline constexpr int kNtxExpressionOffset = 22;
inline constexpr int kNtxExpressionSize = 256;
inline constexpr int kNtxUniqueOffset = 278;
inline constexpr int kNtxMaxKeySize = 250;
inline constexpr uint16_t kNtxSignature = 6;
// This engine's mark of changes under way: written into the last bytes of the header page, which
// the format leaves unused (zero in the files of every other writer), while a change or an
// exclusive open's batch of changes is being written, and blanked to zero once the pages are
// consistent again. The update counter stays the format's own: other programs leave it odd or
// even as their changes fall.
inline constexpr int kNtxChangeMarkOffset = 1020;
inline constexpr std::string_view kNtxChangeMark = "BUSY";

// floor(1020 / (key size + 10)) - 1, rounded down to an even number: the count every page of a
// real file of that key size shows (key size 7 gives 58, 4 gives 70, 1 gives 90).
int ntxMaxKeysPerPage(int keySize);

// Eight key bytes as a number that orders as they do (read big-endian).
inline uint64_t keyWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  w = __builtin_bswap64(w);
#endif
  return w;
}

// Fewer than eight key bytes as a number that orders as they do among keys of that length,
// gathered byte by byte, the first byte highest.
inline uint64_t shortKeyWord(const char* p, size_t n) {
  uint64_t w = 0;
  for (size_t i = 0; i < n; ++i) {
    w = w << 8 | static_cast<unsigned char>(p[i]);
  }
  return w;
}

// Compares n key bytes as unsigned bytes, as memcmp() does, eight at a time: keys are short and
// compared often (every search step, every pair of a page checked).
inline int compareKeyBytes(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    for (; n > 8; n -= 8, a += 8, b += 8) {
      const uint64_t x = keyWord(a);
      const uint64_t y = keyWord(b);
      if (x != y) {
        return x < y ? -1 : 1;
      }
    }
    // The last word ends with the keys: the bytes it shares with the one before are equal.
    const uint64_t x = keyWord(a + n - 8);
    const uint64_t y = keyWord(b + n - 8);
    return x == y ? 0 : (x < y ? -1 : 1);
  }
  const uint64_t x = shortKeyWord(a, n);
  const uint64_t y = shortKeyWord(b, n);
  return x == y ? 0 : (x < y ? -1 : 1);
}

struct NtxHeader {
  uint16_t signature = kNtxSignature;
  uint16_t counter = 0;
  uint32_t root = 0;
  uint32_t freeList = 0;
  uint16_t itemSize = 0;
  uint16_t keySize = 0;
  uint16_t keyDecimals = 0;
  uint16_t maxKeys = 0;
  uint16_t halfPage = 0;
  std::string expression;
  bool unique = false;
};

Result<NtxHeader> decodeNtxHeader(const char* page, uint64_t fileSize, std::string_view fileName);
std::string encodeNtxHeader(const NtxHeader& header);

struct NtxItem {
  uint32_t child = 0;
  uint32_t recno = 0;
  std::string key;
};

// A page decoded for change: `items` in order and the right-most child.
struct NtxPage {
  std::vector<NtxItem> items;
  uint32_t rightChild = 0;
  bool isLeaf() const { return rightChild == 0 && (items.empty() || items[0].child == 0); }
};

// Checked read access to one raw page. Offsets that point outside the page, or a key count
// above the maximum, make valid() false; callers report Corruption.
class NtxPageView {
 public:
  NtxPageView(const char* page, const NtxHeader& header);
  // A view of a page that passed the checks before and has not changed since: valid() without
  // looking at every offset again. A writer in another copy may still change it under a reader,
  // so every item read stays inside the page whatever the bytes say.
  static NtxPageView checkedBefore(const char* page, const NtxHeader& header);
  bool valid() const { return valid_; }
  int count() const { return count_; }
  // REQUIRES: valid(), 0 <= slot <= count() (slot count() has only a child).
  uint32_t child(int slot) const { return decodeU32(item(slot)); }
  uint32_t recno(int slot) const { return decodeU32(item(slot) + 4); }
  std::string_view key(int slot) const { return std::string_view(item(slot) + 8, keySize_); }
  // The item's bytes as the page holds them: child, record number, key.
  const char* itemBytes(int slot) const { return item(slot); }

 private:
  NtxPageView(const char* page, size_t keySize) : page_(page), keySize_(keySize) {}
  const char* item(int slot) const {
    return page_ + std::min<size_t>(decodeU16(page_ + 2 + 2 * slot), lastItem_);
  }
  const char* page_;
  size_t keySize_;
  size_t lastItem_ = 0;  // the last offset at which a whole item fits in the page
  int count_ = 0;
  bool valid_ = false;
};

Result<NtxPage> decodeNtxPage(const char* page, const NtxHeader& header, std::string_view fileName);
// REQUIRES: page.items.size() <= header.maxKeys and each key exactly header.keySize bytes.
void encodeNtxPage(const NtxPage& page, const NtxHeader& header, char* out);
// The same layout from items in their page form (header.itemSize bytes each: child, record
// number, key), in order, with `rightChild` after them.
// REQUIRES: items.size() <= header.maxKeys.
void layOutNtxPage(std::span<const char* const> items, uint32_t rightChild, const NtxHeader& header,
                   char* out);

}  // namespace xbase
