#include "platform/xbase/ntx_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/xbase/key_sorter.h"
#include "platform/xbase/ntx_page.h"
#include "platform/xbase/os_file.h"

namespace xbase {
namespace {

// Records are read from the table in blocks of about this size, and pages written out in
// blocks of about this size.
constexpr size_t kReadBlockBytes = 1 << 20;
constexpr size_t kWriteBlockBytes = 1 << 20;

// One page being filled, laid out as encodeNtxPage() lays out an NtxPage: every one of the
// (maximum + 1) slots points at its own item, items in slot order, the right-most child in the
// item after the last key.
class PageBuilder {
 public:
  explicit PageBuilder(const NtxHeader& header)
      : itemSize_(header.itemSize),
        keySize_(header.keySize),
        itemsStart_(2 + 2 * (header.maxKeys + 1)) {
    std::memset(page_, 0, sizeof page_);
    for (int slot = 0; slot <= header.maxKeys; ++slot) {
      encodeU16(page_ + 2 + 2 * slot, static_cast<uint16_t>(itemsStart_ + slot * itemSize_));
    }
  }

  void add(uint32_t child, uint32_t recno, std::string_view key) {
    char* item = page_ + itemsStart_ + count_ * itemSize_;
    encodeU32(item, child);
    encodeU32(item + 4, recno);
    std::memcpy(item + 8, key.data(), keySize_);
    ++count_;
  }
  // The finished page; the builder is not used again.
  const char* finish(uint32_t rightChild) {
    encodeU16(page_, static_cast<uint16_t>(count_));
    encodeU32(page_ + itemsStart_ + count_ * itemSize_, rightChild);
    return page_;
  }

 private:
  const int itemSize_;
  const size_t keySize_;
  const int itemsStart_;
  int count_ = 0;
  char page_[kNtxPageSize];
};

// Lays `count` sorted entries out as a B-tree of the least height, every page about equally
// full, and writes the pages children first, so that the root is the last page. The entries are
// taken from the sorter in order as the pages are filled: an in-order walk of the tree.
class TreeWriter {
 public:
  TreeWriter(const NtxHeader& header, KeySorter& sorted, bool unique, OsFile& file)
      : header_(header), sorted_(sorted), unique_(unique), file_(file) {
    out_.reserve(kWriteBlockBytes + kNtxPageSize);
  }

  // Offset of the root page.
  Result<uint32_t> write(uint64_t count) {
    int height = 1;
    while (capacity(height) < count) {
      ++height;
    }
    uint32_t root = emit(count, height);
    if (status_.ok()) {
      status_ = flushOut();
    }
    if (!status_.ok()) {
      return status_;
    }
    return root;
  }

 private:
  // Entries a tree of this height holds when every page is full: (m + 1)^h - 1.
  uint64_t capacity(int height) const {
    uint64_t c = 1;
    for (int i = 0; i < height; ++i) {
      if (c > (UINT64_MAX / 2) / (header_.maxKeys + 1ULL)) {
        return UINT64_MAX / 2;
      }
      c *= header_.maxKeys + 1ULL;
    }
    return c - 1;
  }

  // Adds the next entry of the stream to `page`; a unique index passes over repeated keys.
  void take(PageBuilder& page, uint32_t child) {
    std::string_view key;
    uint32_t recno = 0;
    for (;;) {
      auto more = status_.ok() ? sorted_.next(&key, &recno) : Result<bool>(false);
      if (!more.ok()) {
        status_ = more.status();
        return;
      }
      if (!*more) {
        if (status_.ok()) {
          status_ = Status::Corruption(file_.path() + ": fewer keys than counted");
        }
        return;
      }
      if (!unique_ || !hasLast_ || key != lastKey_) {
        break;
      }
    }
    if (unique_) {
      lastKey_.assign(key);
      hasLast_ = true;
    }
    page.add(child, recno, key);
  }

  uint32_t emit(uint64_t n, int height) {
    PageBuilder page(header_);
    uint32_t rightChild = 0;
    if (height == 1) {
      for (uint64_t i = 0; i < n; ++i) {
        take(page, 0);
      }
    } else {
      uint64_t childCap = capacity(height - 1);
      uint64_t k = std::max<uint64_t>((n + 1 + childCap) / (childCap + 1), 2);
      uint64_t rest = n - (k - 1);
      uint64_t base = rest / k;
      uint64_t extra = rest % k;
      for (uint64_t j = 0; j < k; ++j) {
        uint32_t child = emit(base + (j < extra ? 1 : 0), height - 1);
        if (j + 1 < k) {
          take(page, child);
        } else {
          rightChild = child;
        }
      }
    }
    auto offset = static_cast<uint32_t>(nextPage_);
    nextPage_ += kNtxPageSize;
    out_.append(page.finish(rightChild), kNtxPageSize);
    if (out_.size() >= kWriteBlockBytes && status_.ok()) {
      status_ = flushOut();
    }
    return offset;
  }

  Status flushOut() {
    Status s = file_.writeAt(outAt_, out_.data(), out_.size());
    outAt_ += out_.size();
    out_.clear();
    return s;
  }

  const NtxHeader& header_;
  KeySorter& sorted_;
  const bool unique_;
  OsFile& file_;
  Status status_;
  uint64_t nextPage_ = kNtxPageSize;  // page 0 is the header, written last
  uint64_t outAt_ = kNtxPageSize;
  std::string out_;
  std::string lastKey_;
  bool hasLast_ = false;
};

Result<NtxHeader> headerFor(const std::string& path, const KeyExpression& expression, bool unique,
                            std::string_view storedExpression) {
  NtxHeader h;
  if (expression.keySize() < 1 || expression.keySize() > kNtxMaxKeySize) {
    return Status::InvalidArgument(path + ": key of " + std::to_string(expression.keySize()) +
                                   " bytes (at most " + std::to_string(kNtxMaxKeySize) + ")");
  }
  h.keySize = static_cast<uint16_t>(expression.keySize());
  h.expression = storedExpression.empty() ? expression.text() : std::string(storedExpression);
  if (h.expression.size() >= kNtxExpressionSize) {
    return Status::InvalidArgument(path + ": key expression longer than 255 characters");
  }
  h.itemSize = static_cast<uint16_t>(h.keySize + 8);
  h.keyDecimals = static_cast<uint16_t>(expression.keyDecimals());
  h.maxKeys = static_cast<uint16_t>(ntxMaxKeysPerPage(h.keySize));
  h.halfPage = static_cast<uint16_t>(h.maxKeys / 2);
  h.unique = unique;
  return h;
}

// Makes the key of every record, in record order, and hands it to the sorter.
Status sortKeys(DbfFile& table, uint32_t count, const KeyExpression& expression,
                const BuildProgress& progress, KeySorter& sorter) {
  const size_t length = static_cast<size_t>(table.schema().recordLength());
  const uint32_t perBlock = static_cast<uint32_t>(std::max<size_t>(1, kReadBlockBytes / length));
  std::vector<char> block(static_cast<size_t>(std::min(perBlock, std::max(count, 1u))) * length);
  sorter.reserve(count);
  std::string key;
  for (uint32_t first = 1; first <= count;) {
    uint32_t n = std::min(perBlock, count - first + 1);
    if (Status s = table.readRecords(first, n, block.data()); !s.ok()) {
      return s;
    }
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t recno = first + i;
      expression.keyInto(block.data() + i * length, recno, &key);
      if (Status s = sorter.add(key, recno); !s.ok()) {
        return s;
      }
      if (progress) {
        progress(recno, count);
      }
    }
    first += n;
  }
  return sorter.finish();
}

// Entries a unique index keeps: one per distinct key. Leaves the sorter at its first entry.
Result<uint64_t> distinctKeys(KeySorter& sorter) {
  uint64_t distinct = 0;
  std::string last;
  std::string_view key;
  uint32_t recno = 0;
  for (;;) {
    auto more = sorter.next(&key, &recno);
    if (!more.ok()) {
      return more.status();
    }
    if (!*more) {
      break;
    }
    if (distinct == 0 || key != last) {
      ++distinct;
      last.assign(key);
    }
  }
  if (Status s = sorter.rewind(); !s.ok()) {
    return s;
  }
  return distinct;
}

std::string folderOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut + 1);
}

// Writes the tree and then the header into the file that becomes `temp` once complete (see
// OsFile::createUnnamed), and makes the file durable.
Status writeIndexFile(const std::string& temp, NtxHeader& h, KeySorter& sorter, bool unique,
                      uint64_t entries) {
  auto file = OsFile::createUnnamed(temp);
  if (!file.ok()) {
    return file.status();
  }
  TreeWriter writer(h, sorter, unique, *file);
  auto root = writer.write(entries);
  if (!root.ok()) {
    return root.status();
  }
  h.root = *root;
  std::string head = encodeNtxHeader(h);
  if (Status s = file->writeAt(0, head.data(), head.size()); !s.ok()) {
    return s;
  }
  if (Status s = file->sync(); !s.ok()) {
    return s;
  }
  return file->giveName();
}

}  // namespace

Status buildNtxFile(const std::string& path, DbfFile& table, const KeyExpression& expression,
                    bool unique, const BuildProgress& progress, std::string_view storedExpression,
                    size_t memoryBudget) {
  auto header = headerFor(path, expression, unique, storedExpression);
  if (!header.ok()) {
    return header.status();
  }
  auto count = table.recordCount();
  if (!count.ok()) {
    return count.status();
  }
  // What a build of this index stopped by a kill may have left: the table is held against other
  // builds here, so these are nobody's.
  std::remove((path + ".tmp").c_str());
  std::remove((path + ".run").c_str());
  KeySorter sorter(header->keySize, memoryBudget, path + ".run");
  if (Status s = sortKeys(table, *count, expression, progress, sorter); !s.ok()) {
    return s;
  }
  uint64_t entries = sorter.count();
  if (unique) {
    auto distinct = distinctKeys(sorter);
    if (!distinct.ok()) {
      return distinct.status();
    }
    entries = *distinct;
  }
  // Written beside the old file, made durable, and renamed over it, so that an open of the old
  // file never sees a half-written one and a crash leaves the old file or the whole new one.
  // The file has a name only from its last moment on: a build stopped earlier leaves nothing
  // behind, and one stopped then leaves `temp`, which the next build removes.
  std::string temp = path + ".tmp";
  if (Status s = writeIndexFile(temp, *header, sorter, unique, entries); !s.ok()) {
    std::remove(temp.c_str());
    return s;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return Status::IoError(path + ": cannot replace the index file");
  }
  return syncFolder(folderOf(path));
}

}  // namespace xbase
