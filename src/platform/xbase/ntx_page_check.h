#pragma once

#include <cstdint>
#include <string_view>

#include "platform/xbase/ntx_page.h"

namespace xbase {

// Orders two index entries as the tree does: by key bytes, then by record number.
// Negative when (keyA, recnoA) comes first.
int compareIndexEntries(std::string_view keyA, uint32_t recnoA, std::string_view keyB,
                        uint32_t recnoB);

// The checks of one page that NtxPageView leaves to its reader, which a walk relies on: every
// entry has a record number, entries rise strictly in tree order, and the children are either
// all absent (a leaf) or all page-aligned offsets past the header, none the page itself.
// Returns nullptr when the page at `offset` passes, else why it does not.
// REQUIRES: page.valid().
const char* checkNtxPage(const NtxPageView& page, uint32_t offset);

}  // namespace xbase
