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

const char* checkNtxPage(const NtxPageView& page, uint32_t offset) {
  const int n = page.count();
  const bool leaf = page.child(0) == 0;
  auto badChild = [leaf, offset](uint32_t child) {
    return leaf ? child != 0 : (child == 0 || child % kNtxPageSize != 0 || child == offset);
  };
  // One pass over the items, each read once: its child, its record number, its key against the
  // one before.
  const size_t keySize = page.key(0).size();
  const char* previous = nullptr;
  uint32_t previousRecno = 0;
  for (int slot = 0; slot < n; ++slot) {
    const char* item = page.itemBytes(slot);
    const uint32_t recno = decodeU32(item + 4);
    if (recno == 0) {
      return "index entry without a record number";
    }
    if (previous != nullptr) {
      const int c = compareKeyBytes(previous + 8, item + 8, keySize);
      if (c > 0 || (c == 0 && previousRecno >= recno)) {
        return "index keys out of order";
      }
    }
    if (badChild(decodeU32(item))) {
      return "bad child page offset";
    }
    previous = item;
    previousRecno = recno;
  }
  return badChild(page.child(n)) ? "bad child page offset" : nullptr;
}

}  // namespace xbase
