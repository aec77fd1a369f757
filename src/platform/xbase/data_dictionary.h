#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/dbf_header.h"
#include "platform/xbase/status.h"

namespace xbase {

// One index file of a table: the file name without extension ("STMAST1"), the key expression
// over the table's fields ("str(StCode,5,0)"), whether only the first record of each key is
// kept, and the look-up window that screens open to pick a row in this order ("StMWin"; empty
// when there is none).
struct IndexDecl {
  std::string name;
  std::string key;
  bool unique = false;
  std::string lookupWindow;
};

// One table: its file name without extension ("STLANG"), the alias it is opened under ("StLang";
// the file name when empty), its fields in record order (name, type, width, decimals; offsets
// are assigned by the dictionary) and its index files in their order.
struct TableDecl {
  std::string fileName;
  std::string alias;
  std::vector<FieldDescriptor> fields;
  std::vector<IndexDecl> indexes;
};

// A row of the dictionary's index list: table file name, index file name, key expression.
struct IndexListEntry {
  std::string table;
  std::string index;
  std::string key;
};

// Where a long operation over several tables or indexes has come: item `item` of `count`
// (counting from 1) named `name`, `done` of its `total` records. Told once with done 0 when an
// item starts, then after each record.
struct DictionaryProgress {
  int item = 0;
  int count = 0;
  std::string_view name;
  uint32_t done = 0;
  uint32_t total = 0;
};
using DictionaryProgressFn = std::function<void(const DictionaryProgress&)>;

enum class UpgradeAction {
  kUnchanged,  // the table file already had the declared structure
  kCreated,    // there was no table file
  kRewritten,  // the structure differed: the table was written anew with its records
};

struct UpgradeOutcome {
  UpgradeAction action = UpgradeAction::kUnchanged;
  // Records copied into a rewritten table, deleted ones included.
  uint32_t records = 0;
  // Non-blank values of a rewritten table that did not survive whole: text cut to a narrower
  // field, a number too wide for its new field, a field whose type changed.
  uint32_t valuesNotKept = 0;
  // Index files written.
  int indexesBuilt = 0;
};

struct TableUpgradeResult {
  std::string table;
  Status status;
  UpgradeOutcome outcome;
};

struct IndexBuildResult {
  std::string table;
  std::string index;
  Status status;
};

// The declared tables of the system, and the operations that make the files in a folder match
// them: creation, upgrade keeping records, and the rebuild of every index.
//
// Dictionary order is by table file name (in upper case), and within a table the order in which
// its indexes were declared. File, alias and index names compare without regard to case; index
// file names are unique over the whole dictionary, since every index lives in the tables' folder.
//
// Each subsystem declares its tables in a function of its own, `Status registerTables(
// DataDictionary&)`, and start-up calls them all, in a fixed order, through registerAll() on
// DataDictionary::global(); nothing registers itself during static initialisation. Registration
// happens before any other thread starts; afterwards the dictionary is only read.
//
// The operations take the folder of the tables; file names in any case are found there, and new
// files get the upper-case spelling of the declared name.
class DataDictionary {
 public:
  DataDictionary() = default;
  DataDictionary(const DataDictionary&) = delete;
  DataDictionary& operator=(const DataDictionary&) = delete;

  // The dictionary of the running program.
  static DataDictionary& global();

  // Adds a table. InvalidArgument, and nothing added, for a file or index name that is not 1 to
  // 8 letters, digits or '_', an alias that is not 1 to 10 of them, a field that Schema::make
  // refuses, an index key that does not parse against the fields or whose key is not 1 to 250
  // bytes wide or whose text does not fit an index header, or a table, alias or index name that
  // the dictionary already holds.
  Status add(TableDecl table);
  // Adds all the tables, or none of them when one is refused.
  Status addAll(std::vector<TableDecl> tables);
  // Adds, as addAll, those of the tables that are not declared yet (so a subsystem's registrar
  // may run twice).
  Status addMissing(std::vector<TableDecl> tables);
  // Takes the declaration of table `fileName` (any case) away; false when there was none.
  bool remove(std::string_view fileName);

  // The declaration of table `fileName` (any case), or null. Field names are upper case, with
  // offsets; the alias is filled in.
  const TableDecl* find(std::string_view fileName) const;
  // Every table, in dictionary order.
  std::vector<const TableDecl*> tables() const;
  // Every index, in dictionary order.
  std::vector<IndexListEntry> indexList() const;

  // Writes the table empty, with its memo file when it has memo fields and each index file
  // empty. An existing table of that name is replaced (Locked when another open holds it).
  Status create(const std::string& folder, std::string_view table) const;

  // Makes the table file match its declaration.
  //  - No table file: created as by create().
  //  - Same fields (names, types, widths and decimals, in order): the files stay as they are,
  //    except that an index file that is missing, unreadable or built with another key or unique
  //    flag is built.
  //  - Otherwise the table is written anew, keeping every record in its place with its deleted
  //    flag: each declared field takes the value of the old field of that name when both have
  //    the same type (text cut to a narrower field without splitting a Big5 character; a number
  //    written with the new width and decimals, left blank when it no longer fits); other
  //    fields start blank. Memo texts are kept. The new table is written under a temporary name
  //    and renamed over the old one only once complete; then every index of the table is built
  //    (an index that fails is reported, and the table stays rewritten).
  // Locked when a file must be written and another open holds the table.
  Result<UpgradeOutcome> upgrade(const std::string& folder, std::string_view table,
                                 const DictionaryProgressFn& progress = {}) const;
  // upgrade() for every table in dictionary order; a failure of one table does not stop the
  // others. Progress items are the tables; the records are those copied by a rewrite.
  std::vector<TableUpgradeResult> createOrUpgradeAll(
      const std::string& folder, const DictionaryProgressFn& progress = {}) const;

  // Rebuilds every index file of the table from its declared key, with the table opened
  // exclusively: one result per index, in declaration order. A table that another open holds
  // gives Locked for each of its indexes and leaves their files as they were. NotFound when the
  // dictionary has no such table.
  Result<std::vector<IndexBuildResult>> reindex(const std::string& folder, std::string_view table,
                                                const DictionaryProgressFn& progress = {}) const;
  // The same for every index of the dictionary, in dictionary order; tables without indexes are
  // not opened. Progress items are the indexes.
  std::vector<IndexBuildResult> reindexAll(const std::string& folder,
                                           const DictionaryProgressFn& progress = {}) const;

 private:
  struct Entry {
    TableDecl decl;
    Schema schema;
  };

  using Tables = std::map<std::string, Entry>;  // by upper-case file name

  static Status addTo(Tables& tables, TableDecl table);
  const Entry* entry(std::string_view fileName) const;
  Result<UpgradeOutcome> upgradeEntry(const std::string& folder, const Entry& e, int item,
                                      int count, const DictionaryProgressFn& progress) const;

  Tables tables_;
};

// A subsystem's declarations: adds its tables to the dictionary.
using TableRegistrar = Status (*)(DataDictionary&);

// Runs the registrars in order and stops at the first that fails, returning its Status.
Status registerAll(DataDictionary& dictionary, std::initializer_list<TableRegistrar> registrars);

}  // namespace xbase
