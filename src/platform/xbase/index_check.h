#pragma once

#include <string>

#include "platform/xbase/status.h"

namespace xbase {

// Tells whether the index file at `indexPath` must be rebuilt from the table at `tablePath`
// before it is used: true when the index is missing or cannot be read as an index, when a writer
// stopped in the middle of a change (see NtxIndex), when its first or last entry names a record
// past the end of the table, or when it holds fewer entries than the table has records
// (checkIndexHoldsRows). Reads the two headers, one path of pages down each side of the
// index and its inner pages, so it is cheap enough for every index at start-up. An error when the
// table cannot be opened shared (missing, damaged, or held exclusively by another copy), and Locked
// when another copy holds the index: in use, not damaged.
Result<bool> indexNeedsRebuild(const std::string& indexPath, const std::string& tablePath);

// Corruption when the NTX index at `indexPath` holds fewer entries than `rows`, the records of its
// table (deleted ones included: each has its entry; a unique index, which keeps one record of
// each key, is only checked for pages it reaches twice). The tree is counted level by level from
// the root through its inner pages; its leaves are not read while the pages reached are all the
// file holds outside its free list, so the cost is a small part of the file. When pages are left
// over (a root that names a page inside the tree, or another program's writer that left pages
// unused) the leaves' counts give the entries exactly, so another program's index that holds
// every row passes. Locked waits for a change of another copy to end.
Status checkIndexHoldsRows(const std::string& indexPath, uint32_t rows);

}  // namespace xbase
