/*
 * Implements the work area: a table, its open indexes, a copy of the current record's bytes and
 * the position flags eof_, bof_, found_ and indexSynced_. In record order, moves scan records
 * directly through visibleInRecordOrder. In index order, moves go through landOnEntry and landOn,
 * which check each entry against the record count and the record's key before loading it, and skip
 * rows hidden by the process-wide deleted flag. Changes reload the record from disk, edit the
 * scratch copy changed_, and write it with writeRecordAndKeys, which takes changed keys out of the
 * indexes before the write and puts them back after. Operations a test can fault consult the fault
 * hook first.
 */
#include "platform/xbase/work_area.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/xbase/file_names.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/os_file.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/test_faults.h"

namespace xbase {
namespace {

// Process-wide and shared by every work area; hidden() reads it on each visited row, so changing
// it mid-walk changes what the next step skips.
std::atomic<bool> gDeletedHidden{false};

// Keeps the trailing slash: "data/T.DBF" gives "data/" and a bare "T.DBF" gives an empty string,
// which indexPath prepends directly to a bare index name.
std::string folderOf(const std::string& path) {
  size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

void setDeletedHidden(bool hidden) {
  gDeletedHidden = hidden;
}
bool deletedHidden() {
  return gDeletedHidden;
}

WorkArea::~WorkArea() {
  commitBeforeIndexesClose();
}

// The table's rows go to the file before the indexes' batches end; when they cannot, the
// indexes are left marked as changed half-way.
void WorkArea::commitBeforeIndexesClose() {
  // There is nothing to do without a table or for a read-only open, and a successful flush lets
  // the indexes close normally.
  if (table_ == nullptr || table_->readOnly() || flushAll().ok()) {
    return;
  }
  for (OpenIndex& ix : indexes_) {
    ix.index->keepChangeMark();
  }
}

Status WorkArea::commit() {
  if (faultsArmed()) [[unlikely]] {
    // The commit fault is checked before any flush, so a refused commit writes nothing.
    if (Status f = injectedFault(table_->path(), FaultOp::kCommit); !f.ok()) {
      return f;
    }
  }
  return flushAll();
}

// Flushes the table first, then each index in list order; the first failure stops the rest, so
// indexes after it stay unflushed.
Status WorkArea::flushAll() {
  if (Status s = table_->flush(); !s.ok()) {
    return s;
  }
  for (OpenIndex& ix : indexes_) {
    if (Status s = ix.index->flush(); !s.ok()) {
      return s;
    }
  }
  return Status::Ok();
}

Status WorkArea::sync() {
  // Goes through commit() rather than flushAll(), so an armed commit fault also fails sync.
  if (Status s = commit(); !s.ok()) {
    return s;
  }
  // A read-only open still went through commit() but skips every fsync.
  if (table_->readOnly()) {
    return Status::Ok();
  }
  if (Status s = table_->sync(); !s.ok()) {
    return s;
  }
  for (OpenIndex& ix : indexes_) {
    if (Status s = ix.index->sync(); !s.ok()) {
      return s;
    }
  }
  // An empty folder_ means the table was named without a folder, so the current directory is
  // synced.
  return syncFolder(folder_.empty() ? std::string(".") : folder_);
}

Result<std::unique_ptr<WorkArea>> WorkArea::open(const std::string& name, ShareMode mode,
                                                 bool readOnly, std::string alias) {
  std::string path = resolveFileName(name, ".DBF");
  auto table = DbfFile::open(path, mode, readOnly);
  if (!table.ok()) {
    return table.status();
  }
  // Uses plain new because the default constructor is private to the class.
  std::unique_ptr<WorkArea> area(new WorkArea());
  // An alias given by the caller is upper-cased.
  area->alias_ = alias.empty() ? aliasFromFileName(name) : toUpperAscii(alias);
  // folder_ comes from the resolved path, not from `name`, so bare index names are looked up
  // beside the table file.
  area->folder_ = folderOf(path);
  area->table_ = std::move(table.value());
  // Sized to the record length before goTop, so loadBytes can copy in place instead of
  // reallocating.
  area->record_.assign(static_cast<size_t>(area->schema().recordLength()), ' ');
  // If positioning fails, the new area is dropped and its table goes with it.
  if (Status s = area->goTop(); !s.ok()) {
    return s;
  }
  return area;
}

Result<std::string> WorkArea::indexPath(const std::string& name) const {
  // A name containing either kind of slash is used as given. A bare name is placed in the table's
  // folder, so "IX1" beside "data/T.DBF" becomes "data/IX1" before the extension is added.
  bool hasFolder = name.find_first_of("/\\") != std::string::npos;
  return resolveFileName(hasFolder ? name : folder_ + name, ".NTX");
}

// ---- Indexes ---------------------------------------------------------------------------------

Status WorkArea::addIndex(const std::string& name) {
  auto path = indexPath(name);
  if (!path.ok()) {
    return path.status();
  }
  // The index opens with the table's share mode and read-only flag.
  auto index = NtxIndex::open(
      *path, table_->exclusive() ? ShareMode::kExclusive : ShareMode::kShared, table_->readOnly());
  if (!index.ok()) {
    return index.status();
  }
  auto key = KeyExpression::parse((*index)->expressionText(), schema());
  if (!key.ok()) {
    return Status::Corruption(*path + ": key expression does not fit table " + alias_ + ": " +
                              key.status().message());
  }
  // The parsed expression must give the same width as the key size stored in the file; otherwise
  // the open is refused as damage.
  if (key->keySize() != (*index)->keySize()) {
    return Status::Corruption(*path + ": key size " + std::to_string((*index)->keySize()) +
                              " does not match its expression (" + std::to_string(key->keySize()) +
                              ") on table " + alias_);
  }
  indexes_.push_back(
      OpenIndex{aliasFromFileName(*path), std::move(index.value()), std::move(key.value())});
  // Only the first index added takes control; later ones leave the order as it is.
  if (order_ == 0) {
    order_ = 1;
    indexSynced_ = false;
  }
  return Status::Ok();
}

Status WorkArea::createIndex(const std::string& name, std::string_view expression, bool unique,
                             const BuildProgress& progress, const KeyFunctionTable* functions,
                             std::string_view storedExpression) {
  // A shared open without a file lock is refused before anything is touched.
  if (!table_->exclusive() && !table_->isFileLocked()) {
    return Status::InvalidArgument(table_->path() +
                                   ": building an index needs an exclusive open or a file lock");
  }
  auto path = indexPath(name);
  if (!path.ok()) {
    return path.status();
  }
  auto key = KeyExpression::parse(expression, schema(), functions);
  if (!key.ok()) {
    return key.status();
  }
  // Buffered rows reach the table file before the build reads it.
  if (Status s = table_->flush(); !s.ok()) {
    return s;
  }
  // An index of that file already open here is closed first and opened again once rebuilt.
  std::string upperName = aliasFromFileName(*path);
  // Erasing the matching entry destroys its NtxIndex before the build writes the same file. order_
  // falls back to 1 or 0 so it never points past the shortened list.
  for (size_t i = 0; i < indexes_.size(); ++i) {
    if (indexes_[i].name == upperName) {
      indexes_.erase(indexes_.begin() + static_cast<std::ptrdiff_t>(i));
      order_ = indexes_.empty() ? 0 : 1;
      break;
    }
  }
  if (Status s = NtxIndex::build(*path, *table_, *key, unique, progress, storedExpression);
      !s.ok()) {
    return s;
  }
  if (Status s = addIndex(*path); !s.ok()) {
    return s;
  }
  // addIndex appends, so the rebuilt index is last and takes control. For example, rebuilding the
  // first of three open indexes leaves it as order 3.
  order_ = indexCount();
  indexSynced_ = false;
  return goTop();
}

void WorkArea::clearIndexes() {
  commitBeforeIndexesClose();
  indexes_.clear();
  order_ = 0;
  indexSynced_ = false;
}

Status WorkArea::setOrder(int order) {
  // With two indexes open, orders 0 to 2 are accepted and 3 is refused. indexSynced_ is cleared
  // because the cursor belongs to the previous order.
  if (order < 0 || order > indexCount()) {
    return Status::InvalidArgument(alias_ + ": no order " + std::to_string(order));
  }
  order_ = order;
  indexSynced_ = false;
  return Status::Ok();
}

Status WorkArea::setOrder(std::string_view indexName) {
  std::string wanted = aliasFromFileName(indexName);
  // Orders are 1-based while indexes_ is 0-based.
  for (int i = 1; i <= indexCount(); ++i) {
    if (indexes_[static_cast<size_t>(i - 1)].name == wanted) {
      return setOrder(i);
    }
  }
  return Status::NotFound(alias_ + ": no open index " + std::string(indexName));
}

Status WorkArea::reindex(const BuildProgress& progress) {
  // Paths, expression texts and unique flags are copied out before clearIndexes destroys the
  // indexes.
  std::vector<std::pair<std::string, std::string>> rebuild;  // path, expression
  std::vector<bool> unique;
  for (auto& ix : indexes_) {
    rebuild.emplace_back(ix.index->path(), ix.key.text());
    unique.push_back(ix.index->unique());
  }
  int keepOrder = order_;
  clearIndexes();
  for (size_t i = 0; i < rebuild.size(); ++i) {
    // Each createIndex re-adds its index at the end, so the list keeps its original sequence. A
    // failure part-way leaves only the indexes rebuilt so far open.
    if (Status s = createIndex(rebuild[i].first, rebuild[i].second, unique[i], progress); !s.ok()) {
      return s;
    }
  }
  // The last createIndex left the last index in control. The saved order is restored, and it is
  // still valid because the list has the same length and sequence.
  order_ = keepOrder;
  return goTop();
}

// ---- Position --------------------------------------------------------------------------------

bool WorkArea::hidden(const char* record) const {
  // record[0] is the deletion flag byte, and it only matters while hiding is on.
  return deletedHidden() && record[0] == kRecordDeleted;
}

// The first record from `from` on (or back), in record order, that is not hidden; 0 for none.
Result<uint32_t> WorkArea::visibleInRecordOrder(uint32_t from, bool forward, uint32_t count) {
  // r is unsigned, so stepping back from 1 gives 0 and ends the loop, and a start of 0 returns 0
  // at once. For example, going back from 5 with rows 5 and 4 hidden returns 3.
  for (uint32_t r = from; r >= 1 && r <= count; forward ? ++r : --r) {
    auto rec = table_->record(r);
    if (!rec.ok()) {
      return rec.status();
    }
    if (!hidden(*rec)) {
      return r;
    }
  }
  return 0u;
}

Status WorkArea::load(uint32_t recno) {
  auto rec = table_->record(recno);
  if (!rec.ok()) {
    return rec.status();
  }
  loadBytes(recno, *rec);
  return Status::Ok();
}

void WorkArea::loadBytes(uint32_t recno, const char* record) {
  const auto length = static_cast<size_t>(schema().recordLength());
  // Copies into the existing buffer when its size already matches, so a move does not reallocate.
  if (record_.size() == length) {
    std::memcpy(record_.data(), record, length);
  } else {
    record_.assign(record, length);
  }
  recno_ = recno;
  eof_ = false;
}

void WorkArea::toEof(uint32_t count) {
  record_.assign(static_cast<size_t>(schema().recordLength()), ' ');
  // With 10 records, EOF sits on record 11. The index cursor no longer matches the current record,
  // hence indexSynced_ is cleared.
  recno_ = count + 1;
  eof_ = true;
  indexSynced_ = false;
}

// Moves onto the record of an index entry, walking on past hidden rows in the given direction.
// At the end of the index: EOF going forward; going back, NotFound is passed to the caller.
Status WorkArea::landOnEntry(Result<IndexEntry> entry, bool forward) {
  NtxIndex& ix = index(order_);
  auto count = table_->recordCount();
  if (!count.ok()) {
    return count.status();
  }
  while (entry.ok()) {
    bool landed = false;
    // Stops on an error or once a row is loaded. A hidden row moves the cursor one entry on in the
    // walk's direction.
    if (Status s = landOn(*entry, *count, &landed); !s.ok() || landed) {
      return s;
    }
    entry = forward ? ix.next() : ix.prev();
  }
  // Any failure other than running off the end of the index is passed up as it is.
  if (!entry.status().isNotFound()) {
    return entry.status();
  }
  if (forward) {
    toEof(*count);
    return Status::Ok();
  }
  return entry.status();
}

// Moves onto the record of one index entry, checked against the table and its record; `landed`
// is false (and nothing moves) when the row is hidden.
Status WorkArea::landOn(const IndexEntry& entry, uint32_t count, bool* landed) {
  *landed = false;
  NtxIndex& ix = index(order_);
  // An entry for record 0 or beyond the table's last record cannot be loaded, so it is reported as
  // the index disagreeing with its table.
  if (entry.recno == 0 || entry.recno > count) {
    return Status::Corruption(ix.path() + ": record " + std::to_string(entry.recno) +
                              " not in table " + alias_ + " (index does not match its table)");
  }
  for (uint32_t ahead : ix.recnosAhead()) {
    table_->prefetchRecord(ahead);
  }
  auto rec = table_->record(entry.recno);
  if (!rec.ok()) {
    return rec.status();
  }
  // The key check runs before the hidden test, so a hidden row with a wrong key is still reported.
  if (Status s = checkEntryKey(entry, *rec); !s.ok()) {
    return s;
  }
  if (!hidden(*rec)) {
    loadBytes(entry.recno, *rec);
    indexSynced_ = true;
    *landed = true;
  }
  return Status::Ok();
}

// The entry's key is the key of its record. In a shared open another copy may be moving the
// record's entry: it takes the old entry out (moving the index's counter) before it writes the
// record, so a mismatch while the counter stands still is damage.
Status WorkArea::checkEntryKey(const IndexEntry& entry, const char* record) {
  // The result is kept for seek(), which trusts the entry's key when this is true instead of
  // recomputing it.
  landedOnEntryKey_ = indexKey(order_).keyEquals(record, entry.recno, entry.key, &keyScratch_);
  if (landedOnEntryKey_) {
    return Status::Ok();
  }
  NtxIndex& ix = index(order_);
  // An exclusive open is never excused, since no other copy can be moving entries.
  if (!exclusive() && ix.changeCounter() != ix.cursorCounter()) {
    return Status::Ok();
  }
  return Status::Corruption(ix.path() + ": key of record " + std::to_string(entry.recno) +
                            " differs from the record in table " + alias_ +
                            " (index does not match its table)");
}

Status WorkArea::goTop() {
  bof_ = false;
  found_ = false;
  auto count = table_->recordCount();
  if (!count.ok()) {
    return count.status();
  }
  if (order_ == 0) {
    auto r = visibleInRecordOrder(1, true, *count);
    if (!r.ok()) {
      return r.status();
    }
    if (*r != 0) {
      return load(*r);
    }
    toEof(*count);
  } else if (Status s = landOnEntry(index(order_).first(), true); !s.ok()) {
    return s;
  }
  bof_ = eof_;  // an empty table (or all rows hidden) is at both ends
  return Status::Ok();
}

Status WorkArea::goBottom() {
  bof_ = false;
  found_ = false;
  auto count = table_->recordCount();
  if (!count.ok()) {
    return count.status();
  }
  if (order_ == 0) {
    auto r = visibleInRecordOrder(*count, false, *count);
    if (!r.ok()) {
      return r.status();
    }
    if (*r != 0) {
      return load(*r);
    }
    toEof(*count);
    // No visible row means EOF and BOF together, as for an empty table.
    bof_ = true;
    return Status::Ok();
  }
  Status s = landOnEntry(index(order_).last(), false);
  // Walking back from the last entry ran off the front, so the index is empty or all its rows are
  // hidden.
  if (s.isNotFound()) {
    toEof(*count);
    bof_ = true;
    return Status::Ok();
  }
  return s;
}

Status WorkArea::goTo(uint32_t recno) {
  bof_ = false;
  found_ = false;
  // A jump by record number leaves the index cursor behind, so step() must re-seek it first.
  indexSynced_ = false;
  auto count = table_->recordCount();
  if (!count.ok()) {
    return count.status();
  }
  // Out of range is not an error: recno 0, or 11 in a 10-record table, lands on EOF at record 11.
  // An in-range record loads even when hiding would skip it.
  if (recno == 0 || recno > *count) {
    toEof(*count);
    return Status::Ok();
  }
  return load(recno);
}

// Puts the controlling index's cursor on the current record.
Status WorkArea::syncIndex() {
  if (indexSynced_) {
    return Status::Ok();
  }
  const OpenIndex& ix = indexes_[static_cast<size_t>(order_ - 1)];
  // The key is recomputed from the current bytes and sought together with the record number.
  std::string key = ix.key.key(record_.data(), recno_);
  auto entry = ix.index->seek(key, recno_);
  if (!entry.ok() && !entry.status().isNotFound()) {
    return entry.status();
  }
  // Landing on another record, or on another key, means this row has no entry of its own in the
  // index.
  if (!entry.ok() || entry->recno != recno_ || entry->key != key) {
    return Status::Corruption(ix.index->path() + ": no key for record " + std::to_string(recno_) +
                              " of table " + alias_ + " (index does not match its table)");
  }
  indexSynced_ = true;
  return Status::Ok();
}

Status WorkArea::step(bool forward) {
  // In index order the entry landed on is checked against the record count there.
  if (eof_ || order_ == 0) {
    auto count = table_->recordCount();
    if (!count.ok()) {
      return count.status();
    }
    if (eof_) {
      // Forward from EOF stays at EOF; backward from EOF goes to the last visible row.
      if (forward) {
        return Status::Ok();
      }
      Status s = goBottom();
      return s;
    }
    // From record 1, recno_ - 1 is 0, which visibleInRecordOrder treats as none, so BOF is set
    // without moving.
    auto r = visibleInRecordOrder(forward ? recno_ + 1 : recno_ - 1, forward, *count);
    if (!r.ok()) {
      return r.status();
    }
    if (*r != 0) {
      return load(*r);
    }
    if (forward) {
      toEof(*count);
    } else {
      bof_ = true;
    }
    return Status::Ok();
  }
  // Re-places the cursor after anything that left it unsynced, such as goTo, replace, append or
  // EOF.
  if (Status s = syncIndex(); !s.ok()) {
    return s;
  }
  NtxIndex& ix = index(order_);
  if (forward) {
    // When nextInLeaf gives an entry it is used directly; otherwise the general path below calls
    // next().
    if (const IndexEntry* e = ix.nextInLeaf()) {
      auto count = table_->recordCount();
      if (!count.ok()) {
        return count.status();
      }
      bool landed = false;
      if (Status s = landOn(*e, *count, &landed); !s.ok() || landed) {
        return s;
      }
      return landOnEntry(ix.next(), true);  // a hidden row: on to the next one shown
    }
  }
  uint32_t from = recno_;
  Status s = landOnEntry(forward ? ix.next() : ix.prev(), forward);
  if (s.isNotFound()) {
    // Before the first visible row: BOF, staying on the row we were on.
    bof_ = true;
    indexSynced_ = false;
    return load(from);
  }
  return s;
}

Status WorkArea::skip(int64_t n) {
  if (faultsArmed()) [[unlikely]] {
    if (Status f = injectedFault(table_->path(), FaultOp::kSkip); !f.ok()) {
      return f;
    }
  }
  bof_ = false;
  found_ = false;
  if (n == 0) {
    // Re-reads the current record (what other copies wrote becomes visible).
    return eof_ ? Status::Ok() : load(recno_);
  }
  bool forward = n > 0;
  // Steps one at a time and stops early at EOF going forward or BOF going back. For example,
  // skip(5) with two rows after the current one ends at EOF after three steps.
  for (int64_t i = 0; i < (forward ? n : -n); ++i) {
    if (Status s = step(forward); !s.ok()) {
      return s;
    }
    if ((forward && eof_) || (!forward && bof_)) {
      break;
    }
  }
  return Status::Ok();
}

Status WorkArea::seek(std::string_view key, bool soft) {
  if (faultsArmed()) [[unlikely]] {
    if (Status f = injectedFault(table_->path(), FaultOp::kSeek); !f.ok()) {
      return f;
    }
  }
  bof_ = false;
  found_ = false;
  if (order_ == 0) {
    return Status::InvalidArgument(alias_ + ": seek needs an index order");
  }
  auto count = table_->recordCount();
  if (!count.ok()) {
    return count.status();
  }
  NtxIndex& ix = index(order_);
  // A key longer than the index's key size is cut to that size before the search.
  if (key.size() > static_cast<size_t>(ix.keySize())) {
    key = key.substr(0, static_cast<size_t>(ix.keySize()));
  }
  // Landing past every entry ends at EOF with found_ still false.
  if (Status s = landOnEntry(ix.seek(key), true); !s.ok()) {
    return s;
  }
  if (eof_) {
    return Status::Ok();
  }
  // The key landed on: the entry's, when the record was found to have it.
  if (landedOnEntryKey_) {
    // Only the first key.size() bytes are compared, which makes this a prefix match: "AB" matches
    // a stored "ABX".
    found_ = ix.current().key.compare(0, key.size(), key) == 0;
  } else {
    const OpenIndex& open = indexes_[static_cast<size_t>(order_ - 1)];
    std::string landed = open.key.key(record_.data(), recno_);
    // Here another copy was moving the row's entry, so the key is recomputed from the record just
    // loaded.
    found_ = landed.compare(0, key.size(), key) == 0;
  }
  // A soft seek stays on the greater row it landed on; a hard seek moves to EOF.
  if (!found_ && !soft) {
    toEof(*count);
  }
  return Status::Ok();
}

Status WorkArea::seekValue(const Value& key, bool soft) {
  // Checked here because indexKey(order_) reads indexes_[order_ - 1].
  if (order_ == 0) {
    return Status::InvalidArgument(alias_ + ": seek needs an index order");
  }
  return seek(indexKey(order_).keyFromValue(key), soft);
}

// ---- Fields ----------------------------------------------------------------------------------

Value WorkArea::fieldAt(int index) const {
  // At EOF record_ is all blanks, so each field decodes as its blank value.
  return decodeField(schema().field(index), record_.data());
}

std::string_view WorkArea::fieldBytes(int index) const {
  return xbase::fieldBytes(schema().field(index), record_.data());
}

Result<std::string> WorkArea::memo(int index) {
  return table_->readMemo(record_.data(), schema().field(index));
}

Result<Value> WorkArea::field(std::string_view name) {
  int i = fieldIndex(name);
  if (i < 0) {
    return Status::NotFound(alias_ + ": no field " + std::string(name));
  }
  // Memo fields are read from the memo file; the other fields decode from the record bytes.
  if (schema().field(i).type == FieldType::kMemo) {
    auto text = memo(i);
    if (!text.ok()) {
      return text.status();
    }
    return Value(std::move(text.value()));
  }
  return fieldAt(i);
}

// ---- Changes ---------------------------------------------------------------------------------

// Writes the current record's new bytes and moves each index entry whose key changed.
Status WorkArea::writeRecordAndKeys(const std::string& updated) {
  // Entries whose key changes leave their index before the record changes and come back after,
  // so a reader never finds an entry whose key differs from its record (see checkEntryKey).
  std::vector<size_t> moved;
  // Each index's key is compared before and after the edit, and only indexes whose key changes are
  // touched. NotFound on removal is let through, so a missing old entry does not block the write.
  for (size_t i = 0; i < indexes_.size(); ++i) {
    std::string oldKey = indexes_[i].key.key(record_.data(), recno_);
    if (indexes_[i].key.key(updated.data(), recno_) == oldKey) {
      continue;
    }
    moved.push_back(i);
    Status s = indexes_[i].index->remove(oldKey, recno_);
    if (!s.ok() && !s.isNotFound()) {
      return s;
    }
  }
  if (Status s = table_->writeRecord(recno_, updated.data()); !s.ok()) {
    return s;
  }
  // record_ takes the new bytes only once the write succeeded, so the new keys come from what the
  // file now holds.
  record_ = updated;
  for (size_t i : moved) {
    std::string newKey = indexes_[i].key.key(record_.data(), recno_);
    if (Status s = indexes_[i].index->insert(newKey, recno_); !s.ok()) {
      return s;
    }
  }
  indexSynced_ = false;
  return Status::Ok();
}

Status WorkArea::append() {
  return append(FieldValues{});
}

Status WorkArea::replace(std::string_view name, const Value& value) {
  int i = fieldIndex(name);
  if (i < 0) {
    return Status::NotFound(alias_ + ": no field " + std::string(name));
  }
  return replace(i, value);
}

Status WorkArea::replace(int index, const Value& value) {
  return changeCurrent([&](std::string& updated) { return encodeInto(updated, index, value); });
}

// Puts each of `fields` (by name or by position) into `record`; an unknown field is NotFound.
template <typename Fields>
Status WorkArea::encodeAll(std::string& record, Fields fields) {
  for (const auto& [field, value] : fields) {
    int i = -1;
    // The element type picks the lookup at compile time: an int is a position checked against the
    // schema, and anything else is a name. A failure stops at that field, and the caller then
    // writes nothing.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, int>) {
      if (field < 0 || field >= schema().fieldCount()) {
        return Status::NotFound(alias_ + ": no field at position " + std::to_string(field));
      }
      i = field;
    } else {
      i = fieldIndex(field);
      if (i < 0) {
        return Status::NotFound(alias_ + ": no field " + std::string(field));
      }
    }
    if (Status s = encodeInto(record, i, value); !s.ok()) {
      return s;
    }
  }
  return Status::Ok();
}

Status WorkArea::replace(FieldValues fields) {
  return changeCurrent([&](std::string& updated) { return encodeAll(updated, fields); });
}

Status WorkArea::replaceAt(FieldValuesAt fields) {
  return changeCurrent([&](std::string& updated) { return encodeAll(updated, fields); });
}

Status WorkArea::changeCurrent(const std::function<Status(std::string&)>& edit) {
  if (faultsArmed()) [[unlikely]] {
    if (Status f = injectedFault(table_->path(), FaultOp::kReplace); !f.ok()) {
      return f;
    }
  }
  if (eof_) {
    return Status::InvalidArgument(alias_ + ": no current record to change (end of file)");
  }
  // Start from the record as it is now on disk: another copy may have changed other fields.
  if (Status s = load(recno_); !s.ok()) {
    return s;
  }
  // Reuses changed_ so its capacity carries over from call to call. writeRecordAndKeys copies it
  // into record_ after the write.
  std::string& updated = changed_;
  updated.assign(record_);
  // A refused edit returns before the table file is written, though a memo text encoded earlier
  // may already be appended.
  if (Status s = edit(updated); !s.ok()) {
    return s;
  }
  return writeRecordAndKeys(updated);
}

Status WorkArea::append(FieldValues fields) {
  return appendFields(fields);
}

Status WorkArea::appendAt(FieldValuesAt fields) {
  return appendFields(fields);
}

template <typename Fields>
Status WorkArea::appendFields(Fields fields) {
  if (faultsArmed()) [[unlikely]] {
    if (Status f = injectedFault(table_->path(), FaultOp::kAppend); !f.ok()) {
      return f;
    }
  }
  // Built in the scratch record, so that a run of appends allocates nothing.
  std::string& record = changed_;
  // Starts all blank, so fields not given stay blank.
  record.assign(static_cast<size_t>(schema().recordLength()), ' ');
  if (Status s = encodeAll(record, fields); !s.ok()) {
    return s;
  }
  auto recno = table_->appendRecord(record.data());
  if (!recno.ok()) {
    return recno.status();
  }
  // The position moves to the new row only after the table accepted it.
  record_.assign(record);
  recno_ = *recno;
  eof_ = false;
  bof_ = false;
  found_ = false;
  // Every open index gets the row's final key once; a failure stops at that index.
  for (OpenIndex& ix : indexes_) {
    if (Status s = ix.index->insert(ix.key.key(record_.data(), recno_), recno_); !s.ok()) {
      return s;
    }
  }
  indexSynced_ = false;
  return Status::Ok();
}

Status WorkArea::encodeInto(std::string& record, int index, const Value& value) {
  const FieldDescriptor& f = schema().field(index);
  if (f.type == FieldType::kMemo) {
    if (!value.isText()) {
      return Status::InvalidArgument(alias_ + ": memo field " + f.name + " takes text");
    }
    MemoFile* memo = table_->memo();
    if (memo == nullptr) {
      return Status::Corruption(table_->path() + ": memo field without a memo file");
    }
    auto block = memo->append(value.text());
    if (!block.ok()) {
      return block.status();
    }
    // Each memo write appends a new block. Block 0 leaves the 10-byte reference blank; any other
    // block number is written by str() with width 10 and no decimals.
    std::string text = *block == 0 ? std::string(10, ' ') : str(*block, 10, 0);
    record.replace(static_cast<size_t>(f.offset), 10, text);
  } else if (Status s = encodeField(f, value, record.data()); !s.ok()) {
    // Encoding errors come back as InvalidArgument, prefixed with the alias.
    return Status::InvalidArgument(alias_ + ": " + s.message());
  }
  return Status::Ok();
}

Status WorkArea::deleteRecord() {
  if (faultsArmed()) [[unlikely]] {
    if (Status f = injectedFault(table_->path(), FaultOp::kDelete); !f.ok()) {
      return f;
    }
  }
  if (eof_) {
    return Status::InvalidArgument(alias_ + ": no current record to delete (end of file)");
  }
  if (Status s = table_->setDeleted(recno_, true); !s.ok()) {
    return s;
  }
  // The cached bytes are marked too, so deleted() reflects the change without a reload. The row
  // stays current even while hiding is on.
  record_[0] = kRecordDeleted;
  return Status::Ok();
}

Status WorkArea::recall() {
  if (eof_) {
    return Status::InvalidArgument(alias_ + ": no current record to recall (end of file)");
  }
  if (Status s = table_->setDeleted(recno_, false); !s.ok()) {
    return s;
  }
  // Clears the mark in the cached bytes as well, matching the file.
  record_[0] = kRecordLive;
  return Status::Ok();
}

Status WorkArea::pack(const BuildProgress& progress) {
  // The table is packed first, then every open index is rebuilt from the packed rows.
  if (Status s = table_->pack(); !s.ok()) {
    return s;
  }
  return reindex(progress);
}

Status WorkArea::zap() {
  if (faultsArmed()) [[unlikely]] {
    if (Status f = injectedFault(table_->path(), FaultOp::kZap); !f.ok()) {
      return f;
    }
  }
  if (Status s = table_->zap(); !s.ok()) {
    return s;
  }
  // Each index is emptied after the table. goTop then finds no rows and sets EOF and BOF together.
  for (OpenIndex& ix : indexes_) {
    if (Status s = ix.index->clear(); !s.ok()) {
      return s;
    }
  }
  return goTop();
}

}  // namespace xbase
