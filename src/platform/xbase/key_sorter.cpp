/*
 * Sorts fixed-size index entries by key bytes and then by record number, within a memory budget.
 * add() packs each key and its big-endian record number into 64-bit words and pushes them into a
 * Batch whose word count is fixed at compile time; a full batch is sorted and appended to the
 * unnamed scratch file as one run. finish() either sorts the lone batch in memory or spills what
 * is left and opens one Reader per run. rewind() restarts the readers and builds a min-heap of
 * their indexes, and next() then walks the batch or pops the heap's smallest entry. The calls go
 * add() repeatedly, then finish(), then next() with rewind() as needed.
 */
#include "platform/xbase/key_sorter.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

namespace xbase {
namespace {

// The longest sorted entry: the longest NTX key (250 bytes) and a record number, in words.
constexpr size_t kMaxWords = 32;
// Runs are written and read in blocks of about this size.
constexpr size_t kIoBlockBytes = 1 << 20;

// Reads 8 bytes most significant first, so comparing the unsigned words gives the same order as
// memcmp on the bytes: bytes 01 02 00 … give 0x0102000000000000.
uint64_t loadBigEndian(const char* p) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) {
    v = (v << 8) | static_cast<uint8_t>(p[i]);
  }
  return v;
}

// Most significant byte first, so equal keys order by record number: 258 becomes 00 00 01 02.
void storeU32BigEndian(uint32_t v, char* p) {
  for (int i = 3; i >= 0; --i) {
    p[i] = static_cast<char>(v & 0xFF);
    v >>= 8;
  }
}

void storeBigEndian(uint64_t v, char* p) {
  for (int i = 7; i >= 0; --i) {
    p[i] = static_cast<char>(v & 0xFF);
    v >>= 8;
  }
}

}  // namespace

// A batch of entries in memory. Each entry is its sorted bytes (key, record number big-endian,
// zero-padded) read as big-endian 64-bit words, so that comparing the words in turn compares the
// bytes; the word count is fixed per key size.
class KeySorter::Batch {
 public:
  virtual ~Batch() = default;
  virtual void reserve(size_t n) = 0;
  virtual void push(const uint64_t* words) = 0;
  virtual void sort() = 0;
  virtual const uint64_t* at(size_t i) const = 0;
  virtual size_t size() const = 0;
};

namespace {

// Entries are contiguous arrays of W words, and the comparator compares them word by word. The
// zero padding after an entry is the same in every entry, so this order equals memcmp on the
// decoded entry bytes.
template <size_t W>
class BatchOf final : public KeySorter::Batch {
 public:
  void reserve(size_t n) override { entries_.reserve(n); }
  void push(const uint64_t* words) override {
    Entry e;
    std::copy(words, words + W, e.w);
    entries_.push_back(e);
  }
  void sort() override {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      for (size_t i = 0; i + 1 < W; ++i) {
        if (a.w[i] != b.w[i]) {
          return a.w[i] < b.w[i];
        }
      }
      return a.w[W - 1] < b.w[W - 1];
    });
  }
  const uint64_t* at(size_t i) const override { return entries_[i].w; }
  size_t size() const override { return entries_.size(); }

 private:
  struct Entry {
    uint64_t w[W];
  };
  std::vector<Entry> entries_;
};

using BatchMaker = std::unique_ptr<KeySorter::Batch> (*)();

template <size_t W>
std::unique_ptr<KeySorter::Batch> makeBatch() {
  return std::make_unique<BatchOf<W>>();
}

template <size_t... I>
constexpr std::array<BatchMaker, sizeof...(I)> batchMakers(std::index_sequence<I...>) {
  return {&makeBatch<I + 1>...};
}

// Entry k makes BatchOf<k + 1>, for k from 0 to 31, so it is indexed by words() - 1 and words()
// must lie in 1..kMaxWords.
constexpr auto kBatchMakers = batchMakers(std::make_index_sequence<kMaxWords>{});

}  // namespace

// Reads one run of the scratch file a block at a time.
class KeySorter::Reader {
 public:
  Reader(const OsFile& file, Run run, size_t entrySize, size_t blockEntries)
      : file_(file), run_(run), entrySize_(entrySize), block_(blockEntries * entrySize) {}

  Status start() {
    next_ = 0;
    return fill();
  }
  // Only true after fill() found nothing left, because advance() refills as soon as a block is
  // used up.
  bool done() const { return at_ == inBlock_; }
  const char* entry() const { return block_.data() + at_ * entrySize_; }
  Status advance() {
    ++at_;
    return at_ == inBlock_ ? fill() : Status::Ok();
  }

 private:
  // Reads min(capacity, remaining) entries: for a run of 10 entries and a capacity of 4, the
  // blocks hold 4, 4, 2 and then 0, which ends the run.
  Status fill() {
    size_t capacity = block_.size() / entrySize_;
    inBlock_ = static_cast<size_t>(std::min<uint64_t>(capacity, run_.count - next_));
    at_ = 0;
    if (inBlock_ == 0) {
      return Status::Ok();
    }
    Status s = file_.readAt(run_.offset + next_ * entrySize_, inBlock_ * entrySize_, block_.data());
    next_ += inBlock_;
    return s;
  }

  const OsFile& file_;
  const Run run_;
  const size_t entrySize_;
  std::vector<char> block_;
  uint64_t next_ = 0;  // entries of the run read into blocks so far
  size_t inBlock_ = 0;
  size_t at_ = 0;
};

KeySorter::KeySorter(size_t keySize, size_t memoryBudget, std::string scratchPath)
    : keySize_(keySize),
      entrySize_(keySize + 4),
      budget_(memoryBudget),
      scratchPath_(std::move(scratchPath)) {
  // For a 10-byte key the entry is 14 bytes, which takes 2 words and uses kBatchMakers[1].
  batch_ = kBatchMakers[words() - 1]();
}

KeySorter::~KeySorter() = default;

size_t KeySorter::words() const {
  return (entrySize_ + 7) / 8;
}

size_t KeySorter::batchCapacity() const {
  // The budget counted in padded entries, at least 1: a 1 MiB budget with 2-word entries gives
  // 65536.
  return std::max<size_t>(1, budget_ / (words() * 8));
}

void KeySorter::reserve(uint64_t count) {
  batch_->reserve(static_cast<size_t>(std::min<uint64_t>(count, batchCapacity())));
}

Status KeySorter::add(std::string_view key, uint32_t recno) {
  // Zeroed so the padding past entrySize_ is identical in every entry and never decides the order.
  char bytes[kMaxWords * 8] = {};
  std::memcpy(bytes, key.data(), keySize_);
  storeU32BigEndian(recno, bytes + keySize_);
  uint64_t words[kMaxWords];
  for (size_t i = 0; i < this->words(); ++i) {
    words[i] = loadBigEndian(bytes + 8 * i);
  }
  // Spilling before the push keeps the batch at or below batchCapacity().
  if (batch_->size() == batchCapacity()) {
    if (Status s = spill(); !s.ok()) {
      return s;
    }
  }
  batch_->push(words);
  ++count_;
  return Status::Ok();
}

// Sorts the batch in memory and writes it to the end of the scratch file as one run.
Status KeySorter::spill() {
  if (!scratch_.isOpen()) {
    // Nameless while it lives: a build stopped at any moment leaves no scratch file behind.
    auto file = OsFile::createUnnamed(scratchPath_);
    if (!file.ok()) {
      return file.status();
    }
    std::remove(scratchPath_.c_str());  // a named one lives on, nameless, until closed
    scratch_ = std::move(file.value());
  }
  batch_->sort();
  // The run's offset is taken before its blocks move scratchEnd_ forward.
  Run run{scratchEnd_, batch_->size()};
  std::string block;
  // The extra entrySize_ lets the last append before a flush fit without growing the string.
  block.reserve(kIoBlockBytes + entrySize_);
  for (size_t i = 0; i < batch_->size(); ++i) {
    char bytes[kMaxWords * 8];
    decode(batch_->at(i), bytes);
    block.append(bytes, entrySize_);
    if (block.size() >= kIoBlockBytes || i + 1 == batch_->size()) {
      if (Status s = scratch_.writeAt(scratchEnd_, block.data(), block.size()); !s.ok()) {
        return s;
      }
      scratchEnd_ += block.size();
      block.clear();
    }
  }
  runs_.push_back(run);
  // A fresh batch replaces the written one, which frees its entries and any extra capacity.
  batch_ = kBatchMakers[words() - 1]();
  batch_->reserve(batchCapacity());
  return Status::Ok();
}

void KeySorter::decode(const uint64_t* words, char* out) const {
  for (size_t i = 0; i < this->words(); ++i) {
    storeBigEndian(words[i], out + 8 * i);
  }
}

Status KeySorter::finish() {
  // With no runs, readers_ stays empty, so next() walks the sorted batch in memory.
  if (runs_.empty()) {
    batch_->sort();
    return rewind();
  }
  if (batch_->size() > 0) {
    if (Status s = spill(); !s.ok()) {
      return s;
    }
  }
  batch_.reset();
  // The budget is shared among the runs' read blocks.
  size_t blockEntries =
      std::max<size_t>(1, std::min(kIoBlockBytes, budget_ / runs_.size()) / entrySize_);
  for (const Run& run : runs_) {
    readers_.push_back(std::make_unique<Reader>(scratch_, run, entrySize_, blockEntries));
  }
  return rewind();
}

Status KeySorter::rewind() {
  // The read position restarts from each run's start, and readers whose run is empty stay out of
  // the heap.
  current_.assign(entrySize_, '\0');
  memoryAt_ = 0;
  heap_.clear();
  for (size_t i = 0; i < readers_.size(); ++i) {
    if (Status s = readers_[i]->start(); !s.ok()) {
      return s;
    }
    if (!readers_[i]->done()) {
      heap_.push_back(i);
    }
  }
  // Heapifies bottom-up, starting from the last parent.
  for (size_t i = heap_.size() / 2; i-- > 0;) {
    siftDown(i);
  }
  return Status::Ok();
}

bool KeySorter::before(size_t a, size_t b) const {
  return std::memcmp(readers_[a]->entry(), readers_[b]->entry(), entrySize_) < 0;
}

// Min-heap: a parent's current entry is never after either child's entry.
void KeySorter::siftDown(size_t at) {
  const size_t n = heap_.size();
  for (;;) {
    size_t least = at;
    size_t left = 2 * at + 1;
    if (left < n && before(heap_[left], heap_[least])) {
      least = left;
    }
    if (left + 1 < n && before(heap_[left + 1], heap_[least])) {
      least = left + 1;
    }
    if (least == at) {
      return;
    }
    std::swap(heap_[at], heap_[least]);
    at = least;
  }
}

Result<bool> KeySorter::next(std::string_view* key, uint32_t* recno) {
  if (readers_.empty()) {
    if (batch_ == nullptr || memoryAt_ == batch_->size()) {
      return false;
    }
    char bytes[kMaxWords * 8];
    decode(batch_->at(memoryAt_++), bytes);
    current_.assign(bytes, entrySize_);
  } else {
    if (heap_.empty()) {
      return false;
    }
    // The entry is copied before advance(), because a refill overwrites the block that entry()
    // points into.
    Reader& top = *readers_[heap_[0]];
    current_.assign(top.entry(), entrySize_);
    if (Status s = top.advance(); !s.ok()) {
      return s;
    }
    if (top.done()) {
      // The used-up reader is replaced by the last one, and siftDown(0) puts that one back in
      // place.
      heap_[0] = heap_.back();
      heap_.pop_back();
    }
    if (!heap_.empty()) {
      siftDown(0);
    }
  }
  *key = std::string_view(current_.data(), keySize_);
  *recno = 0;
  // Rebuilds the record number from the 4 big-endian bytes that follow the key.
  for (size_t i = 0; i < 4; ++i) {
    *recno = (*recno << 8) | static_cast<uint8_t>(current_[keySize_ + i]);
  }
  return true;
}

}  // namespace xbase
