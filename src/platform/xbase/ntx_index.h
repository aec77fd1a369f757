#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/ntx_page.h"
#include "platform/xbase/ntx_page_set.h"
#include "platform/xbase/os_file.h"
#include "platform/xbase/status.h"

namespace xbase {

// One key of an index with the record it belongs to. Entries are ordered by key bytes, then by
// record number, so every entry has exactly one place.
struct IndexEntry {
  std::string key;
  uint32_t recno = 0;
};

// Told, while an index is built, how many of how many records have had their key made.
using BuildProgress = std::function<void(uint32_t done, uint32_t total)>;

// Memory an index build uses to sort keys before it sorts in runs on a scratch file.
inline constexpr size_t kNtxBuildMemoryBudget = size_t{64} << 20;

// An open NTX index file with one cursor.
//
// Sharing: a change holds a write lock on one byte of the index file, writes the change mark
// (kNtxChangeMark, in header bytes the format leaves unused) and moves the header's update counter
// on before pages are rewritten, and moves the counter on again and blanks the mark when they are
// consistent again. A reader of a shared open reads pages through a mapping without locking and
// checks that no mark was there and that the counter stood still across the read; otherwise it
// reads again under a read lock. The cursor remembers its entry, and finds it again by key and
// record number when the counter shows that the index changed since. The counter's value means
// nothing else: other programs leave it odd or even, and their indexes open whatever it holds.
//
// An exclusive open writes the mark, and holds the write lock, from its first change until
// flush(): the changes of a batch go to the file at once, and a mark with no lock held marks an
// index whose writer stopped before its batch was complete. Such an index is not opened
// (Corruption); it must be rebuilt from its table.
//
// Damage: a page is checked the first time a read meets it after a change (checkNtxPage), a
// child against its parent's entries on the way down, and each step of the cursor against the
// entry it left, so a damaged file gives Corruption, never a wrong order or a walk without end.
class NtxIndex {
 public:
  ~NtxIndex();
  NtxIndex(const NtxIndex&) = delete;
  NtxIndex& operator=(const NtxIndex&) = delete;

  // Writes a new index file over every record of `table` (deleted ones included) with the key of
  // `expression`. The header stores `storedExpression` when given, else the expression's text.
  // A unique index keeps only the first record of each key. `progress` is told once per record,
  // in record order, as its key is made. Keys are sorted within `memoryBudget` bytes.
  static Status build(const std::string& path, DbfFile& table, const KeyExpression& expression,
                      bool unique, const BuildProgress& progress = {},
                      std::string_view storedExpression = {},
                      size_t memoryBudget = kNtxBuildMemoryBudget);

  static Result<std::unique_ptr<NtxIndex>> open(const std::string& path, ShareMode mode,
                                                bool readOnly = false);

  const std::string& path() const { return file_.path(); }
  const std::string& expressionText() const { return header_.expression; }
  int keySize() const { return header_.keySize; }
  int keyDecimals() const { return header_.keyDecimals; }
  bool unique() const { return header_.unique; }

  // Changes; `key` must be exactly keySize() bytes. A unique index ignores an insert whose key
  // is already there. Removing an entry that is not there is NotFound.
  Status insert(std::string_view key, uint32_t recno);
  Status remove(std::string_view key, uint32_t recno);
  // Empties the index.
  Status clear();
  // Ends the batch of changes of an exclusive open: the counter moves on, the mark goes and the
  // lock is released. The owner calls it once the records the batch refers to are in the table
  // file. Also done when the object goes away.
  Status flush();
  // flush(), then makes the index file durable (fsync). Nothing to do for a read-only open.
  Status sync();
  // Leaves the batch under way marked in the file when the object goes away, for a caller whose
  // records did not reach the table.
  void keepChangeMark() { marked_ = false; }
  // The update counter as the file holds it now, and as it was when the cursor last moved.
  uint16_t changeCounter() const { return counter(); }
  uint16_t cursorCounter() const { return cursor_.counter; }

  // Cursor. Each call returns the entry it lands on, or NotFound when it lands before the first or
  // after the last entry (then the cursor stays where it was for prev(), and is past the end for
  // the others). Corruption for damaged pages.
  Result<IndexEntry> first();
  Result<IndexEntry> last();
  // The first entry whose first `prefix.size()` key bytes are at least `prefix` (a prefix longer
  // than the key is cut). With `recno`, the first entry at or after (prefix, recno).
  Result<IndexEntry> seek(std::string_view prefix, uint32_t recno = 0);
  Result<IndexEntry> next();
  Result<IndexEntry> prev();
  // The common step of a walk, without copies: the cursor moved to the next entry when that lies
  // in the same leaf page and the index is unchanged since the cursor was placed; null when that
  // does not hold (the cursor has not moved: next() takes the full step). The entry is the
  // cursor's own, valid until the cursor moves again.
  const IndexEntry* nextInLeaf();
  // The entry the cursor sits on (after a move that found one).
  const IndexEntry& current() const { return cursor_.entry; }
  // Records of entries after the cursor's, for reading them ahead: after a step forward within a
  // leaf page, the one kReadAhead places on (or, near the page's end, the kReadAhead entries after
  // the page); after a seek or a step forward onto another page, the next kReadAhead; else none.
  // Hints only, not checked.
  static constexpr int kReadAhead = 4;
  std::span<const uint32_t> recnosAhead() const { return {ahead_.data(), aheadCount_}; }

  // All entries in order (for checks and tests).
  Result<std::vector<IndexEntry>> entries();

 private:
  struct Frame {
    uint32_t page;
    int slot;
  };
  struct Cursor {
    std::vector<Frame> path;  // root first; the entry is path.back()'s slot
    IndexEntry entry;
    bool valid = false;    // sitting on an entry
    uint16_t counter = 0;  // update counter when `path` was built
  };
  class Change;

  NtxIndex() = default;
  bool shared() const { return mode_ == ShareMode::kShared; }
  uint16_t counter() const;
  // The change mark is in the file (a change under way, or a writer that stopped half-way).
  bool changeUnderWay() const;
  Status writeChangeMark(bool set);
  Status writeCounter(uint16_t value);
  // The last writes of a change: the counter, then the mark.
  Status endChange();
  Result<const char*> page(uint32_t offset);
  Status remap();
  void refreshHeader();
  Result<NtxPageView> view(uint32_t offset);
  Result<IndexEntry> inOrder(const Cursor& c, Result<IndexEntry> r, int direction);
  Status checkChild(const std::vector<Frame>& frames, const NtxPageView& child);
  void forgetChecked();

  // Runs a cursor operation on a copy of the cursor, consistently with concurrent writers.
  // `op` is called as Result<IndexEntry>(Cursor&).
  template <typename Op>
  Result<IndexEntry> read(const Op& op);
  Result<IndexEntry> descendTo(Cursor& c, uint32_t pageOffset, bool leftmost);
  Result<IndexEntry> seekIn(Cursor& c, std::string_view prefix, uint32_t recno);
  // Fills ahead_ with the records of the entries after the one at `slot` of the cursor's page.
  void noteAhead(int slot);
  Result<IndexEntry> stepForward(Cursor& c);
  Result<IndexEntry> stepBack(Cursor& c);
  Result<IndexEntry> ascendForward(Cursor& c);
  Status reposition(Cursor& c, bool* exact);
  Result<IndexEntry> entryAt(const Cursor& c);
  static IndexEntry entryIn(const NtxPageView& v, int slot);

  // Puts (key, recno) at `slot` of the leaf at `offset` when it has room; false when the page
  // must be laid out anew.
  Result<bool> insertIntoLeaf(uint32_t offset, size_t slot, std::string_view key, uint32_t recno);

  Status lockForChange();
  // Other opens learn of the change from the counter written here; an error writing it is the
  // change's error.
  Status unlockAfterChange();

  OsFile file_;
  MappedView view_;
  NtxHeader header_;
  ShareMode mode_ = ShareMode::kShared;
  bool readOnly_ = false;
  bool marked_ = false;  // an exclusive open's batch is under way (mark written, lock held)
  // The pages an exclusive open's batch changed, encoded, kept until flush() writes them (or
  // until they hold more than kPendingLimit bytes); every read looks here first. The header's
  // root and free list go with them.
  std::unordered_map<uint32_t, std::string> pending_;
  uint64_t pendingEnd_ = 0;  // the end of the highest page kept, 0 when none
  bool pendingHead_ = false;
  Status writePending();
  Cursor cursor_;
  // Pages that passed checkNtxPage() since the counter was `checkedCounter_`.
  NtxPageSet checked_;
  uint32_t lastChecked_ = 0;
  uint16_t checkedCounter_ = 0;
  Cursor scratch_;  // the cursor an operation works on (see read())
  std::array<uint32_t, kReadAhead> ahead_{};
  size_t aheadCount_ = 0;
  std::vector<Frame> aheadPath_;  // kept for its capacity
  // The cursor's leaf page as nextInLeaf() last viewed it, kept while `viewEpoch_` stands: it
  // moves whenever the mapping, the batch's pages or the checks change, and at every change.
  uint64_t viewEpoch_ = 1;
  uint64_t leafEpoch_ = 0;
  uint32_t leafOffset_ = 0;
  std::optional<NtxPageView> leafView_;
};

}  // namespace xbase
