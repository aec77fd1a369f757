#include "platform/xbase/index_check.h"

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/ntx_index.h"

namespace xbase {

Result<bool> indexNeedsRebuild(const std::string& indexPath, const std::string& tablePath) {
  auto table = DbfFile::open(tablePath, ShareMode::kShared, /*readOnly=*/true);
  if (!table.ok()) {
    return table.status();
  }
  auto count = (*table)->recordCount();
  if (!count.ok()) {
    return count.status();
  }
  auto index = NtxIndex::open(indexPath, ShareMode::kShared, /*readOnly=*/true);
  if (!index.ok()) {
    if (index.status().isLocked()) {
      return index.status();  // in use by another copy, not damaged
    }
    return true;
  }
  for (auto end : {(*index)->first(), (*index)->last()}) {
    if (end.status().isNotFound()) {
      continue;  // an empty index
    }
    if (end.status().isLocked()) {
      return end.status();
    }
    if (!end.ok() || end->recno > *count) {
      return true;
    }
  }
  return false;
}

}  // namespace xbase
