#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/os_file.h"
#include "platform/xbase/status.h"

namespace xbase {

// Sorts index entries (a key of fixed size and a record number) by key bytes, then by record
// number, in a bounded amount of memory. Entries gather in memory until `memoryBudget` bytes are
// used; each full batch is sorted and written to a scratch file as a run, and reading merges the
// runs through a heap. When every entry fits, nothing is written and reading walks memory.
//
// An entry is sorted as the bytes key + record number (big-endian), so one byte comparison of
// key size + 4 bytes gives the order, ties of keys included.
class KeySorter {
 public:
  // `scratchPath` names the scratch file, made only when a run must be written and unlinked at
  // once, so that nothing is left behind. REQUIRES: keySize >= 1.
  KeySorter(size_t keySize, size_t memoryBudget, std::string scratchPath);
  ~KeySorter();
  KeySorter(const KeySorter&) = delete;
  KeySorter& operator=(const KeySorter&) = delete;

  // Makes room for `count` entries at once (at most the budget's worth), so that the batch does
  // not grow by copying.
  void reserve(uint64_t count);
  // REQUIRES: key.size() == keySize, finish() not called yet.
  Status add(std::string_view key, uint32_t recno);
  // Ends the adding and puts the reading at the first entry.
  Status finish();
  // Puts the reading at the first entry again. REQUIRES: finish() done.
  Status rewind();
  // The next entry in order into `key` (valid until the next call) and `recno`; false after the
  // last entry.
  Result<bool> next(std::string_view* key, uint32_t* recno);

  uint64_t count() const { return count_; }
  // Runs written to the scratch file (0 when every entry fitted in memory).
  size_t runCount() const { return runs_.size(); }

  class Batch;

 private:
  struct Run {
    uint64_t offset;  // in the scratch file
    uint64_t count;
  };
  class Reader;

  size_t words() const;
  size_t batchCapacity() const;
  void decode(const uint64_t* words, char* out) const;
  Status spill();
  Status startMerge();
  void siftDown(size_t at);
  bool before(size_t a, size_t b) const;

  const size_t keySize_;
  const size_t entrySize_;  // key size + 4
  const size_t budget_;
  const std::string scratchPath_;
  std::unique_ptr<Batch> batch_;
  std::vector<Run> runs_;
  OsFile scratch_;
  uint64_t scratchEnd_ = 0;
  uint64_t count_ = 0;

  // Reading.
  size_t memoryAt_ = 0;  // next entry of the batch when there are no runs
  std::vector<std::unique_ptr<Reader>> readers_;
  std::vector<size_t> heap_;  // reader indexes, smallest current entry first
  std::string current_;       // the entry last returned, as sorted bytes
};

}  // namespace xbase
