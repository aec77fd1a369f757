#include "platform/xbase/ntx_index.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <span>

#include "platform/xbase/ntx_builder.h"
#include "platform/xbase/ntx_page_check.h"

namespace xbase {
namespace {

// Writers hold a write lock on this byte of the index file; readers that cannot rely on the
// update counter take a read lock on it.
constexpr uint64_t kIndexLockByte = 4'000'000'000ULL;
// A freed page keeps the offset of the next free page here.
constexpr int kFreeNextOffset = 4;

int compareKeys(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  return compareKeyBytes(a.data(), b.data(), n);
}

// Compares an entry with a seek target: the first prefix.size() bytes of the key, then (when
// recno is given) the record number. Negative when the entry comes before the target.
int compareEntry(std::string_view key, uint32_t recno, std::string_view prefix,
                 uint32_t targetRecno) {
  int c = compareKeys(key.substr(0, prefix.size()), prefix);
  if (c != 0 || targetRecno == 0) {
    return c;
  }
  return recno < targetRecno ? -1 : (recno > targetRecno ? 1 : 0);
}

// The counter as written after one more step of a change.
uint16_t nextCounter(uint16_t c) {
  return static_cast<uint16_t>(c + 1);
}

}  // namespace

// The most bytes of changed pages an exclusive batch keeps before it writes them.
constexpr size_t kPendingLimit = size_t{64} * 1024 * 1024;

// The pages one change touches, decoded; written back together by commit().
class NtxIndex::Change {
 public:
  explicit Change(NtxIndex& ix) : ix_(ix), root_(ix.header_.root), freeHead_(ix.header_.freeList) {}

  Result<NtxPage*> get(uint32_t offset) {
    auto it = pages_.find(offset);
    if (it != pages_.end()) {
      return &it->second;
    }
    if (auto checked = ix_.view(offset); !checked.ok()) {
      return checked.status();
    }
    auto raw = ix_.page(offset);
    if (!raw.ok()) {
      return raw.status();
    }
    auto decoded = decodeNtxPage(*raw, ix_.header_, ix_.path());
    if (!decoded.ok()) {
      return decoded.status();
    }
    return &pages_.emplace(offset, std::move(decoded.value())).first->second;
  }
  void touch(uint32_t offset) { dirty_.insert(offset); }

  // The bytes the page at `offset` is to hold, written whole by commit(); the caller lays it
  // out in full.
  char* laidOut(uint32_t offset) {
    std::string& bytes = laidOut_[offset];
    bytes.resize(kNtxPageSize);
    return bytes.data();
  }

  // A page for a decoded change.
  Result<uint32_t> allocate() {
    auto offset = takePage();
    if (offset.ok()) {
      pages_[*offset] = NtxPage();
      dirty_.insert(*offset);
    }
    return offset;
  }

  // A page off the free list, or past the end of the file.
  Result<uint32_t> takePage() {
    uint32_t offset;
    if (freeHead_ != 0) {
      offset = freeHead_;
      auto raw = ix_.page(offset);
      if (!raw.ok()) {
        return raw.status();
      }
      freeHead_ = decodeU32(*raw + kFreeNextOffset);
      if (freeHead_ % kNtxPageSize != 0) {
        return Status::Corruption(ix_.path() + ": damaged free page list");
      }
    } else {
      if (fileEnd_ == 0) {
        auto size = ix_.file_.size();
        if (!size.ok()) {
          return size.status();
        }
        fileEnd_ = std::max<uint64_t>((*size + kNtxPageSize - 1) / kNtxPageSize * kNtxPageSize,
                                      ix_.pendingEnd_);
      }
      offset = static_cast<uint32_t>(fileEnd_);
      fileEnd_ += kNtxPageSize;
    }
    return offset;
  }

  void release(uint32_t offset) {
    pages_.erase(offset);
    dirty_.erase(offset);
    freed_.push_back(offset);
  }

  uint32_t root() const { return root_; }
  void setRoot(uint32_t r) { root_ = r; }

  Status commit() {
    // Pages written here were checked when read and changed in order: they stay checked.
    for (uint32_t off : freed_) {
      ix_.checked_.erase(off);
    }
    ix_.checked_.insert(dirty_.begin(), dirty_.end());
    ix_.lastChecked_ = 0;
    for (auto& [off, bytes] : laidOut_) {
      ix_.checked_.insert(off);
      if (ix_.marked_) {
        ix_.pending_[off] = std::move(bytes);
        ix_.pendingEnd_ = std::max<uint64_t>(ix_.pendingEnd_, uint64_t{off} + kNtxPageSize);
      } else if (Status s = put(off, bytes); !s.ok()) {
        return s;
      }
    }
    std::string buf(kNtxPageSize, '\0');
    for (uint32_t off : dirty_) {
      if (ix_.marked_) {  // encoded straight into the batch's copy of the page
        std::string& kept = ix_.pending_[off];
        kept.resize(kNtxPageSize);
        encodeNtxPage(pages_.at(off), ix_.header_, kept.data());
        ix_.pendingEnd_ = std::max<uint64_t>(ix_.pendingEnd_, uint64_t{off} + kNtxPageSize);
        continue;
      }
      encodeNtxPage(pages_.at(off), ix_.header_, buf.data());
      if (Status s = put(off, buf); !s.ok()) {
        return s;
      }
    }
    for (uint32_t off : freed_) {
      std::memset(buf.data(), 0, buf.size());
      encodeU32(buf.data() + kFreeNextOffset, freeHead_);
      if (Status s = put(off, buf); !s.ok()) {
        return s;
      }
      freeHead_ = off;
    }
    if (ix_.marked_) {
      ix_.pendingHead_ = true;
    } else {
      char head[8];
      encodeU32(head, root_);
      encodeU32(head + 4, freeHead_);
      if (Status s = ix_.file_.writeAt(4, head, sizeof head); !s.ok()) {
        return s;
      }
    }
    ix_.header_.root = root_;
    ix_.header_.freeList = freeHead_;
    size_t kept = ix_.pending_.size() * kNtxPageSize;
    return kept > kPendingLimit ? ix_.writePending() : Status::Ok();
  }

  // A page written: kept for the batch of an exclusive open, else written at once.
  Status put(uint32_t offset, const std::string& bytes) {
    if (!ix_.marked_) {
      return ix_.file_.writeAt(offset, bytes.data(), bytes.size());
    }
    ix_.pending_[offset] = bytes;
    ix_.pendingEnd_ = std::max<uint64_t>(ix_.pendingEnd_, uint64_t{offset} + kNtxPageSize);
    return Status::Ok();
  }

 private:
  NtxIndex& ix_;
  std::map<uint32_t, NtxPage> pages_;
  std::set<uint32_t> dirty_;
  std::map<uint32_t, std::string> laidOut_;
  std::vector<uint32_t> freed_;
  uint32_t root_;
  uint32_t freeHead_;
  uint64_t fileEnd_ = 0;
};

NtxIndex::~NtxIndex() {
  if (marked_) {
    (void)flush();
  }
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::open(const std::string& path, ShareMode mode,
                                                 bool readOnly) {
  auto file = OsFile::open(path, !readOnly);
  if (!file.ok()) {
    return file.status();
  }
  std::unique_ptr<NtxIndex> ix(new NtxIndex());
  ix->file_ = std::move(file.value());
  ix->mode_ = mode;
  ix->readOnly_ = readOnly;
  if (Status s = ix->remap(); !s.ok()) {
    return s;
  }
  if (ix->view_.size() < 2 * kNtxPageSize) {
    return Status::Corruption(path + ": index file shorter than its header and root page");
  }
  auto header = decodeNtxHeader(ix->view_.data(), ix->view_.size(), path);
  // A writer in another copy may have added the root page since the file was measured: a
  // root page that the file holds was written before the header named it.
  for (int retry = 0; retry < 3 && !header.ok(); ++retry) {
    if (Status s = ix->remap(); !s.ok()) {
      return s;
    }
    header = decodeNtxHeader(ix->view_.data(), ix->view_.size(), path);
  }
  if (!header.ok()) {
    return header.status();
  }
  ix->header_ = std::move(header.value());
  // The change mark with nobody holding the change lock: a writer stopped half-way.
  // While the read lock is held no change can start, so the mark is final.
  if (ix->changeUnderWay() && ix->file_.tryLock(kIndexLockByte, 1, LockMode::kShared).ok()) {
    bool stopped = ix->changeUnderWay();
    ix->file_.unlock(kIndexLockByte, 1);
    if (stopped) {
      return Status::Corruption(path + ": left in the middle of a change; rebuild the index");
    }
  }
  return ix;
}

uint16_t NtxIndex::counter() const {
  std::atomic_thread_fence(std::memory_order_acquire);
  return decodeU16(view_.data() + 2);
}

bool NtxIndex::changeUnderWay() const {
  std::atomic_thread_fence(std::memory_order_acquire);
  return std::memcmp(view_.data() + kNtxChangeMarkOffset, kNtxChangeMark.data(),
                     kNtxChangeMark.size()) == 0;
}

Status NtxIndex::writeChangeMark(bool set) {
  char mark[kNtxChangeMark.size()] = {};
  if (set) {
    std::memcpy(mark, kNtxChangeMark.data(), sizeof mark);
  }
  return file_.writeAt(kNtxChangeMarkOffset, mark, sizeof mark);
}

Status NtxIndex::writeCounter(uint16_t value) {
  char c[2];
  encodeU16(c, value);
  Status s = file_.writeAt(2, c, 2);
  if (s.ok()) {
    header_.counter = value;
  }
  return s;
}

void NtxIndex::refreshHeader() {
  if (shared()) {
    header_.root = decodeU32(view_.data() + 4);
    header_.freeList = decodeU32(view_.data() + 8);
  }
}

Result<const char*> NtxIndex::page(uint32_t offset) {
  if (offset == 0 || offset % kNtxPageSize != 0) {
    return Status::Corruption(path() + ": bad page offset " + std::to_string(offset));
  }
  if (!pending_.empty()) {
    if (auto it = pending_.find(offset); it != pending_.end()) {
      return it->second.data();
    }
  }
  if (!view_.covers(offset, kNtxPageSize)) {
    if (Status s = remap(); !s.ok()) {
      return s;
    }
    if (!view_.covers(offset, kNtxPageSize)) {
      return Status::Corruption(path() + ": page " + std::to_string(offset) + " past end of file");
    }
  }
  return view_.data() + offset;
}

Status NtxIndex::remap() {
  ++viewEpoch_;
  return view_.remap(file_);
}

Result<NtxPageView> NtxIndex::view(uint32_t offset) {
  auto raw = page(offset);
  if (!raw.ok()) {
    return raw.status();
  }
  if (offset == lastChecked_ || checked_.count(offset) != 0) {
    lastChecked_ = offset;
    return NtxPageView::checkedBefore(*raw, header_);
  }
  NtxPageView v(*raw, header_);
  if (!v.valid()) {
    return Status::Corruption(path() + ": damaged index page at " + std::to_string(offset));
  }
  if (const char* why = checkNtxPage(v, offset)) {
    return Status::Corruption(path() + ": " + why + " in the page at " + std::to_string(offset));
  }
  checked_.insert(offset);
  lastChecked_ = offset;
  return v;
}

// The entries of a child lie between the nearest entries of its ancestors on either side of it
// (the path to it is `frames`, each frame's slot the child taken).
Status NtxIndex::checkChild(const std::vector<Frame>& frames, const NtxPageView& child) {
  const int n = child.count();
  bool above = n == 0;  // bound from the right checked (or nothing to check)
  bool below = n == 0;  // bound from the left checked
  for (auto f = frames.rbegin(); f != frames.rend() && !(above && below); ++f) {
    auto raw = page(f->page);  // mapped already: its pointer stays valid with the child's
    if (!raw.ok()) {
      return raw.status();
    }
    // Pages on the path were checked when the path went through them.
    NtxPageView up = NtxPageView::checkedBefore(*raw, header_);
    if (f->slot > up.count()) {
      return Status::Corruption(path() + ": damaged index page at " + std::to_string(f->page));
    }
    bool bad = false;
    if (!above && f->slot < up.count()) {
      above = true;
      bad = compareIndexEntries(child.key(n - 1), child.recno(n - 1), up.key(f->slot),
                                up.recno(f->slot)) >= 0;
    }
    if (!below && f->slot > 0) {
      below = true;
      bad = bad || compareIndexEntries(child.key(0), child.recno(0), up.key(f->slot - 1),
                                       up.recno(f->slot - 1)) <= 0;
    }
    if (bad) {
      return Status::Corruption(path() + ": index pages out of order");
    }
  }
  return Status::Ok();
}

void NtxIndex::forgetChecked() {
  ++viewEpoch_;
  checked_.clear();
  lastChecked_ = 0;
}

// A step of the cursor lands strictly after (direction 1) or before (-1) the entry it left;
// anything else means pages that repeat or overlap, and a walk that would not end.
Result<IndexEntry> NtxIndex::inOrder(const Cursor& c, Result<IndexEntry> r, int direction) {
  if (r.ok() &&
      direction * compareIndexEntries(r->key, r->recno, c.entry.key, c.entry.recno) <= 0) {
    return Status::Corruption(path() + ": index pages out of order");
  }
  return r;
}

// ---- Reading -------------------------------------------------------------------------------

Result<IndexEntry> NtxIndex::entryAt(const Cursor& c) {
  const Frame& f = c.path.back();
  auto v = view(f.page);
  if (!v.ok()) {
    return v.status();
  }
  return entryIn(*v, f.slot);
}

// The entry at `slot` of a page already viewed (and checked).
IndexEntry NtxIndex::entryIn(const NtxPageView& v, int slot) {
  return IndexEntry{std::string(v.key(slot)), v.recno(slot)};
}

// Goes down from `pageOffset` to the first (leftmost) or last entry of its subtree. Empty pages
// are passed over as if they were not there.
Result<IndexEntry> NtxIndex::descendTo(Cursor& c, uint32_t pageOffset, bool leftmost) {
  // Bounded by the deepest tree a file can hold; a longer path means a cycle of pages.
  for (int depth = 0; depth < 64; ++depth) {
    auto v = view(pageOffset);
    if (!v.ok()) {
      return v.status();
    }
    if (Status s = checkChild(c.path, *v); !s.ok()) {
      return s;
    }
    int slot = leftmost ? 0 : v->count();
    uint32_t child = v->child(slot);
    // A page already on the path would make the walk go round for ever.
    for (const Frame& f : c.path) {
      if (f.page == pageOffset) {
        return Status::Corruption(path() + ": index pages form a cycle");
      }
    }
    c.path.push_back(Frame{pageOffset, slot});
    if (child == 0) {
      if (v->count() == 0) {
        // An empty page: what follows (or precedes) lies above.
        return leftmost ? stepForward(c) : stepBack(c);
      }
      if (!leftmost) {
        c.path.back().slot = v->count() - 1;
      }
      c.valid = true;
      return entryIn(*v, c.path.back().slot);
    }
    pageOffset = child;
  }
  return Status::Corruption(path() + ": index pages form a cycle");
}

Result<IndexEntry> NtxIndex::stepForward(Cursor& c) {
  // At entry (page, slot), or at a page with no entries (slot count): the next entry is the
  // leftmost one of the child to the right, else the next slot, else an ancestor's entry.
  Frame& f = c.path.back();
  auto v = view(f.page);
  if (!v.ok()) {
    return v.status();
  }
  if (f.slot < v->count()) {
    uint32_t right = v->child(f.slot + 1);
    f.slot += 1;
    if (right != 0) {
      return descendTo(c, right, true);
    }
    if (f.slot < v->count()) {
      c.valid = true;
      return entryIn(*v, f.slot);
    }
  }
  return ascendForward(c);
}

// Leaves the page at the end of the path whose entries are all behind: the next entry is the
// first ancestor entry to the right of the child we came from.
Result<IndexEntry> NtxIndex::ascendForward(Cursor& c) {
  c.path.pop_back();
  while (!c.path.empty()) {
    Frame& up = c.path.back();
    auto pv = view(up.page);
    if (!pv.ok()) {
      return pv.status();
    }
    if (up.slot < pv->count()) {
      c.valid = true;
      return entryIn(*pv, up.slot);
    }
    c.path.pop_back();
  }
  c.valid = false;
  return Status::NotFound(path() + ": end of index");
}

Result<IndexEntry> NtxIndex::stepBack(Cursor& c) {
  Frame& f = c.path.back();
  auto v = view(f.page);
  if (!v.ok()) {
    return v.status();
  }
  if (f.slot <= v->count()) {
    uint32_t left = v->child(f.slot);
    if (left != 0) {
      return descendTo(c, left, false);
    }
    if (f.slot > 0) {
      f.slot -= 1;
      c.valid = true;
      return entryIn(*v, f.slot);
    }
  }
  c.path.pop_back();
  while (!c.path.empty()) {
    Frame& up = c.path.back();
    if (up.slot > 0) {
      up.slot -= 1;
      c.valid = true;
      return entryAt(c);
    }
    c.path.pop_back();
  }
  c.valid = false;
  return Status::NotFound(path() + ": start of index");
}

Result<IndexEntry> NtxIndex::seekIn(Cursor& c, std::string_view prefix, uint32_t recno) {
  c.path.clear();
  c.valid = false;
  uint32_t offset = header_.root;
  for (int depth = 0; depth < 64; ++depth) {
    auto v = view(offset);
    if (!v.ok()) {
      return v.status();
    }
    if (Status s = checkChild(c.path, *v); !s.ok()) {
      return s;
    }
    // The first slot whose entry is at or after the target.
    int lo = 0;
    int hi = v->count();
    while (lo < hi) {
      int mid = (lo + hi) / 2;
      if (compareEntry(v->key(mid), v->recno(mid), prefix, recno) < 0) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    c.path.push_back(Frame{offset, lo});
    uint32_t child = v->child(lo);
    if (child == 0) {
      if (lo < v->count()) {
        c.valid = true;  // the page's own order puts this entry at or after the target
        return entryIn(*v, lo);
      }
      auto r = ascendForward(c);
      // The descent keeps every entry before the target to its left.
      if (r.ok() && compareEntry(r->key, r->recno, prefix, recno) < 0) {
        return Status::Corruption(path() + ": index pages out of order");
      }
      return r;
    }
    offset = child;
  }
  return Status::Corruption(path() + ": index pages form a cycle");
}

// Finds the cursor's entry again after the index changed. `exact` tells whether it is still
// there; otherwise the cursor sits on the entry that follows it (or at the end).
Status NtxIndex::reposition(Cursor& c, bool* exact) {
  *exact = false;
  IndexEntry was = c.entry;
  auto r = seekIn(c, was.key, was.recno);
  if (r.ok()) {
    *exact = r->key == was.key && r->recno == was.recno;
    return Status::Ok();
  }
  return r.status().isNotFound() ? Status::Ok() : r.status();
}

template <typename Op>
Result<IndexEntry> NtxIndex::read(const Op& op) {
  aheadCount_ = 0;
  auto run = [&](Cursor& c) -> Result<IndexEntry> {
    refreshHeader();
    uint16_t now = counter();
    if (now != checkedCounter_) {
      forgetChecked();
      checkedCounter_ = now;
    }
    auto r = op(c);
    c.counter = now;
    if (r.ok()) {
      c.entry = r.value();
    }
    return r;
  };
  // The operation works on scratch_, a copy of the cursor (whose path keeps its capacity from
  // call to call), and the two change places when the result is kept.
  if (shared()) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      uint16_t before = counter();
      if (changeUnderWay()) {
        break;  // a change is under way
      }
      scratch_ = cursor_;
      auto r = run(scratch_);
      if (counter() == before) {
        if (r.ok() || r.status().isNotFound()) {
          std::swap(cursor_, scratch_);
        }
        return r;
      }
    }
    if (Status s = file_.lockWait(kIndexLockByte, 1, LockMode::kShared); !s.ok()) {
      return s;
    }
    if (changeUnderWay()) {
      file_.unlock(kIndexLockByte, 1);
      return Status::Corruption(path() + ": left in the middle of a change; rebuild the index");
    }
  }
  scratch_ = cursor_;
  auto r = run(scratch_);
  if (shared()) {
    file_.unlock(kIndexLockByte, 1);
  }
  if (r.ok() || r.status().isNotFound()) {
    std::swap(cursor_, scratch_);
  }
  return r;
}

Result<IndexEntry> NtxIndex::first() {
  return read([this](Cursor& c) {
    c.path.clear();
    return descendTo(c, header_.root, true);
  });
}

Result<IndexEntry> NtxIndex::last() {
  return read([this](Cursor& c) {
    c.path.clear();
    return descendTo(c, header_.root, false);
  });
}

Result<IndexEntry> NtxIndex::seek(std::string_view prefix, uint32_t recno) {
  if (prefix.size() > static_cast<size_t>(header_.keySize)) {
    prefix = prefix.substr(0, header_.keySize);
  }
  std::string target(prefix);
  auto r = read([this, &target, recno](Cursor& c) { return seekIn(c, target, recno); });
  if (r.ok()) {
    noteAhead(cursor_.path.back().slot);
  }
  return r;
}

void NtxIndex::noteAhead(int slot) {
  aheadCount_ = 0;
  if (!cursor_.valid || cursor_.path.empty()) {
    return;
  }
  // Most often the entries ahead are in the same leaf page.
  if (auto leaf = view(cursor_.path.back().page);
      leaf.ok() && leaf->child(0) == 0 && slot + kReadAhead < leaf->count()) {
    for (int i = 1; i <= kReadAhead; ++i) {
      ahead_[aheadCount_++] = leaf->recno(slot + i);
    }
    return;
  }
  aheadPath_ = cursor_.path;
  aheadPath_.back().slot = slot;
  // The steps of stepForward(), descendTo() and ascendForward(), bounded and without their
  // checks: a damaged page only ends the list early.
  for (int moves = 0; aheadCount_ < ahead_.size() && moves < 64 * kReadAhead; ++moves) {
    Frame& f = aheadPath_.back();
    auto v = view(f.page);
    if (!v.ok() || f.slot >= v->count()) {
      return;
    }
    uint32_t right = v->child(f.slot + 1);
    f.slot += 1;
    if (right != 0) {
      aheadPath_.push_back(Frame{right, 0});
      auto down = view(right);
      if (!down.ok() || down->count() == 0) {
        return;
      }
      if (down->child(0) == 0) {
        ahead_[aheadCount_++] = down->recno(0);
      } else {
        aheadPath_.back().slot = -1;  // the next move goes down child(0)
      }
      continue;
    }
    if (f.slot < v->count()) {
      ahead_[aheadCount_++] = v->recno(f.slot);
      continue;
    }
    // Past the page's last entry: the next one is the first ancestor entry to the right.
    aheadPath_.pop_back();
    for (;;) {
      if (aheadPath_.empty()) {
        return;
      }
      const Frame& up = aheadPath_.back();
      auto upView = view(up.page);
      if (!upView.ok()) {
        return;
      }
      if (up.slot < upView->count()) {
        ahead_[aheadCount_++] = upView->recno(up.slot);
        break;
      }
      aheadPath_.pop_back();
    }
  }
}

const IndexEntry* NtxIndex::nextInLeaf() {
  aheadCount_ = 0;
  if (!cursor_.valid || cursor_.path.empty()) {
    return nullptr;
  }
  const uint16_t before = counter();
  if (before != cursor_.counter || changeUnderWay()) {
    return nullptr;
  }
  Frame& f = cursor_.path.back();
  if (leafEpoch_ != viewEpoch_ || leafOffset_ != f.page || !leafView_) {
    auto v = view(f.page);
    if (!v.ok()) {
      return nullptr;  // the full step reports it
    }
    leafView_ = *v;
    leafOffset_ = f.page;
    leafEpoch_ = viewEpoch_;
  }
  const NtxPageView& v = *leafView_;
  const int following = f.slot + 1;
  if (following >= v.count() || v.child(following) != 0) {
    return nullptr;
  }
  // Read before the counter is looked at again, kept only if it stood still.
  const std::string_view key = v.key(following);
  char bytes[kNtxMaxKeySize];
  std::memcpy(bytes, key.data(), key.size());
  const uint32_t recno = v.recno(following);
  if (counter() != before) {
    return nullptr;
  }
  f.slot = following;
  std::string& kept = cursor_.entry.key;
  if (kept.size() == key.size()) {
    std::memcpy(kept.data(), bytes, key.size());
  } else {
    kept.assign(bytes, key.size());
  }
  cursor_.entry.recno = recno;
  // Far enough ahead that the record has arrived by the time the walk gets there.
  if (following + kReadAhead < v.count()) {
    ahead_[0] = v.recno(following + kReadAhead);
    aheadCount_ = 1;
  } else if (following + kReadAhead == v.count()) {
    noteAhead(v.count() - 1);  // the entries after this page
  }
  return &cursor_.entry;
}

Result<IndexEntry> NtxIndex::next() {
  if (const IndexEntry* e = nextInLeaf()) {
    return *e;
  }
  auto r = read([this](Cursor& c) -> Result<IndexEntry> {
    if (!c.valid) {
      return Status::NotFound(path() + ": end of index");
    }
    if (c.counter != counter()) {
      bool exact = false;
      if (Status s = reposition(c, &exact); !s.ok()) {
        return s;
      }
      if (!c.valid) {
        return Status::NotFound(path() + ": end of index");
      }
      if (!exact) {
        return inOrder(c, entryAt(c), 1);  // the entry we sat on is gone; its follower is next
      }
    }
    return inOrder(c, stepForward(c), 1);
  });
  if (r.ok()) {
    noteAhead(cursor_.path.back().slot);
  }
  return r;
}

Result<IndexEntry> NtxIndex::prev() {
  return read([this](Cursor& c) -> Result<IndexEntry> {
    if (!c.valid || c.counter != counter()) {
      bool exact = false;
      if (c.valid) {
        if (Status s = reposition(c, &exact); !s.ok()) {
          return s;
        }
      }
      if (!c.valid) {
        c.path.clear();
        return descendTo(c, header_.root, false);
      }
    }
    Cursor keep = c;
    auto r = inOrder(keep, stepBack(c), -1);
    if (r.status().isNotFound()) {
      c = std::move(keep);  // before the first entry: stay on it
    }
    return r;
  });
}

Result<std::vector<IndexEntry>> NtxIndex::entries() {
  std::vector<IndexEntry> out;
  auto r = first();
  while (r.ok()) {
    out.push_back(r.value());
    r = next();
  }
  if (!r.status().isNotFound()) {
    return r.status();
  }
  return out;
}

// ---- Changing ------------------------------------------------------------------------------

Status NtxIndex::lockForChange() {
  ++viewEpoch_;  // pages are about to change
  if (readOnly_) {
    return Status::InvalidArgument(path() + ": opened read-only");
  }
  if (marked_) {
    return Status::Ok();  // an exclusive open's batch is already under way
  }
  if (Status s = file_.lockWait(kIndexLockByte, 1, LockMode::kExclusive); !s.ok()) {
    return s;
  }
  refreshHeader();
  // The mark before the counter: a reader that sees the counter moved sees the mark too.
  Status s = writeChangeMark(true);
  if (s.ok()) {
    s = writeCounter(nextCounter(counter()));
  }
  if (!s.ok()) {
    // Nothing has changed: the mark goes again (one that cannot go only makes the index one to
    // rebuild).
    (void)writeChangeMark(false);
    file_.unlock(kIndexLockByte, 1);
    return s;
  }
  marked_ = !shared();
  return Status::Ok();
}

// The counter moves before the mark goes, so that a reader that finds the mark gone and the
// counter where it was when it began has read pages that stood still.
Status NtxIndex::endChange() {
  Status s = writeCounter(nextCounter(counter()));
  if (s.ok()) {
    s = writeChangeMark(false);
  }
  return s;
}

Status NtxIndex::unlockAfterChange() {
  if (!shared()) {
    return Status::Ok();  // the batch ends with flush()
  }
  Status written = endChange();
  file_.unlock(kIndexLockByte, 1);
  return written;
}

Status NtxIndex::writePending() {
  ++viewEpoch_;  // the batch's pages go
  std::vector<uint32_t> offsets;
  offsets.reserve(pending_.size());
  for (const auto& [offset, bytes] : pending_) {
    offsets.push_back(offset);
  }
  std::sort(offsets.begin(), offsets.end());  // in file order
  for (uint32_t offset : offsets) {
    const std::string& bytes = pending_.at(offset);
    if (Status s = file_.writeAt(offset, bytes.data(), bytes.size()); !s.ok()) {
      return s;
    }
  }
  if (pendingHead_) {
    char head[8];
    encodeU32(head, header_.root);
    encodeU32(head + 4, header_.freeList);
    if (Status s = file_.writeAt(4, head, sizeof head); !s.ok()) {
      return s;
    }
  }
  pending_.clear();
  pendingEnd_ = 0;
  pendingHead_ = false;
  return Status::Ok();
}

Status NtxIndex::flush() {
  if (!marked_) {
    return Status::Ok();
  }
  if (Status s = writePending(); !s.ok()) {
    return s;
  }
  Status s = endChange();
  if (s.ok()) {
    marked_ = false;
    file_.unlock(kIndexLockByte, 1);
  }
  return s;
}

Status NtxIndex::sync() {
  if (readOnly_) {
    return Status::Ok();
  }
  if (Status s = flush(); !s.ok()) {
    return s;
  }
  return file_.sync();
}

namespace {

// The first slot whose item is at or after (key, recno).
size_t lowerBound(const NtxPage& p, std::string_view key, uint32_t recno) {
  auto it = std::lower_bound(p.items.begin(), p.items.end(), 0, [&](const NtxItem& item, int) {
    int c = compareKeys(item.key, key);
    return c < 0 || (c == 0 && item.recno < recno);
  });
  return static_cast<size_t>(it - p.items.begin());
}

// The same on a page read in place.
size_t lowerBound(const NtxPageView& v, std::string_view key, uint32_t recno) {
  size_t lo = 0;
  size_t hi = static_cast<size_t>(v.count());
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    const int c = compareKeys(v.key(static_cast<int>(mid)), key);
    if (c < 0 || (c == 0 && v.recno(static_cast<int>(mid)) < recno)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

uint32_t childAt(const NtxPage& p, size_t slot) {
  return slot < p.items.size() ? p.items[slot].child : p.rightChild;
}

void setChildAt(NtxPage& p, size_t slot, uint32_t child) {
  if (slot < p.items.size()) {
    p.items[slot].child = child;
  } else {
    p.rightChild = child;
  }
}

}  // namespace

Status NtxIndex::insert(std::string_view key, uint32_t recno) {
  if (key.size() != static_cast<size_t>(header_.keySize)) {
    return Status::InvalidArgument(path() + ": key of " + std::to_string(key.size()) +
                                   " bytes for a key size of " + std::to_string(header_.keySize));
  }
  if (Status s = lockForChange(); !s.ok()) {
    return s;
  }
  Status result = [&]() -> Status {
    if (header_.unique) {
      Cursor probe;
      auto found = seekIn(probe, key, 0);
      if (found.ok() && found->key == key) {
        return Status::Ok();
      }
      if (!found.ok() && !found.status().isNotFound()) {
        return found.status();
      }
    }
    Change ch(*this);
    std::vector<std::pair<uint32_t, size_t>> path;  // page, child slot taken
    uint32_t offset = ch.root();
    // The way down reads the pages in place; only the pages that change are decoded.
    for (;;) {
      auto v = view(offset);
      if (!v.ok()) {
        return v.status();
      }
      size_t slot = lowerBound(*v, key, recno);
      path.emplace_back(offset, slot);
      uint32_t child = v->child(static_cast<int>(slot));
      if (child == 0) {
        break;
      }
      if (path.size() > 64) {
        return Status::Corruption(this->path() + ": index pages form a cycle");
      }
      offset = child;
    }
    if (auto done = insertIntoLeaf(path.back().first, path.back().second, key, recno);
        !done.ok() || *done) {
      return done.status();
    }
    // The page that has no room splits around its middle item: the items before it go to a new
    // page, the middle item goes up to the parent with the new page as its child, and so on up.
    // Pages are laid out anew from their items' bytes.
    std::array<char, 8 + kNtxMaxKeySize> carry{};  // the item going into the page of this level
    encodeU32(carry.data() + 4, recno);
    std::memcpy(carry.data() + 8, key.data(), key.size());
    std::string source;
    std::vector<const char*> items;
    items.reserve(header_.maxKeys + 1u);
    for (size_t level = path.size(); level-- > 0;) {
      auto [pageOff, slot] = path[level];
      auto raw = page(pageOff);
      if (!raw.ok()) {
        return raw.status();
      }
      source.assign(*raw, kNtxPageSize);
      // Checked on the way down.
      const NtxPageView v = NtxPageView::checkedBefore(source.data(), header_);
      items.clear();
      for (int i = 0; i < v.count(); ++i) {
        if (static_cast<size_t>(i) == slot) {
          items.push_back(carry.data());
        }
        items.push_back(v.itemBytes(i));
      }
      if (slot >= static_cast<size_t>(v.count())) {
        items.push_back(carry.data());
      }
      const uint32_t rightChild = v.child(v.count());
      if (items.size() <= header_.maxKeys) {
        layOutNtxPage(items, rightChild, header_, ch.laidOut(pageOff));
        return ch.commit();
      }
      auto leftOff = ch.takePage();
      if (!leftOff.ok()) {
        return leftOff.status();
      }
      const size_t mid = items.size() / 2;
      const std::span<const char* const> all(items);
      layOutNtxPage(all.first(mid), decodeU32(items[mid]), header_, ch.laidOut(*leftOff));
      layOutNtxPage(all.subspan(mid + 1), rightChild, header_, ch.laidOut(pageOff));
      std::array<char, 8 + kNtxMaxKeySize> median;
      std::memcpy(median.data(), items[mid], header_.itemSize);
      encodeU32(median.data(), *leftOff);
      carry = median;
      if (level == 0) {
        auto rootOff = ch.takePage();
        if (!rootOff.ok()) {
          return rootOff.status();
        }
        const char* only[] = {carry.data()};
        layOutNtxPage(only, pageOff, header_, ch.laidOut(*rootOff));
        ch.setRoot(*rootOff);
      }
    }
    return ch.commit();
  }();
  Status unlocked = unlockAfterChange();
  return result.ok() ? unlocked : result;
}

// An entry goes into a leaf with room in the page's own bytes, as the format is laid out for: the
// slot table moves up one place from `slot`, and the slot takes the item place that the first
// unused slot names. False, with nothing changed, when the page is full or that place is not
// free (a writer may leave unused slots naming nothing, or places in use); the decoded path
// lays the page out anew.
Result<bool> NtxIndex::insertIntoLeaf(uint32_t offset, size_t slot, std::string_view key,
                                      uint32_t recno) {
  auto raw = page(offset);
  if (!raw.ok()) {
    return raw.status();
  }
  const int n = decodeU16(*raw);
  if (n >= header_.maxKeys || slot > static_cast<size_t>(n)) {
    return false;
  }
  const int itemSize = header_.itemSize;
  const char* slots = *raw + 2;
  const int place = decodeU16(slots + 2 * (n + 1));
  if (place < 2 + 2 * (header_.maxKeys + 1) || place + itemSize > kNtxPageSize) {
    return false;
  }
  for (int i = 0; i <= n; ++i) {
    const int used = decodeU16(slots + 2 * i);
    if (used < place + itemSize && place < used + itemSize) {
      return false;
    }
  }
  std::string written;
  char* out;
  if (marked_) {  // changed in the batch's copy of the page
    auto [kept, added] = pending_.try_emplace(offset);
    if (added) {
      kept->second.assign(*raw, kNtxPageSize);
      pendingEnd_ = std::max<uint64_t>(pendingEnd_, uint64_t{offset} + kNtxPageSize);
    }
    out = kept->second.data();
  } else {
    written.assign(*raw, kNtxPageSize);
    out = written.data();
  }
  char* table = out + 2;
  std::memmove(table + 2 * (slot + 1), table + 2 * slot, 2 * (static_cast<size_t>(n) + 1 - slot));
  encodeU16(table + 2 * slot, static_cast<uint16_t>(place));
  encodeU32(out + place, 0);
  encodeU32(out + place + 4, recno);
  std::memcpy(out + place + 8, key.data(), key.size());
  encodeU16(out, static_cast<uint16_t>(n + 1));
  // The page was checked on the way down and stays in order: it stays checked.
  if (!marked_) {
    if (Status s = file_.writeAt(offset, written.data(), written.size()); !s.ok()) {
      return s;
    }
    return true;
  }
  if (pending_.size() * kNtxPageSize > kPendingLimit) {
    if (Status s = writePending(); !s.ok()) {
      return s;
    }
  }
  return true;
}

Status NtxIndex::remove(std::string_view key, uint32_t recno) {
  if (key.size() != static_cast<size_t>(header_.keySize)) {
    return Status::InvalidArgument(path() + ": key of wrong size");
  }
  if (Status s = lockForChange(); !s.ok()) {
    return s;
  }
  Status result = [&]() -> Status {
    Change ch(*this);
    std::vector<std::pair<uint32_t, size_t>> path;
    uint32_t offset = ch.root();
    size_t foundLevel = SIZE_MAX;
    for (;;) {
      auto p = ch.get(offset);
      if (!p.ok()) {
        return p.status();
      }
      size_t slot = lowerBound(**p, key, recno);
      path.emplace_back(offset, slot);
      if (slot < (*p)->items.size() && (*p)->items[slot].key == key &&
          (*p)->items[slot].recno == recno) {
        foundLevel = path.size() - 1;
        break;
      }
      uint32_t child = childAt(**p, slot);
      if (child == 0) {
        return Status::NotFound(this->path() + ": no key for record " + std::to_string(recno));
      }
      if (path.size() > 64) {
        return Status::Corruption(this->path() + ": index pages form a cycle");
      }
      offset = child;
    }
    auto [foundOff, foundSlot] = path[foundLevel];
    NtxPage* found = ch.get(foundOff).value();
    ch.touch(foundOff);
    if (found->items[foundSlot].child == 0) {
      found->items.erase(found->items.begin() + static_cast<std::ptrdiff_t>(foundSlot));
    } else {
      // An interior entry takes the place of its predecessor, the last entry of its left subtree.
      uint32_t down = found->items[foundSlot].child;
      for (;;) {
        auto p = ch.get(down);
        if (!p.ok()) {
          return p.status();
        }
        size_t slot = (*p)->items.size();
        path.emplace_back(down, slot);
        if ((*p)->rightChild == 0) {
          break;
        }
        if (path.size() > 64) {
          return Status::Corruption(this->path() + ": index pages form a cycle");
        }
        down = (*p)->rightChild;
      }
      NtxPage* leaf = ch.get(path.back().first).value();
      if (leaf->items.empty()) {
        return Status::Corruption(this->path() + ": empty leaf page");
      }
      NtxItem pred = std::move(leaf->items.back());
      leaf->items.pop_back();
      ch.touch(path.back().first);
      found = ch.get(foundOff).value();
      found->items[foundSlot].key = std::move(pred.key);
      found->items[foundSlot].recno = pred.recno;
    }
    // Mend pages left with fewer than half a page of keys, from the bottom up: borrow through the
    // parent from a sibling that can spare a key, else merge with a sibling.
    const size_t half = header_.halfPage;
    for (size_t level = path.size() - 1; level > 0; --level) {
      uint32_t xOff = path[level].first;
      NtxPage* x = ch.get(xOff).value();
      if (x->items.size() >= half) {
        break;
      }
      auto [parentOff, c] = path[level - 1];
      NtxPage* parent = ch.get(parentOff).value();
      ch.touch(parentOff);
      ch.touch(xOff);
      NtxPage* leftSib = nullptr;
      NtxPage* rightSib = nullptr;
      uint32_t leftOff = c > 0 ? parent->items[c - 1].child : 0;
      uint32_t rightOff = c < parent->items.size() ? childAt(*parent, c + 1) : 0;
      if (leftOff != 0) {
        auto l = ch.get(leftOff);
        if (!l.ok()) {
          return l.status();
        }
        leftSib = *l;
      }
      if (rightOff != 0) {
        auto r = ch.get(rightOff);
        if (!r.ok()) {
          return r.status();
        }
        rightSib = *r;
      }
      parent = ch.get(parentOff).value();
      x = ch.get(xOff).value();
      if (leftSib != nullptr && leftSib->items.size() > half) {
        NtxItem& sep = parent->items[c - 1];
        x->items.insert(x->items.begin(), NtxItem{leftSib->rightChild, sep.recno, sep.key});
        NtxItem moved = std::move(leftSib->items.back());
        leftSib->items.pop_back();
        leftSib->rightChild = moved.child;
        sep.key = std::move(moved.key);
        sep.recno = moved.recno;
        ch.touch(leftOff);
        break;
      }
      if (rightSib != nullptr && rightSib->items.size() > half) {
        NtxItem& sep = parent->items[c];
        x->items.push_back(NtxItem{x->rightChild, sep.recno, sep.key});
        NtxItem moved = std::move(rightSib->items.front());
        rightSib->items.erase(rightSib->items.begin());
        x->rightChild = moved.child;
        sep.key = std::move(moved.key);
        sep.recno = moved.recno;
        ch.touch(rightOff);
        break;
      }
      if (leftSib != nullptr) {
        // left + separator + x into left; the parent's slot c then points to left.
        NtxItem sep = parent->items[c - 1];
        sep.child = leftSib->rightChild;
        leftSib->items.push_back(std::move(sep));
        leftSib->items.insert(leftSib->items.end(), x->items.begin(), x->items.end());
        leftSib->rightChild = x->rightChild;
        parent->items.erase(parent->items.begin() + static_cast<std::ptrdiff_t>(c) - 1);
        setChildAt(*parent, c - 1, leftOff);
        ch.touch(leftOff);
        ch.release(xOff);
      } else if (rightSib != nullptr) {
        // x + separator + right into x; the parent's slot c + 1 then points to x.
        NtxItem sep = parent->items[c];
        sep.child = x->rightChild;
        x->items.push_back(std::move(sep));
        x->items.insert(x->items.end(), rightSib->items.begin(), rightSib->items.end());
        x->rightChild = rightSib->rightChild;
        parent->items.erase(parent->items.begin() + static_cast<std::ptrdiff_t>(c));
        setChildAt(*parent, c, xOff);
        ch.release(rightOff);
      } else {
        break;  // an only child: nothing to borrow from or merge with
      }
    }
    // A root left without keys hands the tree to its only child.
    NtxPage* root = ch.get(ch.root()).value();
    if (root->items.empty() && root->rightChild != 0) {
      uint32_t old = ch.root();
      ch.setRoot(root->rightChild);
      ch.release(old);
    }
    return ch.commit();
  }();
  Status unlocked = unlockAfterChange();
  return result.ok() ? unlocked : result;
}

Status NtxIndex::clear() {
  if (shared()) {
    return Status::InvalidArgument(path() + ": emptying an index needs an exclusive open");
  }
  if (Status s = lockForChange(); !s.ok()) {
    return s;
  }
  NtxPage empty;
  std::string buf(kNtxPageSize, '\0');
  encodeNtxPage(empty, header_, buf.data());
  pending_.clear();
  pendingEnd_ = 0;
  pendingHead_ = false;
  view_.reset();
  Status s = file_.truncate(2 * kNtxPageSize);
  if (s.ok()) {
    s = file_.writeAt(kNtxPageSize, buf.data(), buf.size());
  }
  char head[8];
  encodeU32(head, kNtxPageSize);
  encodeU32(head + 4, 0);
  if (s.ok()) {
    s = file_.writeAt(4, head, sizeof head);
  }
  header_.root = kNtxPageSize;
  header_.freeList = 0;
  Status m = remap();
  Status unlocked = unlockAfterChange();
  forgetChecked();
  cursor_ = Cursor();
  if (!s.ok()) {
    return s;
  }
  return m.ok() ? unlocked : m;
}

// ---- Building ------------------------------------------------------------------------------

Status NtxIndex::build(const std::string& path, DbfFile& table, const KeyExpression& expression,
                       bool unique, const BuildProgress& progress,
                       std::string_view storedExpression, size_t memoryBudget) {
  return buildNtxFile(path, table, expression, unique, progress, storedExpression, memoryBudget);
}

}  // namespace xbase
