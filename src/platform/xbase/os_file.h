#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/xbase/status.h"

namespace xbase {

enum class LockMode { kShared, kExclusive };

// An open file of the operating system. Byte-range locks are open-file-description locks:
// they belong to this open, so two opens of one file conflict in one process as in two.
class OsFile {
 public:
  OsFile() = default;
  ~OsFile();
  OsFile(OsFile&& other) noexcept;
  OsFile& operator=(OsFile&& other) noexcept;
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  static Result<OsFile> open(const std::string& path, bool writable);
  // Creates the file, or empties it when it exists.
  static Result<OsFile> create(const std::string& path);
  // Opens the file for writing, creating it empty when it does not exist; keeps its bytes.
  static Result<OsFile> openOrCreate(const std::string& path);
  // Creates the file that is to have the name `path` once it is complete: while it is written it
  // has no name in the folder (where the file system allows such files), so that a program
  // stopped before giveName() leaves nothing behind; elsewhere it is `path` itself, emptied.
  static Result<OsFile> createUnnamed(const std::string& path);
  // Gives a file of createUnnamed() the name `path()`, in place of a file of that name that a
  // program stopped earlier left behind.
  Status giveName();

  bool isOpen() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

  // Reads exactly n bytes at offset; a short read is Corruption ("past end of file").
  Status readAt(uint64_t offset, size_t n, char* out) const;
  Status writeAt(uint64_t offset, const char* data, size_t n);
  Result<uint64_t> size() const;
  Status truncate(uint64_t size);
  Status sync();

  // Non-blocking: Locked when another open holds a conflicting lock.
  Status tryLock(uint64_t start, uint64_t length, LockMode mode);
  // Waits until the lock is granted (for short critical sections only).
  Status lockWait(uint64_t start, uint64_t length, LockMode mode);
  void unlock(uint64_t start, uint64_t length);

 private:
  static Result<OsFile> openWith(const std::string& path, int flags);

  int fd_ = -1;
  std::string path_;
  bool unnamed_ = false;  // created without a name; path() is the name it is to have
};

// Makes the entries of `folder` (names made, renamed or removed in it) durable.
Status syncFolder(const std::string& folder);

// A read-only shared mapping of a file's first bytes. Reads through it see what any open of the
// file writes, without a system call. Only bytes below size() may be read.
class MappedView {
 public:
  MappedView() = default;
  ~MappedView();
  MappedView(const MappedView&) = delete;
  MappedView& operator=(const MappedView&) = delete;

  // Maps the whole file as it is now (nothing for an empty file). Only the file's present size
  // is ever read through the view, though the mapping under it may reach further.
  Status remap(const OsFile& file);
  const char* data() const { return data_; }
  uint64_t size() const { return size_; }
  bool covers(uint64_t offset, uint64_t n) const { return offset + n <= size_; }
  void reset();

 private:
  char* data_ = nullptr;
  uint64_t size_ = 0;
};

// How many mappings of files no view uses any more are kept for the next view of the same file.
// Where first reading a page through a fresh mapping is slow (in a virtual machine each page
// mapped can cost microseconds), a table opened run after run reads through the mapping it had.
inline constexpr size_t kKeptIdleMappings = 8;
// The mappings kept now, in use or idle (for tests).
size_t keptMappingCount();

}  // namespace xbase
