#include "platform/xbase/index_check.h"

#include <chrono>
#include <thread>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/ntx_page.h"
#include "platform/xbase/os_file.h"

namespace xbase {
namespace {

constexpr int kShortfallLooks = 3;
constexpr std::chrono::milliseconds kShortfallPause{20};

// The byte of the index file that a change of NtxIndex holds exclusively while its pages are
// inconsistent; held shared, no change is half-way.
constexpr uint64_t kIndexChangeLockByte = 4'000'000'000ULL;
// Where a page on the free list names the next one.
constexpr int kFreeNextOffset = 4;

Status countAgainst(const std::string& path, const MappedView& view, uint32_t rows) {
  auto header = decodeNtxHeader(view.data(), view.size(), path);
  if (!header.ok()) {
    return header.status();
  }
  const NtxHeader& h = *header;
  const uint64_t filePages = view.size() / kNtxPageSize - 1;
  auto page = [&](uint32_t offset) -> Result<NtxPageView> {
    if (offset == 0 || offset % kNtxPageSize != 0 || !view.covers(offset, kNtxPageSize)) {
      return Status::Corruption(path + ": bad page offset " + std::to_string(offset));
    }
    NtxPageView v(view.data() + offset, h);
    if (!v.valid()) {
      return Status::Corruption(path + ": damaged index page at " + std::to_string(offset));
    }
    return v;
  };
  uint64_t freePages = 0;
  for (uint32_t f = h.freeList; f != 0; ++freePages) {
    if (freePages >= filePages || f % kNtxPageSize != 0 || !view.covers(f, kNtxPageSize)) {
      return Status::Corruption(path + ": damaged free page list");
    }
    f = decodeU32(view.data() + f + kFreeNextOffset);
  }
  const uint64_t inUse = filePages - freePages;

  // Level by level from the root. All leaves of a B-tree lie at one depth: a level whose first
  // page is a leaf is a level of leaves, counted without being read.
  std::vector<uint32_t> level{h.root};
  std::vector<uint32_t> leaves;
  uint64_t reached = 0;
  uint64_t entries = 0;
  for (bool root = true; !level.empty(); root = false) {
    if (!root) {
      auto v = page(level.front());
      if (!v.ok()) {
        return v.status();
      }
      if (v->child(0) == 0) {
        leaves = std::move(level);
        reached += leaves.size();
        break;
      }
    }
    reached += level.size();
    if (reached > inUse) {
      break;
    }
    std::vector<uint32_t> below;
    for (uint32_t offset : level) {
      auto v = page(offset);
      if (!v.ok()) {
        return v.status();
      }
      entries += static_cast<uint64_t>(v->count());
      if (v->child(0) == 0) {
        continue;  // the root alone is a leaf
      }
      for (int slot = 0; slot <= v->count(); ++slot) {
        below.push_back(v->child(slot));
      }
    }
    level = std::move(below);
  }
  if (reached > inUse) {
    return Status::Corruption(path + ": index pages reached more than once");
  }
  if (h.unique) {
    return Status::Ok();  // fewer entries than records is a unique index's way
  }
  const bool whole = reached == inUse;
  uint64_t most = entries + leaves.size() * uint64_t{h.maxKeys};
  if (!whole && most >= rows) {
    // Pages the tree does not reach (a root inside the tree, or another writer's unused pages):
    // the leaves' own counts give the entries exactly.
    for (uint32_t offset : leaves) {
      auto v = page(offset);
      if (!v.ok()) {
        return v.status();
      }
      entries += static_cast<uint64_t>(v->count());
    }
    most = entries;
  }
  if (most < rows) {
    return Status::Corruption(path + ": holds " + (whole ? "at most " : "") + std::to_string(most) +
                              " entries for " + std::to_string(rows) + " records (" +
                              std::to_string(reached) + " of " + std::to_string(inUse) +
                              " pages reached from the root)");
  }
  return Status::Ok();
}

}  // namespace

Status checkIndexHoldsRows(const std::string& indexPath, uint32_t rows) {
  auto file = OsFile::open(indexPath, false);
  if (!file.ok()) {
    return file.status();
  }
  // Under the read lock no change is half-way: the pages counted are one consistent tree.
  if (Status s = file->lockWait(kIndexChangeLockByte, 1, LockMode::kShared); !s.ok()) {
    return s;
  }
  MappedView view;
  Status s = view.remap(*file);
  if (s.ok() && view.size() < 2 * uint64_t{kNtxPageSize}) {
    s = Status::Corruption(indexPath + ": index file shorter than its header and root page");
  }
  if (s.ok()) {
    s = countAgainst(indexPath, view, rows);
  }
  view.reset();
  file->unlock(kIndexChangeLockByte, 1);
  return s;
}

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
  // Another copy appends a record before its key: a count read between the two runs one ahead
  // of the index for a moment, so a shortfall counts only when it lasts.
  for (int look = 0;; ++look) {
    Status holds = checkIndexHoldsRows(indexPath, *count);
    if (holds.ok() || holds.isLocked()) {
      return holds.isLocked() ? Result<bool>(holds) : Result<bool>(false);
    }
    if (!holds.isCorruption() || look == kShortfallLooks) {
      return true;
    }
    std::this_thread::sleep_for(kShortfallPause);
    if (count = (*table)->recordCount(); !count.ok()) {
      return count.status();
    }
  }
}

}  // namespace xbase
