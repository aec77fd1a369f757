/*
 * Reads, checks and writes the pages of an NTX index. decodeNtxHeader parses the header page and
 * checks its fields against the file size, and encodeNtxHeader writes a header back as a
 * zero-filled page. The NtxPageView constructor checks a raw page's key count and slot offsets
 * once; checkedBefore skips that scan for a page already checked. decodeNtxPage copies a valid
 * view into an NtxPage. encodeNtxPage and layOutNtxPage write pages in which slot i points at the
 * i-th item, placed one after another after the slot table.
 */
#include "platform/xbase/ntx_page.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xbase {

int ntxMaxKeysPerPage(int keySize) {
  // Key size 7 gives 1020 / 17 = 60, minus 1 = 59, and rounding down to even gives 58.
  int n = 1020 / (keySize + 10) - 1;
  return n - (n % 2);
}

Result<NtxHeader> decodeNtxHeader(const char* p, uint64_t fileSize, std::string_view fileName) {
  std::string name(fileName);
  auto corrupt = [&name](const std::string& why) { return Status::Corruption(name + ": " + why); };
  NtxHeader h;
  h.signature = decodeU16(p);
  h.counter = decodeU16(p + 2);
  h.root = decodeU32(p + 4);
  h.freeList = decodeU32(p + 8);
  h.itemSize = decodeU16(p + 12);
  h.keySize = decodeU16(p + 14);
  h.keyDecimals = decodeU16(p + 16);
  h.maxKeys = decodeU16(p + 18);
  h.halfPage = decodeU16(p + 20);
  h.expression.assign(p + kNtxExpressionOffset,
                      strnlen(p + kNtxExpressionOffset, kNtxExpressionSize));
  h.unique = p[kNtxUniqueOffset] != 0;
  // Bits 1 and 8 are masked off, so 6, 7, 14 and 15 all pass.
  if ((h.signature & ~(1 | 8)) != kNtxSignature) {
    return corrupt("not an NTX index (signature " + std::to_string(h.signature) + ")");
  }
  // An item is a 4-byte child, a 4-byte record number and the key, so its size must be keySize +
  // 8.
  if (h.keySize < 1 || h.keySize > kNtxMaxKeySize || h.itemSize != h.keySize + 8) {
    return corrupt("bad key size " + std::to_string(h.keySize));
  }
  // Every slot offset and every item must fit in the page.
  if (h.maxKeys < 2 || 2 + (h.maxKeys + 1) * (2 + h.itemSize) > kNtxPageSize) {
    return corrupt("bad keys per page " + std::to_string(h.maxKeys));
  }
  // The root must be a nonzero, page-aligned offset, because page 0 is the header, and the whole
  // page must lie inside the file.
  if (h.root % kNtxPageSize != 0 || h.root == 0 || h.root + kNtxPageSize > fileSize) {
    return corrupt("bad root page offset " + std::to_string(h.root));
  }
  // Zero passes here, meaning no free page.
  if (h.freeList % kNtxPageSize != 0 || h.freeList + kNtxPageSize > fileSize) {
    return corrupt("bad free page offset " + std::to_string(h.freeList));
  }
  // Strip trailing blanks left where a build marker was overwritten.
  while (!h.expression.empty() && h.expression.back() == ' ') {
    h.expression.pop_back();
  }
  return h;
}

std::string encodeNtxHeader(const NtxHeader& h) {
  std::string out(kNtxPageSize, '\0');
  char* p = out.data();
  encodeU16(p, h.signature);
  encodeU16(p + 2, h.counter);
  encodeU32(p + 4, h.root);
  encodeU32(p + 8, h.freeList);
  encodeU16(p + 12, h.itemSize);
  encodeU16(p + 14, h.keySize);
  encodeU16(p + 16, h.keyDecimals);
  encodeU16(p + 18, h.maxKeys);
  encodeU16(p + 20, h.halfPage);
  std::memcpy(p + kNtxExpressionOffset, h.expression.data(),
              std::min<size_t>(h.expression.size(), kNtxExpressionSize - 1));
  p[kNtxUniqueOffset] = h.unique ? 1 : 0;
  return out;
}

NtxPageView NtxPageView::checkedBefore(const char* page, const NtxHeader& header) {
  NtxPageView v(page, header.keySize);
  // With item size 15 this is 1009; item() clamps every offset to it.
  v.lastItem_ = kNtxPageSize - header.itemSize;
  // The count is clamped rather than checked, so reads stay inside the page even if the bytes have
  // changed since the earlier check.
  v.count_ = std::min<int>(decodeU16(page), header.maxKeys);
  v.valid_ = true;
  return v;
}

NtxPageView::NtxPageView(const char* page, const NtxHeader& header)
    : page_(page), keySize_(header.keySize), lastItem_(kNtxPageSize - header.itemSize) {
  count_ = decodeU16(page);
  if (count_ > header.maxKeys) {
    // valid_ keeps its false default.
    return;
  }
  // Every slot up to count() must point past the slot table and leave room for a whole item:
  // only the smallest and the largest offset need checking.
  // Taken as signed 16-bit numbers so that eight are compared at once: an offset from 0x8000 up
  // is negative, below the slot table, and so makes the page invalid as it should.
  int16_t lowest = INT16_MAX;
  int16_t highest = 0;
  const char* slots = page + 2;
  int slot = 0;
#if defined(__SSE2__)
  // n counts the count_ key slots plus the right-child slot.
  const int n = count_ + 1;
  if (n >= 8) {
    // Offsets are little-endian like the file. The last block of eight ends at the last slot,
    // overlapping the one before when n is not a multiple of eight.
    auto load = [slots](int at) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(slots + 2 * at));
    };
    // Both values are seeded from the last block. For n = 10, the loop covers slots 0 to 7 and the
    // seed covers slots 2 to 9.
    __m128i lo = load(n - 8);
    __m128i hi = lo;
    for (; slot + 8 <= n; slot += 8) {
      lo = _mm_min_epi16(lo, load(slot));
      hi = _mm_max_epi16(hi, load(slot));
    }
    // Halving by 8, 4 and then 2 bytes leaves the minimum and maximum in lane 0.
    lo = _mm_min_epi16(lo, _mm_srli_si128(lo, 8));
    hi = _mm_max_epi16(hi, _mm_srli_si128(hi, 8));
    lo = _mm_min_epi16(lo, _mm_srli_si128(lo, 4));
    hi = _mm_max_epi16(hi, _mm_srli_si128(hi, 4));
    lo = _mm_min_epi16(lo, _mm_srli_si128(lo, 2));
    hi = _mm_max_epi16(hi, _mm_srli_si128(hi, 2));
    lowest = static_cast<int16_t>(_mm_extract_epi16(lo, 0));
    highest = static_cast<int16_t>(_mm_extract_epi16(hi, 0));
    slot = n;
  }
#endif
  // This loop handles all slots when there are fewer than eight, or in builds without SSE2.
  for (; slot <= count_; ++slot) {
    auto off = static_cast<int16_t>(decodeU16(slots + 2 * slot));
    lowest = std::min(lowest, off);
    highest = std::max(highest, off);
  }
  // With count 3 the table of used slots ends at 2 + 2 * 4 = 10, so every offset must be at least
  // 10.
  valid_ = lowest >= 2 + 2 * (count_ + 1) && highest + header.itemSize <= kNtxPageSize;
}

Result<NtxPage> decodeNtxPage(const char* page, const NtxHeader& header,
                              std::string_view fileName) {
  NtxPageView view(page, header);
  if (!view.valid()) {
    return Status::Corruption(std::string(fileName) + ": damaged index page");
  }
  NtxPage out;
  out.items.reserve(static_cast<size_t>(view.count()) + 1);
  for (int i = 0; i < view.count(); ++i) {
    out.items.push_back(NtxItem{view.child(i), view.recno(i), std::string(view.key(i))});
  }
  // Slot count() holds only the right-most child.
  out.rightChild = view.child(view.count());
  return out;
}

void encodeNtxPage(const NtxPage& page, const NtxHeader& header, char* out) {
  std::memset(out, 0, kNtxPageSize);
  // All maxKeys + 1 slots are written, even unused ones. With 58 keys and item size 15, items
  // start at 120 and slot 1 points at 135.
  const int slots = header.maxKeys + 1;
  const int itemsStart = 2 + 2 * slots;
  encodeU16(out, static_cast<uint16_t>(page.items.size()));
  for (int slot = 0; slot < slots; ++slot) {
    encodeU16(out + 2 + 2 * slot, static_cast<uint16_t>(itemsStart + slot * header.itemSize));
  }
  char* item = out + itemsStart;
  for (const NtxItem& it : page.items) {
    encodeU32(item, it.child);
    encodeU32(item + 4, it.recno);
    std::memcpy(item + 8, it.key.data(), header.keySize);
    item += header.itemSize;
  }
  // The right child fills the child field of the item after the last one; its record number and
  // key stay zero.
  encodeU32(item, page.rightChild);
}

}  // namespace xbase

namespace xbase {

// Builds the same layout as encodeNtxPage, but copies each item's itemSize bytes whole.
void layOutNtxPage(std::span<const char* const> items, uint32_t rightChild, const NtxHeader& header,
                   char* out) {
  std::memset(out, 0, kNtxPageSize);
  const int slots = header.maxKeys + 1;
  const int itemsStart = 2 + 2 * slots;
  encodeU16(out, static_cast<uint16_t>(items.size()));
  for (int slot = 0; slot < slots; ++slot) {
    encodeU16(out + 2 + 2 * slot, static_cast<uint16_t>(itemsStart + slot * header.itemSize));
  }
  char* at = out + itemsStart;
  for (const char* item : items) {
    std::memcpy(at, item, header.itemSize);
    at += header.itemSize;
  }
  encodeU32(at, rightChild);
}

}  // namespace xbase
