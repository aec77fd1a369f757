#pragma once

#include <string>

#include "platform/xbase/status.h"

namespace xbase {

// Tells whether the index file at `indexPath` must be rebuilt from the table at `tablePath`
// before it is used: true when the index is missing or cannot be read as an index, when a writer
// stopped in the middle of a change (see NtxIndex), or when its first or last entry names a record
// past the end of the table. Reads the two headers and one path of pages down each side of the
// index, so it is cheap enough for every index at start-up. An error when the table cannot be
// opened shared (missing, damaged, or held exclusively by another copy), and Locked when another
// copy holds the index: in use, not damaged.
Result<bool> indexNeedsRebuild(const std::string& indexPath, const std::string& tablePath);

}  // namespace xbase
