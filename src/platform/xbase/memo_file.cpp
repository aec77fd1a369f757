/*
 * Reads, appends and clears memos stored in whole 512-byte blocks of one file. The first four
 * bytes hold the next free block number. Append and clear both hold an exclusive lock on one byte
 * past any real file size while they read or rewrite that number, so two writers never take the
 * same block.
 */
#include "platform/xbase/memo_file.h"

#include <cstring>

#include "platform/xbase/dbf_header.h"

namespace xbase {
namespace {

// A memo's text ends at the first such byte that read() finds.
constexpr char kMemoEnd = 0x1A;
// Guards the next-free-block number while an append moves it (past any real file size).
constexpr uint64_t kAppendLockByte = 4'000'000'001ULL;

}  // namespace

Result<MemoFile> MemoFile::open(const std::string& path, bool writable) {
  auto file = OsFile::open(path, writable);
  if (!file.ok()) {
    return file.status();
  }
  auto size = file->size();
  if (!size.ok()) {
    return size.status();
  }
  // The next-free-block number occupies the first four bytes, so anything shorter cannot be read
  // by append().
  if (*size < 4) {
    return Status::Corruption(path + ": memo file shorter than its header");
  }
  MemoFile memo;
  memo.file_ = std::move(file.value());
  return memo;
}

Status MemoFile::create(const std::string& path) {
  auto file = OsFile::create(path);
  if (!file.ok()) {
    return file.status();
  }
  std::string header(kBlockSize, '\0');
  // Block 0 is the header, so the first memo goes at block 1.
  encodeU32(header.data(), 1);
  header[16] = 0x03;  // dBase III memo
  return file->writeAt(0, header.data(), header.size());
}

Result<std::string> MemoFile::read(uint32_t block) const {
  if (block == 0) {
    return std::string();
  }
  auto size = file_.size();
  if (!size.ok()) {
    return size.status();
  }
  // A block number becomes a byte offset: block 3 starts at 1536.
  uint64_t start = static_cast<uint64_t>(block) * kBlockSize;
  if (start >= *size) {
    return Status::Corruption(file_.path() + ": memo block " + std::to_string(block) +
                              " past end of file");
  }
  std::string text;
  char buf[kBlockSize];
  for (uint64_t at = start; at < *size; at += kBlockSize) {
    // Only the file's last piece can be shorter than a block.
    size_t n = static_cast<size_t>(std::min<uint64_t>(kBlockSize, *size - at));
    if (Status s = file_.readAt(at, n, buf); !s.ok()) {
      return s;
    }
    const char* end = static_cast<const char*>(std::memchr(buf, kMemoEnd, n));
    if (end != nullptr) {
      text.append(buf, static_cast<size_t>(end - buf));
      return text;
    }
    text.append(buf, n);
  }
  return text;  // a memo without its end marker runs to the end of the file
}

Result<uint32_t> MemoFile::append(std::string_view text) {
  if (text.empty()) {
    return 0u;
  }
  if (Status s = file_.lockWait(kAppendLockByte, 1, LockMode::kExclusive); !s.ok()) {
    return s;
  }
  char head[4];
  Status s = file_.readAt(0, 4, head);
  uint32_t block = decodeU32(head);
  if (s.ok() && block == 0) {
    s = Status::Corruption(file_.path() + ": next free block is 0");
  }
  if (s.ok()) {
    std::string data(text);
    data.push_back(kMemoEnd);
    data.push_back(kMemoEnd);
    // Rounds up to whole blocks: 600 bytes of text plus two markers make 602, giving (602 + 511) /
    // 512 = 2 blocks padded to 1024 bytes, and the header moves from `block` to `block + 2`.
    size_t blocks = (data.size() + kBlockSize - 1) / kBlockSize;
    data.resize(blocks * kBlockSize, '\0');
    s = file_.writeAt(static_cast<uint64_t>(block) * kBlockSize, data.data(), data.size());
    if (s.ok()) {
      // The header moves only after the data is written, so a failed write leaves the old
      // next-free number in place.
      encodeU32(head, block + static_cast<uint32_t>(blocks));
      s = file_.writeAt(0, head, 4);
    }
  }
  // Released on every path once the lock is held, whatever `s` holds.
  file_.unlock(kAppendLockByte, 1);
  if (!s.ok()) {
    return s;
  }
  return block;
}

Status MemoFile::clear() {
  if (Status s = file_.lockWait(kAppendLockByte, 1, LockMode::kExclusive); !s.ok()) {
    return s;
  }
  char head[4];
  encodeU32(head, 1);
  // The next free block goes back before the blocks go, so it never points past the end.
  Status s = file_.writeAt(0, head, 4);
  if (s.ok()) {
    s = file_.truncate(kBlockSize);
  }
  file_.unlock(kAppendLockByte, 1);
  return s;
}

}  // namespace xbase
