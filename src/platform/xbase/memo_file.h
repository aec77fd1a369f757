#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xbase/os_file.h"
#include "platform/xbase/status.h"

namespace xbase {

// dBase III memo file (.DBT): 512-byte blocks; block 0 holds the next free block number in its
// first four bytes. A memo starts at a block boundary and ends with two 0x1A bytes, taking as many
// whole blocks as it needs. A changed memo is written at the next free block; the blocks it leaves
// behind stay unused.
class MemoFile {
 public:
  static constexpr int kBlockSize = 512;

  const std::string& path() const { return file_.path(); }

  static Result<MemoFile> open(const std::string& path, bool writable);
  static Status create(const std::string& path);

  // The text of the memo starting at `block`; block 0 means no memo (empty text).
  Result<std::string> read(uint32_t block) const;
  // Writes `text` at the next free block and returns that block; the empty text needs no block
  // and gives 0. Other writers of the file are held off while the free-block number moves.
  Result<uint32_t> append(std::string_view text);
  // Drops every memo: the file keeps only its header block and the next free block is 1 again.
  // For an emptied table, whose records no longer point into the file.
  Status clear();
  // Makes what was written to the file durable (fsync).
  Status sync() { return file_.sync(); }

 private:
  OsFile file_;
};

}  // namespace xbase
