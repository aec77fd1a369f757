#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/xbase/ntx_page.h"

namespace xbase {

// A set of index pages, by the offset of each in its file (a multiple of kNtxPageSize), kept as
// one bit per page of the file. A walk asks it for every entry it reads, so asking costs a shift
// and a load; the bits of a file of 100,000 pages take 12.5 KB.
class NtxPageSet {
 public:
  // 1 when the page is in the set, else 0.
  size_t count(uint32_t offset) const {
    const size_t page = offset / kNtxPageSize;
    return page / 64 < bits_.size() ? (bits_[page / 64] >> (page % 64)) & 1 : 0;
  }
  void insert(uint32_t offset) {
    const size_t page = offset / kNtxPageSize;
    if (page / 64 >= bits_.size()) {
      bits_.resize(page / 64 + 1);
    }
    bits_[page / 64] |= uint64_t{1} << (page % 64);
  }
  template <typename Iterator>
  void insert(Iterator first, Iterator last) {
    for (; first != last; ++first) {
      insert(*first);
    }
  }
  void erase(uint32_t offset) {
    const size_t page = offset / kNtxPageSize;
    if (page / 64 < bits_.size()) {
      bits_[page / 64] &= ~(uint64_t{1} << (page % 64));
    }
  }
  // Empties the set, keeping the room its bits took.
  void clear() { std::fill(bits_.begin(), bits_.end(), uint64_t{0}); }

 private:
  std::vector<uint64_t> bits_;
};

}  // namespace xbase
