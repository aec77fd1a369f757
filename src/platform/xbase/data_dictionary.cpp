/*
 * Holds the declarations of tables (fields and indexes), checked and keyed by their upper-cased
 * file name, and brings the tables and NTX index files of a data folder into line with them. addTo
 * checks names, aliases, field layout and index keys against everything already held; addAll
 * applies a batch to a copy, so a failing batch changes nothing. upgradeEntry compares a table's
 * header with its declaration: a missing table is created, a changed one is written under a
 * temporary name with its records carried over field by field and renamed over the old one, and an
 * unchanged one has only its out-of-date indexes rebuilt. reindex and reindexAll rebuild indexes
 * whatever their state.
 */
#include "platform/xbase/data_dictionary.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/xbase/blanks.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/os_file.h"
#include "platform/xbase/record_codec.h"

namespace xbase {
namespace fs = std::filesystem;
namespace {

// Table and index names are DOS file names without extension, as every copy of the program that
// shares a data folder expects them.
constexpr size_t kMaxFileNameLength = 8;
// An alias may be longer than a file name, since it names no file.
constexpr size_t kMaxAliasLength = 10;
// A table being written takes the table's name followed by this mark, which no declared name can
// hold, so that neither it nor its memo file ever meets the files of another table.
constexpr char kTempMark = '$';

// ASCII only, independent of the locale; this is what keeps kTempMark out of every declared name.
bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool validName(std::string_view name, size_t maxLength) {
  return !name.empty() && name.size() <= maxLength &&
         std::all_of(name.begin(), name.end(), isNameChar);
}

bool allBlank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// An empty folder leaves the name relative to the working directory. A separator is added only
// when the folder does not already end in '/' or '\'.
std::string joinPath(const std::string& folder, std::string_view name) {
  if (folder.empty()) {
    return std::string(name);
  }
  char last = folder.back();
  return (last == '/' || last == '\\') ? folder + std::string(name)
                                       : folder + "/" + std::string(name);
}

std::string tablePath(const std::string& folder, const TableDecl& table) {
  return resolveFileName(joinPath(folder, table.fileName), ".DBF");
}

std::string indexPath(const std::string& folder, const IndexDecl& index) {
  return resolveFileName(joinPath(folder, index.name), ".NTX");
}

// The error_code overload turns an unreadable path into "absent" instead of an exception.
bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Failures are ignored; this is used only to clean up temporary or leftover files.
void removeFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

Status renameFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    return Status::IoError(to + ": cannot replace it with " + from + ": " + ec.message());
  }
  return Status::Ok();
}

// Called on the temporary files before they are renamed, so that their contents are on disk before
// they replace the old ones.
Status syncFile(const std::string& path) {
  auto file = OsFile::open(path, /*writable=*/false);
  if (!file.ok()) {
    return file.status();
  }
  return file->sync();
}

// The fields of a table file, read from its header without opening the table, so that a table
// another copy holds can still be compared with its declaration.
Result<Schema> readStructure(const std::string& path) {
  auto file = OsFile::open(path, /*writable=*/false);
  if (!file.ok()) {
    return file.status();
  }
  auto size = file->size();
  if (!size.ok()) {
    return size.status();
  }
  // The fixed part is read first, because the full header length is recorded in it as a 16-bit
  // value at offset 8.
  char head[kDbfHeaderSize];
  if (*size < sizeof head) {
    return Status::Corruption(path + ": file shorter than a table header");
  }
  if (Status s = file->readAt(0, sizeof head, head); !s.ok()) {
    return s;
  }
  // A recorded length smaller than the fixed part (for example 0) still reads kDbfHeaderSize
  // bytes, so decodeDbfHeader always gets at least the fixed part.
  size_t length = std::max<size_t>(decodeU16(head + 8), sizeof head);
  if (length > *size) {
    return Status::Corruption(path + ": header longer than the file");
  }
  std::string bytes(length, '\0');
  if (Status s = file->readAt(0, length, bytes.data()); !s.ok()) {
    return s;
  }
  auto header = decodeDbfHeader(bytes, path);
  if (!header.ok()) {
    return header.status();
  }
  return std::move(header.value().schema);
}

// Fields are compared by position, with names compared case-insensitively. Reordering a field or
// changing its type, width or decimals counts as a change, and the table is rewritten.
bool sameStructure(const Schema& a, const Schema& b) {
  if (a.fieldCount() != b.fieldCount()) {
    return false;
  }
  for (int i = 0; i < a.fieldCount(); ++i) {
    const FieldDescriptor& x = a.field(i);
    const FieldDescriptor& y = b.field(i);
    if (!equalsIgnoreCase(x.name, y.name) || x.type != y.type || x.width != y.width ||
        x.decimals != y.decimals) {
      return false;
    }
  }
  return true;
}

// Binds the caller's callback to an item number, item count and name. `fn` points to the caller's
// function, which must outlive every report. report does nothing when there is no callback or it
// is empty.
struct ProgressContext {
  const DictionaryProgressFn* fn = nullptr;
  int item = 0;
  int count = 0;
  std::string_view name;

  void report(uint32_t done, uint32_t total) const {
    if (fn != nullptr && *fn) {
      (*fn)(DictionaryProgress{item, count, name, done, total});
    }
  }
};

// Writes the value of field `from` of `oldRecord` into field `to` of `out`, whose field is blank
// beforehand. False when a non-blank value does not survive whole.
bool convertField(const FieldDescriptor& from, const char* oldRecord, const FieldDescriptor& to,
                  char* out) {
  // A blank source value always survives, since the target field is already blank.
  std::string_view bytes = fieldBytes(from, oldRecord);
  if (allBlank(bytes)) {
    return true;
  }
  // A change of type keeps no value: any non-blank value is counted as lost.
  if (from.type != to.type) {
    return false;
  }
  char* dest = out + to.offset;
  switch (to.type) {
    case FieldType::kCharacter: {
      // `kept` is what cutBig5 leaves within the new width. The value is whole only when the rest
      // was blanks; for example, "ABC  " into a width of 3 keeps "ABC" and returns true.
      std::string_view kept = cutBig5(bytes, static_cast<size_t>(to.width));
      std::memcpy(dest, kept.data(), kept.size());
      return allBlank(bytes.substr(kept.size()));
    }
    case FieldType::kNumeric:
      // With the same layout, the stored digits are copied as they stand, without decoding.
      if (from.width == to.width && from.decimals == to.decimals) {
        std::memcpy(dest, bytes.data(), bytes.size());
        return true;
      }
      // Refused when the number does not fit; the field then stays blank.
      return encodeField(to, decodeField(from, oldRecord), out).ok();
    case FieldType::kDate:
    case FieldType::kLogical:
    case FieldType::kMemo:
      // Fixed widths; a memo keeps its block number, since the memo file is copied whole.
      std::memcpy(dest, bytes.data(), std::min(bytes.size(), static_cast<size_t>(to.width)));
      return true;
  }
  // Reached only for a type the switch does not list; such a value counts as lost.
  return false;
}

// Appends every record of `from` to `to`, field by field by name, keeping the deleted flags.
Status copyRecords(DbfFile& from, DbfFile& to, const ProgressContext& progress,
                   UpgradeOutcome* outcome) {
  const Schema& oldSchema = from.schema();
  const Schema& newSchema = to.schema();
  // Maps each new field to the old field of the same name. A negative entry means the old table
  // has no such field, so the new field stays blank and is not counted as a lost value.
  std::vector<int> source(static_cast<size_t>(newSchema.fieldCount()));
  for (int i = 0; i < newSchema.fieldCount(); ++i) {
    source[static_cast<size_t>(i)] = oldSchema.find(newSchema.field(i).name);
  }
  auto count = from.recordCount();
  if (!count.ok()) {
    return count.status();
  }
  progress.report(0, *count);
  // One buffer is reused for every record and refilled with blanks before each one.
  std::string out(static_cast<size_t>(newSchema.recordLength()), ' ');
  for (uint32_t r = 1; r <= *count; ++r) {
    auto record = from.record(r);
    if (!record.ok()) {
      return record.status();
    }
    std::fill(out.begin(), out.end(), ' ');
    // The first byte of a record is the deleted flag, copied so that deleted records stay deleted.
    out[0] = (*record)[0];  // deleted flag
    for (int i = 0; i < newSchema.fieldCount(); ++i) {
      int s = source[static_cast<size_t>(i)];
      if (s >= 0 && !convertField(oldSchema.field(s), *record, newSchema.field(i), out.data())) {
        ++outcome->valuesNotKept;
      }
    }
    if (auto appended = to.appendRecord(out.data()); !appended.ok()) {
      return appended.status();
    }
    progress.report(r, *count);
  }
  // `records` counts every record copied, deleted ones included.
  outcome->records = *count;
  return to.flush();
}

Status buildIndex(const std::string& folder, DbfFile& table, const IndexDecl& index,
                  const BuildProgress& progress) {
  // The key is parsed against the table's own schema, and a parse error is reported under the
  // index's name.
  auto key = KeyExpression::parse(index.key, table.schema());
  if (!key.ok()) {
    return Status::InvalidArgument(index.name + ": " + key.status().message());
  }
  return NtxIndex::build(indexPath(folder, index), table, *key, index.unique, progress);
}

// True when the index file opens and was built with the declared key and unique flag.
bool indexUpToDate(const std::string& folder, const IndexDecl& index, const Schema& schema) {
  // Opened shared and read-only, so the check needs no exclusive hold. An index that does not open
  // counts as out of date and is rebuilt.
  auto file = NtxIndex::open(indexPath(folder, index), ShareMode::kShared, /*readOnly=*/true);
  if (!file.ok()) {
    return false;
  }
  auto key = KeyExpression::parse(index.key, schema);
  // The expressions are compared trimmed and case-insensitively, so differences in blanks or case
  // alone do not cause a rebuild.
  return key.ok() && (*file)->keySize() == key->keySize() && (*file)->unique() == index.unique &&
         equalsIgnoreCase(xbase::allTrim((*file)->expressionText()), xbase::allTrim(index.key));
}

// Writes the declared table under a temporary name, with the records of the existing table when
// `keepRecords`, renames it over the existing one and builds every index. The existing table is
// held exclusively from the start until the new files are in place.
Result<UpgradeOutcome> writeTable(const std::string& folder, const TableDecl& decl,
                                  const Schema& schema, bool keepRecords,
                                  const ProgressContext& progress) {
  UpgradeOutcome outcome;
  const std::string dbfPath = tablePath(folder, decl);
  const std::string memoPath = memoFileFor(dbfPath);
  const bool exists = fileExists(dbfPath);
  outcome.action = exists ? UpgradeAction::kRewritten : UpgradeAction::kCreated;

  std::unique_ptr<DbfFile> old;
  OsFile guard;
  // The old table is opened as a table only when its records are to be copied. Otherwise only the
  // table's sharing lock byte is taken.
  if (exists && keepRecords) {
    auto opened = DbfFile::open(dbfPath, ShareMode::kExclusive);
    if (!opened.ok()) {
      return opened.status();
    }
    old = std::move(opened.value());
  } else if (exists) {
    // The table's own sharing lock, taken without reading the table, which may be damaged.
    auto file = OsFile::open(dbfPath, /*writable=*/true);
    if (!file.ok()) {
      return file.status();
    }
    guard = std::move(file.value());
    // tryLock does not wait: a lock held by another copy of the program gives Locked at once.
    if (Status s = guard.tryLock(DbfFile::kOpenLockByte, 1, LockMode::kExclusive); !s.ok()) {
      return s.isLocked() ? Status::Locked(dbfPath + ": in use by another user") : s;
    }
  }

  // For example, "stock" becomes "STOCK$.DBF" in the same folder; its memo file name follows from
  // it.
  const std::string tempDbf = joinPath(folder, toUpperAscii(decl.fileName) + kTempMark + ".DBF");
  const std::string tempMemo = memoFileFor(tempDbf);
  Status s = DbfFile::create(tempDbf, schema);
  // Memo texts keep their block numbers: the new memo file starts as a copy of the old one.
  if (s.ok() && old && schema.hasMemo() && old->schema().hasMemo()) {
    std::error_code ec;
    fs::copy_file(memoPath, tempMemo, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      s = Status::IoError(tempMemo + ": cannot copy " + memoPath + ": " + ec.message());
    }
  }
  std::unique_ptr<DbfFile> fresh;
  if (s.ok()) {
    auto opened = DbfFile::open(tempDbf, ShareMode::kExclusive);
    if (opened.ok()) {
      fresh = std::move(opened.value());
    } else {
      s = opened.status();
    }
  }
  // Without `old` (a new table, or create()), the new table stays empty.
  if (s.ok() && old) {
    s = copyRecords(*old, *fresh, progress, &outcome);
  }
  if (s.ok()) {
    s = fresh->flush();
  }
  // Both files are synced before either rename, so a rename never puts a file on disk before its
  // contents are.
  if (s.ok()) {
    s = syncFile(tempDbf);
  }
  if (s.ok() && schema.hasMemo()) {
    s = syncFile(tempMemo);
  }
  // The memo file goes first: it holds every memo of the old table at the same blocks, so the old
  // table file still reads right with it should the second rename not happen.
  if (s.ok() && schema.hasMemo()) {
    s = renameFile(tempMemo, memoPath);
  }
  if (s.ok()) {
    s = renameFile(tempDbf, dbfPath);
  }
  // `fresh` is closed before its files are removed. A memo file already renamed stays in place, as
  // the comment above explains.
  if (!s.ok()) {
    fresh.reset();
    removeFile(tempDbf);
    removeFile(tempMemo);
    return s;
  }
  // Runs only after both renames succeeded.
  if (!schema.hasMemo()) {
    removeFile(memoPath);  // the memo file of a table that no longer has memo fields
  }
  // The old table's handle and lock are released only now, after the new files are in place.
  old.reset();
  guard = OsFile();

  // `fresh` now holds the renamed table exclusively.
  for (const IndexDecl& index : decl.indexes) {
    // The first index that fails to build ends the upgrade with its status; the rewritten table
    // stays in place, and the indexes built before it stay too.
    if (Status b = buildIndex(folder, *fresh, index, {}); !b.ok()) {
      return b;
    }
    ++outcome.indexesBuilt;
  }
  return outcome;
}

}  // namespace

// One dictionary per process, made on first use.
DataDictionary& DataDictionary::global() {
  static DataDictionary dictionary;
  return dictionary;
}

// Takes `t` by value so that it can be normalised (alias, decimals, fields) before it is stored. A
// table is stored only when every check passes.
Status DataDictionary::addTo(Tables& tables, TableDecl t) {
  auto refuse = [&t](const std::string& why) {
    return Status::InvalidArgument("table '" + t.fileName + "': " + why);
  };
  if (!validName(t.fileName, kMaxFileNameLength)) {
    return refuse("a file name is 1 to 8 letters, digits or '_'");
  }
  // Without an alias, the table is known by its file name.
  if (t.alias.empty()) {
    t.alias = t.fileName;
  }
  if (!validName(t.alias, kMaxAliasLength)) {
    return refuse("alias '" + t.alias + "': an alias is 1 to 10 letters, digits or '_'");
  }
  // A character field stores no decimals (the byte carries the high byte of a wide width).
  for (FieldDescriptor& f : t.fields) {
    if (f.type == FieldType::kCharacter) {
      f.decimals = 0;
    }
  }
  auto schema = Schema::make(t.fields);
  if (!schema.ok()) {
    return refuse(schema.status().message());
  }
  // The declaration keeps the field list as Schema::make settled it, so decl and schema describe
  // the same fields.
  t.fields = schema->fields();

  // File names are compared upper-cased through the map key, and aliases case-insensitively.
  std::string name = toUpperAscii(t.fileName);
  for (const auto& [otherName, other] : tables) {
    if (otherName == name) {
      return refuse("declared twice");
    }
    if (equalsIgnoreCase(other.decl.alias, t.alias)) {
      return refuse("alias '" + t.alias + "' is already the alias of " + other.decl.fileName);
    }
  }
  // Index names must be unique across all tables, because each one names an index file in the
  // shared folder.
  for (size_t i = 0; i < t.indexes.size(); ++i) {
    const IndexDecl& index = t.indexes[i];
    if (!validName(index.name, kMaxFileNameLength)) {
      return refuse("index '" + index.name + "': a file name is 1 to 8 letters, digits or '_'");
    }
    for (size_t j = 0; j < i; ++j) {
      if (equalsIgnoreCase(t.indexes[j].name, index.name)) {
        return refuse("index " + index.name + " declared twice");
      }
    }
    for (const auto& [otherName, other] : tables) {
      for (const IndexDecl& taken : other.decl.indexes) {
        if (equalsIgnoreCase(taken.name, index.name)) {
          return refuse("index " + index.name + " already belongs to " + other.decl.fileName);
        }
      }
    }
    auto key = KeyExpression::parse(index.key, *schema);
    if (!key.ok()) {
      return refuse("index " + index.name + ": " + key.status().message());
    }
    if (key->keySize() < 1 || key->keySize() > kNtxMaxKeySize) {
      return refuse("index " + index.name + ": key of " + std::to_string(key->keySize()) +
                    " bytes (1 to " + std::to_string(kNtxMaxKeySize) + " allowed)");
    }
    // An expression is refused once it reaches kNtxExpressionSize characters, so at most
    // kNtxExpressionSize - 1 characters are allowed.
    if (index.key.size() >= static_cast<size_t>(kNtxExpressionSize)) {
      return refuse("index " + index.name + ": key expression longer than " +
                    std::to_string(kNtxExpressionSize - 1) + " characters");
    }
  }
  tables.emplace(std::move(name), Entry{std::move(t), std::move(schema.value())});
  return Status::Ok();
}

Status DataDictionary::add(TableDecl table) {
  std::vector<TableDecl> one;
  one.push_back(std::move(table));
  return addAll(std::move(one));
}

// Each table is checked against `merged`, so the tables of one batch are checked against each
// other as well as against those already held. tables_ changes only when the whole batch passes.
Status DataDictionary::addAll(std::vector<TableDecl> tables) {
  Tables merged = tables_;
  for (TableDecl& t : tables) {
    if (Status s = addTo(merged, std::move(t)); !s.ok()) {
      return s;
    }
  }
  tables_ = std::move(merged);
  return Status::Ok();
}

// Tables already declared are skipped without comparing them. A name repeated within `tables`
// still fails as "declared twice".
Status DataDictionary::addMissing(std::vector<TableDecl> tables) {
  std::vector<TableDecl> missing;
  for (TableDecl& t : tables) {
    if (find(t.fileName) == nullptr) {
      missing.push_back(std::move(t));
    }
  }
  return addAll(std::move(missing));
}

// The name is matched case-insensitively through its upper-cased key.
bool DataDictionary::remove(std::string_view fileName) {
  return tables_.erase(toUpperAscii(fileName)) > 0;
}

const DataDictionary::Entry* DataDictionary::entry(std::string_view fileName) const {
  auto it = tables_.find(toUpperAscii(fileName));
  return it == tables_.end() ? nullptr : &it->second;
}

const TableDecl* DataDictionary::find(std::string_view fileName) const {
  const Entry* e = entry(fileName);
  return e == nullptr ? nullptr : &e->decl;
}

// The pointers point into tables_, which a successful addAll replaces as a whole, so they must not
// be kept past the next add.
std::vector<const TableDecl*> DataDictionary::tables() const {
  std::vector<const TableDecl*> out;
  for (const auto& [name, e] : tables_) {
    out.push_back(&e.decl);
  }
  return out;
}

std::vector<IndexListEntry> DataDictionary::indexList() const {
  std::vector<IndexListEntry> out;
  for (const auto& [name, e] : tables_) {
    for (const IndexDecl& index : e.decl.indexes) {
      out.push_back(IndexListEntry{e.decl.fileName, index.name, index.key});
    }
  }
  return out;
}

Status DataDictionary::create(const std::string& folder, std::string_view table) const {
  const Entry* e = entry(table);
  if (e == nullptr) {
    return Status::NotFound("table " + std::string(table) + " is not in the data dictionary");
  }
  // An existing table is replaced by an empty one: keepRecords is false, so no records are copied.
  return writeTable(folder, e->decl, e->schema, /*keepRecords=*/false, ProgressContext{}).status();
}

Result<UpgradeOutcome> DataDictionary::upgradeEntry(const std::string& folder, const Entry& e,
                                                    int item, int count,
                                                    const DictionaryProgressFn& progress) const {
  ProgressContext context{&progress, item, count, e.decl.fileName};
  const std::string dbfPath = tablePath(folder, e.decl);
  // A missing table is reported as done (0 of 0) and then created empty.
  if (!fileExists(dbfPath)) {
    context.report(0, 0);
    return writeTable(folder, e.decl, e.schema, /*keepRecords=*/false, context);
  }
  auto disk = readStructure(dbfPath);
  // A table whose header cannot be read is left as it is, and the read error is returned.
  if (!disk.ok()) {
    return disk.status();
  }
  if (!sameStructure(*disk, e.schema)) {
    return writeTable(folder, e.decl, e.schema, /*keepRecords=*/true, context);
  }
  // From here on the table's records are not touched; only its out-of-date indexes are rebuilt.
  context.report(0, 0);
  std::vector<const IndexDecl*> stale;
  for (const IndexDecl& index : e.decl.indexes) {
    if (!indexUpToDate(folder, index, e.schema)) {
      stale.push_back(&index);
    }
  }
  UpgradeOutcome outcome;
  if (stale.empty()) {
    return outcome;
  }
  // The table is opened exclusively only when there is an index to rebuild.
  auto table = DbfFile::open(dbfPath, ShareMode::kExclusive);
  if (!table.ok()) {
    return table.status();
  }
  for (const IndexDecl* index : stale) {
    if (Status s = buildIndex(folder, **table, *index, {}); !s.ok()) {
      return s;
    }
    ++outcome.indexesBuilt;
  }
  return outcome;
}

Result<UpgradeOutcome> DataDictionary::upgrade(const std::string& folder, std::string_view table,
                                               const DictionaryProgressFn& progress) const {
  const Entry* e = entry(table);
  if (e == nullptr) {
    return Status::NotFound("table " + std::string(table) + " is not in the data dictionary");
  }
  return upgradeEntry(folder, *e, 1, 1, progress);
}

std::vector<TableUpgradeResult> DataDictionary::createOrUpgradeAll(
    const std::string& folder, const DictionaryProgressFn& progress) const {
  std::vector<TableUpgradeResult> results;
  int item = 0;
  // Each table is tried in turn: a failure is recorded in its result and the loop goes on to the
  // next table.
  const int count = static_cast<int>(tables_.size());
  for (const auto& [name, e] : tables_) {
    auto outcome = upgradeEntry(folder, e, ++item, count, progress);
    TableUpgradeResult r{e.decl.fileName, outcome.status(), {}};
    if (outcome.ok()) {
      r.outcome = outcome.value();
    }
    results.push_back(std::move(r));
  }
  return results;
}

namespace {

// Rebuilds every index of one table, numbering progress items on from `*item`.
void rebuildIndexes(const std::string& folder, const TableDecl& decl, int* item, int count,
                    const DictionaryProgressFn& progress, std::vector<IndexBuildResult>* results) {
  // The table is opened once for all its indexes. When it does not open, each index gets that
  // status and a 0-of-0 report, so item numbers stay in step with `count`.
  if (decl.indexes.empty()) {
    return;
  }
  auto table = DbfFile::open(tablePath(folder, decl), ShareMode::kExclusive);
  for (const IndexDecl& index : decl.indexes) {
    ProgressContext context{&progress, ++*item, count, index.name};
    IndexBuildResult result{decl.fileName, index.name, table.status()};
    if (table.ok()) {
      auto total = (*table)->recordCount();
      context.report(0, total.ok() ? *total : 0);
      // buildIndex's own progress is passed on under this index's item number.
      result.status = buildIndex(folder, **table, index, [&context](uint32_t done, uint32_t all) {
        context.report(done, all);
      });
    } else {
      context.report(0, 0);
    }
    results->push_back(std::move(result));
  }
}

}  // namespace

Result<std::vector<IndexBuildResult>> DataDictionary::reindex(
    const std::string& folder, std::string_view table, const DictionaryProgressFn& progress) const {
  const Entry* e = entry(table);
  if (e == nullptr) {
    return Status::NotFound("table " + std::string(table) + " is not in the data dictionary");
  }
  std::vector<IndexBuildResult> results;
  int item = 0;
  rebuildIndexes(folder, e->decl, &item, static_cast<int>(e->decl.indexes.size()), progress,
                 &results);
  return results;
}

std::vector<IndexBuildResult> DataDictionary::reindexAll(
    const std::string& folder, const DictionaryProgressFn& progress) const {
  // `count` covers the indexes of every table, so item numbers run from 1 to count across all
  // tables.
  int count = 0;
  for (const auto& [name, e] : tables_) {
    count += static_cast<int>(e.decl.indexes.size());
  }
  std::vector<IndexBuildResult> results;
  int item = 0;
  for (const auto& [name, e] : tables_) {
    if (!e.decl.indexes.empty()) {
      rebuildIndexes(folder, e.decl, &item, count, progress, &results);
    }
  }
  return results;
}

// Stops at the first registrar that fails; tables added by earlier registrars stay in the
// dictionary.
Status registerAll(DataDictionary& dictionary, std::initializer_list<TableRegistrar> registrars) {
  for (TableRegistrar registrar : registrars) {
    if (Status s = registrar(dictionary); !s.ok()) {
      return s;
    }
  }
  return Status::Ok();
}

}  // namespace xbase
