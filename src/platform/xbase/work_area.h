#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/status.h"
#include "platform/xbase/value.h"

namespace xbase {

// Whether rows marked deleted are hidden from every walk and seek, for the whole run.
void setDeletedHidden(bool hidden);
bool deletedHidden();

// One open table with its open indexes and a current record, walked in the order of the
// controlling index (or in record order when the order is 0).
//
// Positioning follows the xBase rules: past the last row the work area is at EOF, on record
// RECCOUNT() + 1, whose fields read blank; stepping back before the first row sets BOF and stays
// on the first row; an empty table is at EOF and BOF at once. Appends and replaces keep every
// open index of the work area current. A failed operation leaves the position as it was and
// reports why.
class WorkArea {
 public:
  ~WorkArea();
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

  // Opens the table `name` (".DBF" added when there is no extension, any case), under `alias`,
  // or the file name without folder and extension when `alias` is empty. Positioned on the
  // first record.
  static Result<std::unique_ptr<WorkArea>> open(const std::string& name, ShareMode mode,
                                                bool readOnly = false, std::string alias = {});

  const std::string& alias() const { return alias_; }
  DbfFile& table() { return *table_; }
  const Schema& schema() const { return table_->schema(); }
  bool exclusive() const { return table_->exclusive(); }

  // ---- Indexes
  // Opens an index file (".NTX" added when there is no extension, any case) and adds it to the
  // list; the first index added becomes the controlling order. Corruption when its key
  // expression does not fit this table.
  Status addIndex(const std::string& name);
  // Builds an index file over all records and adds it as the controlling order. `functions`
  // extends the expression language for the build (the stored text is `storedExpression` when
  // given). Needs an exclusive open or a file lock, so that no row changes during the build.
  Status createIndex(const std::string& name, std::string_view expression, bool unique = false,
                     const BuildProgress& progress = {},
                     const KeyFunctionTable* functions = nullptr,
                     std::string_view storedExpression = {});
  void clearIndexes();
  // 0 = record order, 1..indexCount(). Leaves the current record where it is.
  Status setOrder(int order);
  // By index file name without folder or extension ("STMAST1"), any case.
  Status setOrder(std::string_view indexName);
  int order() const { return order_; }
  int indexCount() const { return static_cast<int>(indexes_.size()); }
  NtxIndex& index(int order) { return *indexes_[static_cast<size_t>(order - 1)].index; }
  const KeyExpression& indexKey(int order) const {
    return indexes_[static_cast<size_t>(order - 1)].key;
  }
  std::string indexName(int order) const { return indexes_[static_cast<size_t>(order - 1)].name; }
  // Rebuilds every open index from the table (exclusive open or file lock needed).
  Status reindex(const BuildProgress& progress = {});

  // ---- Position
  Status goTop();
  Status goBottom();
  Status goTo(uint32_t recno);
  Status skip(int64_t n = 1);
  // Seeks `key` in the controlling order: the first (visible) row whose key begins with `key`.
  // Not found: EOF, or with `soft` the first row with a greater key (EOF when there is none).
  // found() tells which. Blanks in `key` count: "TO " finds "TO" but not "TODAY".
  Status seek(std::string_view key, bool soft = false);
  // The same with a value: a number as str() of the key's width, a date as dtos().
  Status seekValue(const Value& key, bool soft = false);

  uint32_t recno() const { return recno_; }
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool found() const { return found_; }
  // RECCOUNT(): records in the table, deleted ones included.
  Result<uint32_t> recCount() { return table_->recordCount(); }
  bool deleted() const { return !eof_ && record_[0] == kRecordDeleted; }

  // ---- Fields of the current record (blank at EOF)
  int fieldIndex(std::string_view name) const { return schema().find(name); }
  // The value of a field; a memo field gives the memo text. An unknown name is NotFound.
  Result<Value> field(std::string_view name);
  Value fieldAt(int index) const;
  std::string_view fieldBytes(int index) const;
  const std::string& recordBytes() const { return record_; }
  Result<std::string> memo(int index);

  // ---- Changes
  // Appends a blank record, which becomes the current one.
  Status append();
  // Replaces one field of the current record (a memo field takes text). Refused at EOF.
  Status replace(std::string_view name, const Value& value);
  Status replace(int index, const Value& value);
  // Fields by name and their values.
  using FieldValues = std::initializer_list<std::pair<std::string_view, Value>>;
  // Replaces several fields of the current record at once: the record is written once and each
  // index entry moves at most once. Nothing is written when a value is refused.
  Status replace(FieldValues fields);
  // Appends a record holding `fields` (the others blank), which becomes the current one: the
  // record enters each index once, with its final key.
  Status append(FieldValues fields);
  // The same by field position (fieldIndex()), for loops that resolve the names once: a
  // position outside the schema is refused like an unknown name.
  using FieldValuesAt = std::initializer_list<std::pair<int, Value>>;
  Status replaceAt(FieldValuesAt fields);
  Status appendAt(FieldValuesAt fields);
  Status deleteRecord();
  Status recall();
  // Writes the table's buffered rows and header, then ends the batch of every open index: an
  // index never holds, outside a batch, an entry for a row that is not in the table file.
  Status commit();
  // commit(), then makes the table, its memo and its open indexes durable (fsync), and the
  // entries of the table's folder (files made or renamed there): what was written survives a
  // power cut once this returns OK. Called before the program tells that work is done; an error
  // here is a failed write. Nothing to do for a read-only open.
  Status sync();
  // Exclusive only: pack removes deleted rows and rebuilds the open indexes; zap empties the
  // table, its memo file and its open indexes. Both leave the work area on the first row.
  Status pack(const BuildProgress& progress = {});
  Status zap();

  // ---- Locks
  Status lockRecord() { return table_->lockRecord(recno_); }
  Status lockRecord(uint32_t recno) { return table_->lockRecord(recno); }
  void unlockRecord(uint32_t recno) { table_->unlockRecord(recno); }
  Status lockFile() { return table_->lockFile(); }
  void unlockFile() { table_->unlockFile(); }
  void unlockAll() { table_->unlockAll(); }

 private:
  struct OpenIndex {
    std::string name;  // file name without folder and extension, upper case
    std::unique_ptr<NtxIndex> index;
    KeyExpression key;
  };

  WorkArea() = default;
  Status load(uint32_t recno);
  void loadBytes(uint32_t recno, const char* record);
  Result<uint32_t> visibleInRecordOrder(uint32_t from, bool forward, uint32_t count);
  void toEof(uint32_t count);
  bool hidden(const char* record) const;
  Status landOnEntry(Result<IndexEntry> entry, bool forward);
  Status landOn(const IndexEntry& entry, uint32_t count, bool* landed);
  Status checkEntryKey(const IndexEntry& entry, const char* record);
  void commitBeforeIndexesClose();
  // The work of commit(), also when indexes close.
  Status flushAll();
  Status step(bool forward);
  Status syncIndex();
  template <typename Fields>
  Status encodeAll(std::string& record, Fields fields);
  template <typename Fields>
  Status appendFields(Fields fields);
  Status writeRecordAndKeys(const std::string& updated);
  // Edits a copy of the current record as it is on disk and writes it, keys and all.
  Status changeCurrent(const std::function<Status(std::string&)>& edit);
  // Puts `value` into field `index` of `record` (a memo text goes to the memo file first).
  Status encodeInto(std::string& record, int index, const Value& value);
  Result<std::string> indexPath(const std::string& name) const;

  std::string alias_;
  std::string folder_;  // of the table file, for index names without a folder
  std::unique_ptr<DbfFile> table_;
  std::vector<OpenIndex> indexes_;
  int order_ = 0;

  std::string record_;   // current record's bytes; blank at EOF
  std::string changed_;  // a record being changed or appended, kept for its capacity
  uint32_t recno_ = 1;
  bool eof_ = true;
  bool bof_ = true;
  bool found_ = false;
  bool indexSynced_ = false;  // the controlling index's cursor sits on the current record
  std::string keyScratch_;
  // The record landed on last has the key of its index entry (not one another copy is moving).
  bool landedOnEntryKey_ = false;
};

}  // namespace xbase
