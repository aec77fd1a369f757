#include "platform/xbase/dbf_file.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/xbase/file_names.h"

namespace xbase {
namespace {

// Appended records are written in batches of about this many bytes by an exclusive open.
constexpr size_t kAppendBatchBytes = 1 << 20;

// An append holds the append lock for the write of one record; a copy that holds it longer than
// this stopped in the middle, and a shared append gives up (Locked) rather than wait without end.
constexpr std::chrono::milliseconds kAppendLockWait{500};

Status lockForAppend(OsFile& file) {
  const auto deadline = std::chrono::steady_clock::now() + kAppendLockWait;
  auto pause = std::chrono::microseconds(50);
  for (;;) {
    Status s = file.tryLock(DbfFile::kAppendLockByte, 1, LockMode::kExclusive);
    if (!s.isLocked()) {
      return s;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return Status::Locked(file.path() + ": another user is appending");
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::microseconds(5000));
  }
}

// After a write that failed with `failure`: the file ends with the end marker at `end`, right
// after the last record its header counts, so that readers which read up to the end marker (or
// the end of the file) find exactly the counted records. Cutting the file back frees space
// rather than taking any, and the marker goes over a byte the file already has, so this works
// on a full disk too. Returns `failure`, with the reason added when the file could not be cut.
Status endRecordsAt(OsFile& file, MappedView& view, uint64_t end, const Status& failure) {
  auto size = file.size();
  Status s = size.status();
  if (s.ok() && *size > end) {
    const char eof = kDbfEndOfFile;
    view.reset();
    s = file.truncate(end + 1);
    if (s.ok()) {
      s = file.writeAt(end, &eof, 1);
    }
    if (Status m = view.remap(file); s.ok()) {
      s = m;
    }
  }
  if (s.ok()) {
    return failure;
  }
  return Status::IoError(failure.message() + "; records past the count may remain: " + s.message());
}

}  // namespace

DbfFile::~DbfFile() {
  if (file_.isOpen() && !readOnly_) {
    // A destructor has no caller to tell: owners that need to know call flush() or commit().
    (void)flush();
  }
  unlockAll();
}

Status DbfFile::create(const std::string& path, const Schema& schema) {
  // An existing table is emptied only when no other open holds it.
  auto file = OsFile::openOrCreate(path);
  if (!file.ok()) {
    return file.status();
  }
  if (Status s = file->tryLock(kOpenLockByte, 1, LockMode::kExclusive); !s.ok()) {
    return s.isLocked() ? Status::Locked(path + ": in use by another user") : s;
  }
  if (Status s = file->truncate(0); !s.ok()) {
    return s;
  }
  std::string bytes = encodeDbfHeader(schema, 0, Date::today());
  bytes.push_back(kDbfEndOfFile);
  if (Status s = file->writeAt(0, bytes.data(), bytes.size()); !s.ok()) {
    return s;
  }
  if (schema.hasMemo()) {
    return MemoFile::create(memoFileFor(path));
  }
  return Status::Ok();
}

Result<std::unique_ptr<DbfFile>> DbfFile::open(const std::string& path, ShareMode mode,
                                               bool readOnly) {
  if (readOnly && mode == ShareMode::kExclusive) {
    return Status::InvalidArgument(path + ": an exclusive open must be writable");
  }
  auto file = OsFile::open(path, !readOnly);
  if (!file.ok()) {
    return file.status();
  }
  std::unique_ptr<DbfFile> t(new DbfFile());
  t->file_ = std::move(file.value());
  t->mode_ = mode;
  t->readOnly_ = readOnly;
  LockMode lock = mode == ShareMode::kExclusive ? LockMode::kExclusive : LockMode::kShared;
  if (Status s = t->file_.tryLock(kOpenLockByte, 1, lock); !s.ok()) {
    return s.isLocked() ? Status::Locked(path + ": in use by another user") : s;
  }
  if (Status s = t->view_.remap(t->file_); !s.ok()) {
    return s;
  }
  std::string_view bytes(t->view_.data(), t->view_.size());
  auto header = decodeDbfHeader(bytes, path);
  if (!header.ok()) {
    return header.status();
  }
  t->header_ = std::move(header.value());
  // A shared appender writes its record before the count that takes it in, so a count read
  // before the file's size is measured always fits: measure again when the mapping is older.
  if (!t->ensureMapped(t->recordOffset(t->header_.recordCount + 1)).ok()) {
    return Status::Corruption(path + ": record count " + std::to_string(t->header_.recordCount) +
                              " past end of file");
  }
  t->flushedCount_ = t->header_.recordCount;
  if (t->header_.schema.hasMemo()) {
    auto memo = MemoFile::open(memoFileFor(path), !readOnly);
    if (!memo.ok()) {
      return memo.status();
    }
    t->memo_ = std::move(memo.value());
  }
  return t;
}

Status DbfFile::ensureMapped(uint64_t end) {
  if (view_.covers(0, end)) {
    return Status::Ok();
  }
  if (Status s = view_.remap(file_); !s.ok()) {
    return s;
  }
  if (!view_.covers(0, end)) {
    return Status::Corruption(path() + ": record past end of file");
  }
  return Status::Ok();
}

Result<uint32_t> DbfFile::recordCount() {
  if (exclusive()) {
    return flushedCount_ + static_cast<uint32_t>(pending_.size() / header_.recordLength);
  }
  // Another copy may have appended: the header in the mapping is current.
  uint32_t count = decodeU32(view_.data() + 4);
  if (Status s = ensureMapped(recordOffset(count + 1)); !s.ok()) {
    return Status::Corruption(path() + ": record count " + std::to_string(count) +
                              " past end of file");
  }
  return count;
}

Result<const char*> DbfFile::record(uint32_t recno) {
  if (recno == 0) {
    return Status::InvalidArgument(path() + ": record 0");
  }
  if (exclusive() && recno > flushedCount_) {
    size_t at = static_cast<size_t>(recno - flushedCount_ - 1) * header_.recordLength;
    if (at >= pending_.size()) {
      return Status::InvalidArgument(path() + ": no record " + std::to_string(recno));
    }
    return pending_.data() + at;
  }
  uint64_t end = recordOffset(recno + 1);
  if (!view_.covers(0, end)) {
    auto count = recordCount();
    if (!count.ok()) {
      return count.status();
    }
    if (recno > *count) {
      return Status::InvalidArgument(path() + ": no record " + std::to_string(recno));
    }
    if (Status s = ensureMapped(end); !s.ok()) {
      return s;
    }
  }
  return view_.data() + recordOffset(recno);
}

void DbfFile::prefetchRecord(uint32_t recno) const {
  if (recno == 0) {
    return;
  }
  uint64_t at = recordOffset(recno);
  if (!view_.covers(at, header_.recordLength)) {
    return;
  }
  constexpr size_t kLine = 64;
  const char* first = view_.data() + at;
  const char* last = first + header_.recordLength - 1;
  for (const char* p = first; p <= last; p += kLine) {
    __builtin_prefetch(p);
  }
  __builtin_prefetch(last);
}

Status DbfFile::readRecords(uint32_t first, uint32_t count, char* out) {
  const size_t length = header_.recordLength;
  // Records after flushedCount_ exist only in pending_ (exclusive opens).
  uint32_t fromFile = 0;
  if (!exclusive() || first <= flushedCount_) {
    fromFile = exclusive() ? std::min(count, flushedCount_ - first + 1) : count;
  }
  if (fromFile > 0) {
    if (Status s = file_.readAt(recordOffset(first), fromFile * length, out); !s.ok()) {
      return s;
    }
  }
  if (fromFile < count) {
    size_t at = static_cast<size_t>(first + fromFile - flushedCount_ - 1) * length;
    size_t bytes = static_cast<size_t>(count - fromFile) * length;
    if (at + bytes > pending_.size()) {
      return Status::InvalidArgument(path() + ": no record " + std::to_string(first + count - 1));
    }
    std::memcpy(out + fromFile * length, pending_.data() + at, bytes);
  }
  return Status::Ok();
}

Status DbfFile::writeRecord(uint32_t recno, const char* data) {
  if (readOnly_) {
    return Status::InvalidArgument(path() + ": opened read-only");
  }
  dirty_ = true;
  if (exclusive() && recno > flushedCount_) {
    size_t at = static_cast<size_t>(recno - flushedCount_ - 1) * header_.recordLength;
    if (at >= pending_.size()) {
      return Status::InvalidArgument(path() + ": no record " + std::to_string(recno));
    }
    std::memcpy(pending_.data() + at, data, header_.recordLength);
    return Status::Ok();
  }
  return file_.writeAt(recordOffset(recno), data, header_.recordLength);
}

Status DbfFile::setDeleted(uint32_t recno, bool deleted) {
  auto rec = record(recno);
  if (!rec.ok()) {
    return rec.status();
  }
  scratch_.assign(*rec, header_.recordLength);
  scratch_[0] = deleted ? kRecordDeleted : kRecordLive;
  return writeRecord(recno, scratch_.data());
}

Status DbfFile::writeHeader(std::optional<uint32_t> count) {
  // [1..3] date of last update, [4..7] record count.
  char head[8];
  Date today = Date::today();
  head[1] = static_cast<char>(today.year() - 1900);
  head[2] = static_cast<char>(today.month());
  head[3] = static_cast<char>(today.day());
  if (!count) {
    return file_.writeAt(1, head + 1, 3);
  }
  encodeU32(head + 4, *count);
  return file_.writeAt(1, head + 1, 7);
}

Result<uint32_t> DbfFile::appendRecord(const char* data) {
  if (readOnly_) {
    return Status::InvalidArgument(path() + ": opened read-only");
  }
  dirty_ = true;
  if (exclusive()) {
    pending_.append(data, header_.recordLength);
    uint32_t recno = flushedCount_ + static_cast<uint32_t>(pending_.size() / header_.recordLength);
    if (pending_.size() >= kAppendBatchBytes) {
      if (Status s = flush(); !s.ok()) {
        return s;
      }
    }
    return recno;
  }
  // Shared: one append at a time among all opens; the record goes in before the count moves.
  if (Status s = lockForAppend(file_); !s.ok()) {
    return s;
  }
  uint32_t count = decodeU32(view_.data() + 4);
  uint32_t recno = count + 1;
  std::string bytes(data, header_.recordLength);
  bytes.push_back(kDbfEndOfFile);
  Status s = file_.writeAt(recordOffset(recno), bytes.data(), bytes.size());
  if (s.ok()) {
    s = writeHeader(recno);
  }
  if (!s.ok()) {
    s = endRecordsAt(file_, view_, recordOffset(count + 1), s);
  }
  file_.unlock(kAppendLockByte, 1);
  if (!s.ok()) {
    return s;
  }
  return recno;
}

Status DbfFile::flush() {
  if (readOnly_ || !dirty_) {
    return Status::Ok();
  }
  // The records go in before the count that takes them in. Either failing leaves the file as
  // its count says, and the records stay buffered for the next flush.
  const uint32_t appended = static_cast<uint32_t>(pending_.size() / header_.recordLength);
  if (!pending_.empty()) {
    pending_.push_back(kDbfEndOfFile);
    Status s = file_.writeAt(recordOffset(flushedCount_ + 1), pending_.data(), pending_.size());
    pending_.pop_back();
    if (!s.ok()) {
      return endRecordsAt(file_, view_, recordOffset(flushedCount_ + 1), s);
    }
  }
  // A shared open never writes the count here: another copy may have appended since.
  std::optional<uint32_t> count;
  if (exclusive()) {
    count = flushedCount_ + appended;
  }
  if (Status s = writeHeader(count); !s.ok()) {
    return appended > 0 ? endRecordsAt(file_, view_, recordOffset(flushedCount_ + 1), s) : s;
  }
  flushedCount_ += appended;
  pending_.clear();
  dirty_ = false;
  return Status::Ok();
}

Status DbfFile::sync() {
  if (readOnly_) {
    return Status::Ok();
  }
  if (Status s = flush(); !s.ok()) {
    return s;
  }
  if (Status s = file_.sync(); !s.ok()) {
    return s;
  }
  return memo_ ? memo_->sync() : Status::Ok();
}

Status DbfFile::lockRecord(uint32_t recno) {
  if (exclusive() || fileLocked_ || lockedRecords_.count(recno) > 0) {
    lockedRecords_.insert(recno);
    return Status::Ok();
  }
  if (Status s = file_.tryLock(kRecordLockBase + recno, 1, LockMode::kExclusive); !s.ok()) {
    return s.isLocked() ? Status::Locked(path() + ": record " + std::to_string(recno) +
                                         " locked by another user")
                        : s;
  }
  lockedRecords_.insert(recno);
  return Status::Ok();
}

void DbfFile::unlockRecord(uint32_t recno) {
  if (lockedRecords_.erase(recno) > 0 && !exclusive() && !fileLocked_) {
    file_.unlock(kRecordLockBase + recno, 1);
  }
}

bool DbfFile::isRecordLocked(uint32_t recno) const {
  return exclusive() || fileLocked_ || lockedRecords_.count(recno) > 0;
}

Status DbfFile::lockFile() {
  if (exclusive() || fileLocked_) {
    fileLocked_ = true;
    return Status::Ok();
  }
  // Our own record locks lie inside the range and merge with it.
  if (Status s = file_.tryLock(kRecordLockBase, kRecordLockSpan, LockMode::kExclusive); !s.ok()) {
    return s.isLocked() ? Status::Locked(path() + ": locked by another user") : s;
  }
  fileLocked_ = true;
  return Status::Ok();
}

void DbfFile::unlockFile() {
  if (!fileLocked_) {
    return;
  }
  fileLocked_ = false;
  if (exclusive()) {
    return;
  }
  // Our record locks merged into the file lock's range: release the range, then take them back.
  // Nobody else can have taken them in between, since the range was ours.
  file_.unlock(kRecordLockBase, kRecordLockSpan);
  for (uint32_t recno : lockedRecords_) {
    // The range was ours until the line above; nobody can hold these bytes yet.
    (void)file_.tryLock(kRecordLockBase + recno, 1, LockMode::kExclusive);
  }
}

void DbfFile::unlockAll() {
  if (file_.isOpen() && !exclusive() && (fileLocked_ || !lockedRecords_.empty())) {
    file_.unlock(kRecordLockBase, kRecordLockSpan);
  }
  fileLocked_ = false;
  lockedRecords_.clear();
}

Status DbfFile::pack() {
  if (!exclusive() || readOnly_) {
    return Status::InvalidArgument(path() + ": pack needs an exclusive open");
  }
  if (Status s = flush(); !s.ok()) {
    return s;
  }
  // Kept records only move towards the front, so each batch is written over records that have
  // already been read.
  uint32_t kept = 0;
  uint64_t writeAt = header_.headerLength;
  std::string batch;
  Status s;
  for (uint32_t r = 1; r <= flushedCount_ && s.ok(); ++r) {
    auto rec = record(r);
    if (!rec.ok()) {
      return rec.status();
    }
    if ((*rec)[0] != kRecordDeleted) {
      batch.append(*rec, header_.recordLength);
      ++kept;
    }
    if (batch.size() >= kAppendBatchBytes) {
      s = file_.writeAt(writeAt, batch.data(), batch.size());
      writeAt += batch.size();
      batch.clear();
    }
  }
  batch.push_back(kDbfEndOfFile);
  if (s.ok()) {
    s = file_.writeAt(writeAt, batch.data(), batch.size());
  }
  // The smaller count goes in before the file shrinks, so the count never runs past the end.
  if (s.ok()) {
    s = writeHeader(kept);
  }
  view_.reset();
  if (s.ok()) {
    s = file_.truncate(writeAt + batch.size());
  }
  flushedCount_ = kept;
  Status m = view_.remap(file_);
  return s.ok() ? m : s;
}

Status DbfFile::zap() {
  if (!exclusive() || readOnly_) {
    return Status::InvalidArgument(path() + ": zap needs an exclusive open");
  }
  pending_.clear();
  // The count goes to 0 before the records go, so the count never runs past the end.
  Status s = writeHeader(0u);
  view_.reset();
  char eof = kDbfEndOfFile;
  if (s.ok()) {
    s = file_.truncate(header_.headerLength);
  }
  if (s.ok()) {
    s = file_.writeAt(header_.headerLength, &eof, 1);
  }
  // No record is left to point into the memo file: it starts afresh instead of growing.
  if (s.ok() && memo_) {
    s = memo_->clear();
  }
  flushedCount_ = 0;
  Status m = view_.remap(file_);
  return s.ok() ? m : s;
}

Result<std::string> DbfFile::readMemo(const char* record, const FieldDescriptor& field) {
  if (!memo_) {
    return Status::Corruption(path() + ": memo field without a memo file");
  }
  std::string_view raw(record + field.offset, static_cast<size_t>(field.width));
  uint32_t block = 0;
  for (char c : raw) {
    if (c >= '0' && c <= '9') {
      block = block * 10 + static_cast<uint32_t>(c - '0');
    } else if (c != ' ') {
      return Status::Corruption(path() + ": bad memo block number in field " + field.name);
    }
  }
  return memo_->read(block);
}

}  // namespace xbase
