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
  for (int slot = 0; slot < n; ++slot) {
    if (page.recno(slot) == 0) {
      return "index entry without a record number";
    }
    if (slot > 0 && compareIndexEntries(page.key(slot - 1), page.recno(slot - 1), page.key(slot),
                                        page.recno(slot)) >= 0) {
      return "index keys out of order";
    }
  }
  const bool leaf = page.child(0) == 0;
  for (int slot = 0; slot <= n; ++slot) {
    uint32_t child = page.child(slot);
    if (leaf ? child != 0 : (child == 0 || child % kNtxPageSize != 0 || child == offset)) {
      return "bad child page offset";
    }
  }
  return nullptr;
}

}  // namespace xbase
