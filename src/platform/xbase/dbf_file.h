#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/memo_file.h"
#include "platform/xbase/os_file.h"
#include "platform/xbase/status.h"

namespace xbase {

enum class ShareMode { kShared, kExclusive };

// One open of a DBF table (and its memo file). Record numbers start at 1.
//
// Sharing: an open takes a shared or exclusive lock on one byte past any real data of the DBF,
// so an exclusive open conflicts with every other open, in this process or another. Record and
// file locks are write locks on bytes kRecordLockBase + recno; the file lock covers them all.
//
// A shared open keeps nothing between calls: the record count and the records are read through a
// shared mapping of the file each time, so what other copies write is seen at once. An exclusive
// open buffers appended records and writes them, with the header, on flush() and close.
class DbfFile {
 public:
  static constexpr uint64_t kOpenLockByte = 4'000'000'000ULL;
  static constexpr uint64_t kAppendLockByte = 4'000'000'001ULL;
  static constexpr uint64_t kRecordLockBase = 1'000'000'000ULL;
  static constexpr uint64_t kRecordLockSpan = 2'000'000'000ULL;

  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  // Opens an existing table. Locked when the share mode conflicts with another open; Corruption
  // for a damaged header or a record count past the end of the file.
  static Result<std::unique_ptr<DbfFile>> open(const std::string& path, ShareMode mode,
                                               bool readOnly = false);
  // Creates (or replaces) an empty table, with its memo file when the schema has a memo field.
  // A table that another open holds is Locked and left as it is.
  static Status create(const std::string& path, const Schema& schema);

  const std::string& path() const { return file_.path(); }
  const Schema& schema() const { return header_.schema; }
  bool exclusive() const { return mode_ == ShareMode::kExclusive; }
  bool readOnly() const { return readOnly_; }

  // Records in the file, deleted ones included (RECCOUNT).
  Result<uint32_t> recordCount();

  // The record's bytes (flag byte first), valid until the next call on this object.
  Result<const char*> record(uint32_t recno);
  // Asks the processor to start loading a record that is about to be read, when it lies in the
  // mapped part of the file. Only a hint: nothing is read and nothing can fail.
  void prefetchRecord(uint32_t recno) const;
  // Copies `count` records from `first` on into `out` (count * record length bytes), read from
  // the file rather than the mapping, so that a pass over the whole table keeps no page of it
  // resident. REQUIRES: first >= 1 and first + count - 1 <= recordCount().
  Status readRecords(uint32_t first, uint32_t count, char* out);
  Status writeRecord(uint32_t recno, const char* data);
  // Appends a record and returns its number.
  Result<uint32_t> appendRecord(const char* data);
  Status setDeleted(uint32_t recno, bool deleted);

  Status lockRecord(uint32_t recno);
  void unlockRecord(uint32_t recno);
  bool isRecordLocked(uint32_t recno) const;
  Status lockFile();
  bool isFileLocked() const { return fileLocked_; }
  // Releases the file lock; the record locks this open held stay held.
  void unlockFile();
  // Releases the file lock and every record lock of this open.
  void unlockAll();

  // Writes buffered appends and the header (record count, date of last update).
  Status flush();
  // flush(), then makes the table file and its memo file durable (fsync), so that they survive
  // a power cut. Nothing to do for a read-only open.
  Status sync();

  // Exclusive only: pack removes deleted records and renumbers the others in order; zap removes
  // every record and empties the memo file. Indexes of the table must be rebuilt afterwards.
  Status pack();
  Status zap();

  MemoFile* memo() { return memo_ ? &*memo_ : nullptr; }
  Result<std::string> readMemo(const char* record, const FieldDescriptor& field);

 private:
  DbfFile() = default;
  uint64_t recordOffset(uint32_t recno) const {
    return header_.headerLength + static_cast<uint64_t>(recno - 1) * header_.recordLength;
  }
  // Stamps today's date of last update, and the record count when given.
  Status writeHeader(std::optional<uint32_t> count);
  Status ensureMapped(uint64_t end);

  OsFile file_;
  MappedView view_;
  DbfHeader header_;
  std::optional<MemoFile> memo_;
  ShareMode mode_ = ShareMode::kShared;
  bool readOnly_ = false;
  bool dirty_ = false;  // something written since the header was last stamped

  // Exclusive opens only: records appended but not yet written, after `flushedCount_`.
  uint32_t flushedCount_ = 0;
  std::string pending_;
  std::string scratch_;

  bool fileLocked_ = false;
  std::set<uint32_t> lockedRecords_;
};

}  // namespace xbase
