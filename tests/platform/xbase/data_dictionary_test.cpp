/*
 * Tests the data dictionary, which checks and registers table declarations and then creates,
 * upgrades and reindexes the dBase tables they describe: a DBF file, a DBT memo file when a memo
 * field exists, and one NTX file per index. The declaration tests work on the registry alone. The
 * file tests create a table in a temporary folder, fill it with four stock rows through a
 * WorkArea, change the declaration and run the dictionary against the folder. They then read the
 * files back to check records, memos and index seeks. Byte-and-timestamp snapshots of the folder
 * show which files an operation left alone.
 */
#include "platform/xbase/data_dictionary.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace xbase {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Big5 for 中文名稱 and 中文備註: two bytes per character.
const std::string kChineseName = "\xA4\xA4\xA4\xE5\xA6\x57\xBA\xD9";
// Both strings are eight bytes (four characters of two bytes), so the name fills the version-1
// StName field of width 8 exactly, with no padding.
const std::string kChineseNote = "\xA4\xA4\xA4\xE5\xB3\xC6\xB5\xF9";

// Builds a descriptor with only name, type, width and decimals set, so every other member (such as
// the record offset) keeps its default until the dictionary fills it in.
FieldDescriptor field(std::string name, FieldType type, int width, int decimals = 0) {
  FieldDescriptor f;
  f.name = std::move(name);
  f.type = type;
  f.width = width;
  f.decimals = decimals;
  return f;
}

// A stock master with a memo field and two indexes, as first declared.
TableDecl stmastV1() {
  TableDecl t;
  // Mixed case is kept as declared in tables() and in results, yet the files are created upper
  // case (STMAST.DBF) and lookups such as find("stmast") ignore case.
  t.fileName = "StMast";
  t.alias = "StMast";
  // With the deletion-flag byte at offset 0 and StCode taking bytes 1 to 5, StName starts at
  // offset 6, which the listing test checks.
  t.fields = {field("StCode", FieldType::kNumeric, 5),   field("StName", FieldType::kCharacter, 8),
              field("Price", FieldType::kNumeric, 8, 3), field("Listed", FieldType::kDate, 8),
              field("Active", FieldType::kLogical, 1),   field("Notes", FieldType::kMemo, 10)};
  // The four members are the index name, key text, unique flag and lookup window. STMAST1's key is
  // 5 bytes; STMAST2's is 8 name bytes plus 8 date digits.
  t.indexes = {{"STMAST1", "str(StCode,5,0)", true, "StMWin"},
               {"STMAST2", "upper(StName)+dtos(Listed)", false, ""}};
  return t;
}

// The next version: Sector added in the middle, StName widened to 12, Active removed.
TableDecl stmastV2() {
  // Copying version 1 keeps the file name, alias and both indexes, so an upgrade between the two
  // changes only fields.
  TableDecl t = stmastV1();
  // StName moves from position 1 to 2 and Active disappears, so carrying values over only works if
  // fields are matched by name rather than by position.
  t.fields = {field("StCode", FieldType::kNumeric, 5),    field("Sector", FieldType::kCharacter, 4),
              field("StName", FieldType::kCharacter, 12), field("Price", FieldType::kNumeric, 8, 3),
              field("Listed", FieldType::kDate, 8),       field("Notes", FieldType::kMemo, 10)};
  return t;
}

// No alias is set, so the dictionary supplies the file name as the alias, as the listing test
// expects.
TableDecl stlang() {
  TableDecl t;
  t.fileName = "STLANG";
  t.fields = {field("LangKey", FieldType::kCharacter, 10),
              field("EngText", FieldType::kCharacter, 30)};
  t.indexes = {{"STLANG1", "upper(LangKey)", false, ""}};
  return t;
}

// A table with no indexes, so creating it builds none and it adds no rows to indexList().
TableDecl runonce() {
  TableDecl t;
  t.fileName = "RUNONCE";
  t.fields = {field("IsFirstRun", FieldType::kCharacter, 1)};
  return t;
}

// One row written by fillStocks and expected back after an upgrade; `deleted` marks rows deleted
// after they are written.
struct Stock {
  int code;
  std::string name;
  double price;
  Date listed;
  bool active;
  std::string notes;
  bool deleted;
};

// A memo longer than one 512-byte block.
const std::string kLongNote = std::string(700, 'x') + "end";

// Record numbers follow vector order (1 to 4), which the seeks check. The codes are out of order,
// so index order differs from record order. Code 5 is deleted. The last row has a zero price, an
// empty Date() and the double-byte texts.
const std::vector<Stock> kStocks = {
    {1, "CKH", 12.345, Date::fromYmd(2001, 3, 5), true, "first note", false},
    {5, "HSBC", 45.6, Date::fromYmd(1991, 7, 1), false, "", true},
    {700, "TENCENT", 350.2, Date::fromYmd(2004, 6, 16), true, kLongNote, false},
    {2, kChineseName, 0, Date(), false, kChineseNote, false},
};

// On failure this adds a non-fatal failure with the status text and returns nullptr, so each
// caller asserts the pointer before using it. Opening is exclusive unless a mode is given.
std::unique_ptr<WorkArea> openTable(const TempDir& dir, const std::string& name,
                                    ShareMode mode = ShareMode::kExclusive) {
  auto area = WorkArea::open(dir.file(name), mode);
  EXPECT_TRUE(area.ok()) << area.status().toString();
  return area.ok() ? std::move(area.value()) : nullptr;
}

// Writes kStocks through a WorkArea that has no index open, so the NTX files keep whatever they
// held before. Every ASSERT returns from this void helper early, which the caller sees only as a
// recorded failure.
void fillStocks(const TempDir& dir) {
  auto area = openTable(dir, "stmast");
  ASSERT_NE(area, nullptr);
  for (const Stock& s : kStocks) {
    ASSERT_TRUE(area->append().ok());
    ASSERT_TRUE(area->replace("StCode", s.code).ok());
    ASSERT_TRUE(area->replace("StName", s.name).ok());
    ASSERT_TRUE(area->replace("Price", s.price).ok());
    ASSERT_TRUE(area->replace("Listed", s.listed).ok());
    ASSERT_TRUE(area->replace("Active", s.active).ok());
    ASSERT_TRUE(area->replace("Notes", s.notes).ok());
    if (s.deleted) {
      // Marks the record just appended and filled, which leaves it in the file and in the indexes
      // but flagged as deleted.
      ASSERT_TRUE(area->deleteRecord().ok());
    }
  }
  ASSERT_TRUE(area->commit().ok());
}

std::set<std::string> filesIn(const TempDir& dir) {
  // A sorted set of bare names, so comparisons ignore directory order. Subdirectories appear too,
  // because directory_iterator lists every entry.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string readBytes(const std::string& path) {
  // Reads the whole file in binary mode. A path that cannot be opened yields an empty string
  // rather than an error.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes and modification time of every file of a folder (not of folders in it).
std::map<std::string, std::pair<std::string, fs::file_time_type>> snapshot(const TempDir& dir) {
  // Keyed by file name, so comparing two snapshots catches changed bytes, a changed modification
  // time, and files added or removed.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> out;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    // Directories are skipped, which lets a folder standing in a table's place sit in the snapshot
    // without being read as a file.
    if (!entry.is_regular_file()) {
      continue;
    }
    out[entry.path().filename().string()] = {readBytes(entry.path().string()),
                                             fs::last_write_time(entry.path())};
  }
  return out;
}

// Moves every file's modification time back a day, so that any later write shows.
void ageFiles(const TempDir& dir) {
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    // Without this step, a rewrite within the file system's timestamp resolution of the original
    // write could leave the same time, and the snapshot comparison would miss it.
    fs::last_write_time(entry.path(), fs::last_write_time(entry.path()) - std::chrono::hours(24));
  }
}

// Seeks every live stock through both indexes of a table upgraded to `nameWidth`.
void expectStocksFound(WorkArea& area, int nameWidth) {
  // The index names are opened in mixed case on purpose. Order 1 is STMAST1 and order 2 is
  // STMAST2, by the order of these addIndex calls.
  ASSERT_TRUE(area.addIndex("STMAST1").ok());
  ASSERT_TRUE(area.addIndex("stmast2").ok());
  for (size_t i = 0; i < kStocks.size(); ++i) {
    const Stock& s = kStocks[i];
    SCOPED_TRACE(s.code);
    ASSERT_TRUE(area.setOrder(1).ok());
    // STMAST1's key is str(StCode,5,0), so seekValue takes the plain numeric code.
    ASSERT_TRUE(area.seekValue(s.code).ok());
    EXPECT_TRUE(area.found());
    EXPECT_EQ(area.recno(), i + 1);
    ASSERT_TRUE(area.setOrder(2).ok());
    std::string name = s.name;
    // StName is stored blank-padded to its width, so the key text must be too. For example, "CKH"
    // at width 12 becomes "CKH" plus nine blanks, followed by the eight dtos characters.
    name.resize(static_cast<size_t>(nameWidth), ' ');
    ASSERT_TRUE(area.seek(name + s.listed.dtos()).ok());
    EXPECT_TRUE(area.found());
    EXPECT_EQ(area.recno(), i + 1);
  }
  auto entries = area.index(1).entries();
  ASSERT_TRUE(entries.ok());
  // Four entries for four records shows the row deleted in fillStocks still has a key.
  EXPECT_EQ(entries->size(), kStocks.size());  // deleted rows are indexed too
}

// ---- Declarations ----------------------------------------------------------------------------

struct RefusedCase {
  // A label for the trace, a change applied to a fresh version-1 declaration, and a piece of text
  // the refusal message must contain.
  const char* label;
  void (*change)(TableDecl&);
  const char* messagePart;
};

// Field positions refer to stmastV1: 0 is StCode, 1 is StName, 3 is Listed. Messages name fields
// in upper case (STCODE, LISTED). Lower-case "stcode" and "stmast1" still count as duplicates, so
// names are compared without regard to case.
const RefusedCase kRefused[] = {
    {"empty file name", [](TableDecl& t) { t.fileName = ""; }, "file name"},
    {"file name with extension", [](TableDecl& t) { t.fileName = "STMAST.DBF"; }, "file name"},
    {"file name of nine", [](TableDecl& t) { t.fileName = "STMASTERS"; }, "file name"},
    {"alias with blank", [](TableDecl& t) { t.alias = "St Mast"; }, "alias"},
    {"no fields", [](TableDecl& t) { t.fields.clear(); }, "at least one field"},
    {"bad field name", [](TableDecl& t) { t.fields[1].name = "1NAME"; }, "field name"},
    {"numeric 21 wide", [](TableDecl& t) { t.fields[0].width = 21; }, "STCODE"},
    {"date 10 wide", [](TableDecl& t) { t.fields[3].width = 10; }, "LISTED"},
    {"field twice",
     [](TableDecl& t) { t.fields.push_back(field("stcode", FieldType::kNumeric, 3)); }, "twice"},
    {"key of unknown field", [](TableDecl& t) { t.indexes[0].key = "str(Code,5,0)"; }, "STMAST1"},
    {"key syntax error", [](TableDecl& t) { t.indexes[1].key = "upper(StName"; }, "STMAST2"},
    {"key of memo", [](TableDecl& t) { t.indexes[1].key = "Notes"; }, "memo"},
    {"key of 251 bytes",
     [](TableDecl& t) {
       // StName's 8 bytes plus 243 gives a 251-byte key, one over the 250 that
       // AcceptsKeysAtTheLimits shows is allowed.
       t.fields.push_back(field("Long", FieldType::kCharacter, 243));
       // The key text "StName" plus 250 blanks is 256 characters, one over the 255 accepted below.
       t.indexes[1].key = "StName+Long";
     },
     "251 bytes"},
    {"key text of 256 characters",
     [](TableDecl& t) { t.indexes[1].key = "StName" + std::string(250, ' '); }, "255 characters"},
    {"index name with extension", [](TableDecl& t) { t.indexes[0].name = "STMAST1.NTX"; },
     "STMAST1.NTX"},
    {"index twice in the table", [](TableDecl& t) { t.indexes[1].name = "stmast1"; }, "twice"},
    {"table already declared", [](TableDecl& t) { t.alias = "Other"; }, "declared twice"},
};

// Each case gets its own registry, so one refusal cannot affect the next case.
TEST(DataDictionaryDeclarationTest, RefusesBadDeclarationsAndKeepsTheRegistryAsItWas) {
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE(c.label);
    DataDictionary dd;
    TableDecl bad = stmastV1();
    c.change(bad);
    // The duplicate-name case needs the table in the registry already.
    bool duplicate = std::string(c.label) == "table already declared";
    if (duplicate) {
      ASSERT_TRUE(dd.add(stmastV1()).ok());
    }
    Status s = dd.add(bad);
    EXPECT_TRUE(s.isInvalidArgument()) << s.toString();
    EXPECT_NE(s.message().find(c.messagePart), std::string::npos) << s.message();
    // A refused add must leave the registry as it was. That means empty, or holding only the first
    // declaration in the duplicate case.
    EXPECT_EQ(dd.tables().size(), duplicate ? 1u : 0u);
  }
}

TEST(DataDictionaryDeclarationTest, AcceptsKeysAtTheLimits) {
  TableDecl t = stmastV1();
  // Long is one byte narrower than in the refused case: 8 + 242 = 250 bytes.
  t.fields.push_back(field("Long", FieldType::kCharacter, 242));
  t.indexes[0].key = "StName+Long";                     // 250 bytes
  t.indexes[1].key = "StName" + std::string(249, ' ');  // 255 characters
  DataDictionary dd;
  Status s = dd.add(t);
  EXPECT_TRUE(s.ok()) << s.toString();
}

// Alias "STMAST" and index name "StMast2" clash with version 1's "StMast" and "STMAST2" only when
// case is ignored, so uniqueness is checked across tables and without regard to case.
TEST(DataDictionaryDeclarationTest, RefusesAnAliasOrIndexNameAnotherTableHas) {
  TableDecl sameAlias = stlang();
  sameAlias.alias = "STMAST";
  TableDecl sameIndex = stlang();
  sameIndex.indexes[0].name = "StMast2";
  for (const TableDecl& t : {sameAlias, sameIndex}) {
    DataDictionary dd;
    ASSERT_TRUE(dd.add(stmastV1()).ok());
    Status s = dd.add(t);
    EXPECT_TRUE(s.isInvalidArgument()) << s.toString();
    // The refused table must not be half-registered under its file name.
    EXPECT_EQ(dd.find("STLANG"), nullptr);
  }
}

// The third table's key names a field it does not have. The two valid tables before it in the
// batch must not stay registered either.
TEST(DataDictionaryDeclarationTest, AddAllAddsNothingWhenOneTableIsRefused) {
  DataDictionary dd;
  TableDecl bad = runonce();
  bad.indexes = {{"RUNONCE1", "Missing", false, ""}};
  EXPECT_TRUE(dd.addAll({stlang(), stmastV1(), bad}).isInvalidArgument());
  EXPECT_TRUE(dd.tables().empty());
  // The same names are still free.
  EXPECT_TRUE(dd.addAll({stlang(), stmastV1()}).ok());
}

// Tables are added in the order StMast, RUNONCE, STLANG, B4NAME. B4NAME declares its indexes in
// reverse name order.
TEST(DataDictionaryDeclarationTest, ListsTablesAndIndexesInDictionaryOrder) {
  DataDictionary dd;
  TableDecl b4name;
  b4name.fileName = "B4NAME";
  b4name.fields = {field("Name", FieldType::kCharacter, 10)};
  b4name.indexes = {{"B4NAME2", "Name", false, ""}, {"B4NAME1", "upper(Name)", false, ""}};
  ASSERT_TRUE(dd.addAll({stmastV1(), runonce(), stlang(), b4name}).ok());

  std::vector<std::string> tables;
  for (const TableDecl* t : dd.tables()) {
    tables.push_back(t->fileName);
  }
  // tables() comes back sorted by file name, not in the order the tables were added.
  EXPECT_EQ(tables, (std::vector<std::string>{"B4NAME", "RUNONCE", "STLANG", "StMast"}));

  std::vector<std::string> rows;
  for (const IndexListEntry& e : dd.indexList()) {
    rows.push_back(e.table + " " + e.index + " " + e.key);
  }
  // Within a table, indexList keeps the declared order (B4NAME2 before B4NAME1). RUNONCE has no
  // indexes, so it adds no row.
  EXPECT_EQ(rows, (std::vector<std::string>{"B4NAME B4NAME2 Name", "B4NAME B4NAME1 upper(Name)",
                                            "STLANG STLANG1 upper(LangKey)",
                                            "StMast STMAST1 str(StCode,5,0)",
                                            "StMast STMAST2 upper(StName)+dtos(Listed)"}));

  const TableDecl* found = dd.find("stmast");
  ASSERT_NE(found, nullptr);
  // The declared "StName" is stored upper-cased, and `offset` has been filled in by the
  // dictionary.
  EXPECT_EQ(found->fields[1].name, "STNAME");
  EXPECT_EQ(found->fields[1].offset, 6);
  EXPECT_EQ(found->indexes[0].lookupWindow, "StMWin");
  EXPECT_EQ(dd.find("STLANG")->alias, "STLANG");  // the file name when none is declared
}

// Registrars take the dictionary and return the status of their own add, which is the shape
// registerAll calls.
Status registerLanguage(DataDictionary& dd) {
  return dd.add(stlang());
}
Status registerMaster(DataDictionary& dd) {
  return dd.add(stmastV1());
}

TEST(DataDictionaryDeclarationTest, RegisterAllRunsRegistrarsInOrderUntilOneFails) {
  DataDictionary dd;
  EXPECT_TRUE(registerAll(dd, {registerLanguage, registerMaster}).ok());
  EXPECT_EQ(dd.tables().size(), 2u);

  DataDictionary again;
  // The second registerLanguage is refused as a duplicate, so registerMaster never runs. A count
  // of 1 shows registerAll stops at the first failure but keeps what earlier registrars added,
  // unlike addAll.
  Status s = registerAll(again, {registerLanguage, registerLanguage, registerMaster});
  EXPECT_TRUE(s.isInvalidArgument());
  EXPECT_EQ(again.tables().size(), 1u);
}

// ---- Creation and upgrade --------------------------------------------------------------------

class DataDictionaryFilesTest : public ::testing::Test {
 protected:
  // The checks seek deleted rows too.
  DataDictionaryFilesTest() : hidden_(deletedHidden()) { setDeletedHidden(false); }
  // Restores the global deleted-rows setting the constructor saved, so later tests see it
  // unchanged.
  ~DataDictionaryFilesTest() override { setDeletedHidden(hidden_); }

  // A new dictionary of `tables`, replacing the one before.
  DataDictionary& dictionary(std::vector<TableDecl> tables) {
    // Replaces any earlier dictionary, so a reference returned by a previous call is no longer
    // valid after this one.
    dd_ = std::make_unique<DataDictionary>();
    Status s = dd_->addAll(std::move(tables));
    EXPECT_TRUE(s.ok()) << s.toString();
    return *dd_;
  }
  std::string folder() const { return dir_.path().string(); }

  // Saved before the constructor turns hiding off.
  bool hidden_;
  // A fresh temporary folder for each test. Tests that loop over cases make their own TempDir per
  // case instead.
  TempDir dir_;
  std::unique_ptr<DataDictionary> dd_;
};

TEST_F(DataDictionaryFilesTest, CreatesEveryTableWithEmptyIndexesOnAnEmptyFolder) {
  DataDictionary& dd = dictionary({stmastV1(), stlang(), runonce()});
  std::vector<std::string> started;
  // The callback runs once per table as it starts. `item` counts from 1 and `count` is the number
  // of tables.
  auto results = dd.createOrUpgradeAll(folder(), [&](const DictionaryProgress& p) {
    started.push_back(std::to_string(p.item) + "/" + std::to_string(p.count) + " " +
                      std::string(p.name));
  });

  ASSERT_EQ(results.size(), 3u);
  // Results come back in file-name order, not in the order the tables were declared.
  const char* names[] = {"RUNONCE", "STLANG", "StMast"};
  // The number of indexes each table declares, all built empty on creation.
  const int indexes[] = {0, 1, 2};
  for (size_t i = 0; i < results.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(results[i].table, names[i]);
    EXPECT_TRUE(results[i].status.ok()) << results[i].status.toString();
    EXPECT_EQ(results[i].outcome.action, UpgradeAction::kCreated);
    EXPECT_EQ(results[i].outcome.indexesBuilt, indexes[i]);
  }
  EXPECT_EQ(started, (std::vector<std::string>{"1/3 RUNONCE", "2/3 STLANG", "3/3 StMast"}));
  // The memo file exists only for StMast, and every file name is upper case even though the
  // declaration says "StMast".
  EXPECT_EQ(filesIn(dir_),
            (std::set<std::string>{"RUNONCE.DBF", "STLANG.DBF", "STLANG1.NTX", "STMAST.DBF",
                                   "STMAST.DBT", "STMAST1.NTX", "STMAST2.NTX"}));

  auto area = openTable(dir_, "StMast");
  ASSERT_NE(area, nullptr);
  const TableDecl* decl = dd.find("STMAST");
  ASSERT_EQ(area->schema().fieldCount(), static_cast<int>(decl->fields.size()));
  for (int i = 0; i < area->schema().fieldCount(); ++i) {
    const FieldDescriptor& f = area->schema().field(i);
    const FieldDescriptor& d = decl->fields[static_cast<size_t>(i)];
    EXPECT_EQ(f.name, d.name);
    EXPECT_EQ(f.type, d.type);
    EXPECT_EQ(f.width, d.width);
    EXPECT_EQ(f.decimals, d.decimals);
  }
  EXPECT_EQ(*area->recCount(), 0u);
  // Opening the freshly created indexes by name and reading their headers checks that the declared
  // key text and unique flag were written.
  ASSERT_TRUE(area->addIndex("STMAST1").ok());
  ASSERT_TRUE(area->addIndex("STMAST2").ok());
  EXPECT_EQ(area->index(1).expressionText(), "str(StCode,5,0)");
  EXPECT_TRUE(area->index(1).unique());
  EXPECT_FALSE(area->index(2).unique());
  EXPECT_TRUE(area->index(2).entries()->empty());
}

TEST_F(DataDictionaryFilesTest, UpgradeAddsAndWidensFieldsKeepingRecordsMemosAndIndexes) {
  ASSERT_TRUE(dictionary({stmastV1()}).create(folder(), "STMAST").ok());
  fillStocks(dir_);

  std::vector<uint32_t> done;
  // Progress during a rewrite reports records copied (`done`) out of the table's record count
  // (`total`).
  auto outcome =
      dictionary({stmastV2()}).upgrade(folder(), "stmast", [&](const DictionaryProgress& p) {
        EXPECT_EQ(p.total, kStocks.size());
        done.push_back(p.done);
      });
  ASSERT_TRUE(outcome.ok()) << outcome.status().toString();
  EXPECT_EQ(outcome->action, UpgradeAction::kRewritten);
  EXPECT_EQ(outcome->records, kStocks.size());
  EXPECT_EQ(outcome->valuesNotKept, 0u);
  EXPECT_EQ(outcome->indexesBuilt, 2);
  // Five calls for four records: one before the first record and one after each copied record.
  EXPECT_EQ(done, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(filesIn(dir_),
            (std::set<std::string>{"STMAST.DBF", "STMAST.DBT", "STMAST1.NTX", "STMAST2.NTX"}));

  auto area = openTable(dir_, "STMAST");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->schema().find("ACTIVE"), -1);
  EXPECT_EQ(area->schema().field(2).width, 12);
  ASSERT_EQ(*area->recCount(), kStocks.size());
  for (size_t i = 0; i < kStocks.size(); ++i) {
    const Stock& s = kStocks[i];
    SCOPED_TRACE(s.code);
    ASSERT_TRUE(area->goTo(static_cast<uint32_t>(i + 1)).ok());
    EXPECT_EQ(area->deleted(), s.deleted);
    EXPECT_EQ(area->field("StCode")->number(), s.code);
    // Values are padded to the widened field: "CKH" gains nine blanks to fill 12.
    EXPECT_EQ(area->field("StName")->text(), s.name + std::string(12 - s.name.size(), ' '));
    EXPECT_DOUBLE_EQ(area->field("Price")->number(), s.price);
    EXPECT_EQ(area->field("Listed")->date(), s.listed);
    // A field added by the upgrade starts blank in every old record.
    EXPECT_EQ(area->field("Sector")->text(), "    ");
    // Memos are carried into the rewritten table intact, including the empty one and the 703-byte
    // one that spans two blocks.
    EXPECT_EQ(area->field("Notes")->text(), s.notes);
  }
  // Both indexes are rebuilt for the new structure, so STMAST2's keys now use the 12-wide name.
  expectStocksFound(*area, 12);
}

TEST_F(DataDictionaryFilesTest, UpgradeDropsTheMemoFileWithTheLastMemoField) {
  ASSERT_TRUE(dictionary({stmastV1()}).create(folder(), "STMAST").ok());
  fillStocks(dir_);
  TableDecl noMemo = stmastV1();
  // Removes Notes, the only memo field, so the upgraded table needs no memo file.
  noMemo.fields.pop_back();

  auto outcome = dictionary({noMemo}).upgrade(folder(), "STMAST");
  ASSERT_TRUE(outcome.ok()) << outcome.status().toString();
  // The DBT is gone after the upgrade, while both index files remain.
  EXPECT_EQ(filesIn(dir_), (std::set<std::string>{"STMAST.DBF", "STMAST1.NTX", "STMAST2.NTX"}));
  auto area = openTable(dir_, "STMAST");
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->schema().hasMemo());
  expectStocksFound(*area, 8);
}

TEST_F(DataDictionaryFilesTest, UpgradeFindsTablesAndMemosInAnyCase) {
  ASSERT_TRUE(dictionary({stmastV1()}).create(folder(), "STMAST").ok());
  fillStocks(dir_);
  for (const char* name : {"STMAST.DBF", "STMAST.DBT", "STMAST1.NTX", "STMAST2.NTX"}) {
    std::string lower = name;
    for (char& c : lower) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Every file of the table now has a lower-case name, so the upgrade has to find them without
    // regard to case.
    fs::rename(dir_.file(name), dir_.file(lower));
  }

  auto outcome = dictionary({stmastV2()}).upgrade(folder(), "STMAST");
  ASSERT_TRUE(outcome.ok()) << outcome.status().toString();
  // The rewritten files keep the lower-case names they were found under, with no upper-case copies
  // beside them.
  EXPECT_EQ(filesIn(dir_),
            (std::set<std::string>{"stmast.dbf", "stmast.dbt", "stmast1.ntx", "stmast2.ntx"}));
  auto area = openTable(dir_, "STMAST");
  ASSERT_NE(area, nullptr);
  // Record 3 holds the 703-byte memo, which checks that the lower-case DBT was the file read.
  ASSERT_TRUE(area->goTo(3).ok());
  EXPECT_EQ(area->field("Notes")->text(), kLongNote);
  expectStocksFound(*area, 12);
}

TEST_F(DataDictionaryFilesTest, UnchangedTableIsLeftUntouched) {
  DataDictionary& dd = dictionary({stmastV1(), stlang()});
  ASSERT_TRUE(dd.create(folder(), "STMAST").ok());
  ASSERT_TRUE(dd.create(folder(), "STLANG").ok());
  fillStocks(dir_);
  // fillStocks left the indexes empty, so they are rebuilt first; otherwise the upgrade would have
  // stale indexes to rebuild.
  for (const IndexBuildResult& r : dd.reindexAll(folder())) {
    ASSERT_TRUE(r.status.ok()) << r.status.toString();
  }
  ageFiles(dir_);
  auto before = snapshot(dir_);

  // The snapshot comparison below checks that comparing declarations with the files writes
  // nothing, not even a timestamp.
  auto results = dd.createOrUpgradeAll(folder());
  for (const TableUpgradeResult& r : results) {
    SCOPED_TRACE(r.table);
    EXPECT_TRUE(r.status.ok()) << r.status.toString();
    EXPECT_EQ(r.outcome.action, UpgradeAction::kUnchanged);
    EXPECT_EQ(r.outcome.indexesBuilt, 0);
  }
  EXPECT_EQ(snapshot(dir_), before);
}

struct StaleIndexCase {
  const char* label;
  void (*spoil)(const TempDir&);
};

// Four ways STMAST2.NTX can stop matching its declaration while the table structure still matches.
// Each lambda changes only that file.
const StaleIndexCase kStaleIndexes[] = {
    {"missing", [](const TempDir& dir) { fs::remove(dir.file("STMAST2.NTX")); }},
    {"header cut short", [](const TempDir& dir) { fs::resize_file(dir.file("STMAST2.NTX"), 100); }},
    {"built with another key",
     [](const TempDir& dir) {
       auto area = openTable(dir, "STMAST");
       ASSERT_NE(area, nullptr);
       // Rewrites STMAST2.NTX with a key other than the declared one. The exclusive WorkArea is
       // released when the lambda returns.
       ASSERT_TRUE(area->createIndex("STMAST2", "StName").ok());
     }},
    {"built unique",
     [](const TempDir& dir) {
       auto area = openTable(dir, "STMAST");
       ASSERT_NE(area, nullptr);
       ASSERT_TRUE(area->createIndex("STMAST2", "upper(StName)+dtos(Listed)", true).ok());
     }},
};

TEST_F(DataDictionaryFilesTest, UnchangedTableGetsOnlyItsStaleIndexBuilt) {
  for (const StaleIndexCase& c : kStaleIndexes) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    DataDictionary& dd = dictionary({stmastV1()});
    std::string f = dir.path().string();
    // Each case gets its own folder, so one case's spoiled file cannot affect the next.
    ASSERT_TRUE(dd.create(f, "STMAST").ok());
    fillStocks(dir);
    // Filling the indexes first means the untouched STMAST1.NTX holds real entries, so an unwanted
    // rebuild would show as a new timestamp.
    ASSERT_TRUE(dd.reindex(f, "STMAST").ok());
    c.spoil(dir);
    ageFiles(dir);
    auto before = snapshot(dir);

    auto outcome = dd.upgrade(f, "STMAST");
    ASSERT_TRUE(outcome.ok()) << outcome.status().toString();
    // The structure matches, so the table is not rewritten, and exactly one index (the stale
    // STMAST2) is built.
    EXPECT_EQ(outcome->action, UpgradeAction::kUnchanged);
    EXPECT_EQ(outcome->indexesBuilt, 1);
    auto after = snapshot(dir);
    for (const char* unchanged : {"STMAST.DBF", "STMAST.DBT", "STMAST1.NTX"}) {
      EXPECT_EQ(after[unchanged], before[unchanged]) << unchanged;
    }
    auto area = openTable(dir, "STMAST");
    ASSERT_NE(area, nullptr);
    expectStocksFound(*area, 8);
    auto rebuilt = NtxIndex::open(dir.file("STMAST2.NTX"), ShareMode::kShared, true);
    ASSERT_TRUE(rebuilt.ok()) << rebuilt.status().toString();
    // The rebuilt file carries the declared non-unique flag and key text, whichever of the four
    // ways it was spoiled.
    EXPECT_FALSE((*rebuilt)->unique());
    EXPECT_EQ((*rebuilt)->expressionText(), "upper(StName)+dtos(Listed)");
  }
}

// One field of a one-record table changes its declaration; the stored bytes before and after.
struct ConversionCase {
  const char* label;
  FieldDescriptor before;
  FieldDescriptor after;
  std::string stored;
  std::string expected;
  // How many stored values the upgrade could not carry into the new field.
  uint32_t notKept;
};

// Narrowing counts a value as not kept only when non-blank bytes are lost: "ABCDEFGH" to 5 counts,
// "ABC     " to 3 does not. A double-byte character that would be split by the new width is
// replaced by a blank: 5 bytes of the name keep 4 bytes plus one blank. A number that no longer
// fits becomes blank and counts, while "  12.345" reformatted to one decimal is "  12.3" and does
// not count.
const ConversionCase kConversions[] = {
    {"text widened", field("F", FieldType::kCharacter, 5), field("F", FieldType::kCharacter, 8),
     "ABC  ", "ABC     ", 0},
    {"text narrowed", field("F", FieldType::kCharacter, 8), field("F", FieldType::kCharacter, 5),
     "ABCDEFGH", "ABCDE", 1},
    {"text narrowed over trailing blanks", field("F", FieldType::kCharacter, 8),
     field("F", FieldType::kCharacter, 3), "ABC     ", "ABC", 0},
    {"Big5 cut between characters", field("F", FieldType::kCharacter, 8),
     field("F", FieldType::kCharacter, 4), kChineseName, kChineseName.substr(0, 4), 1},
    {"Big5 cut inside a character", field("F", FieldType::kCharacter, 8),
     field("F", FieldType::kCharacter, 5), kChineseName, kChineseName.substr(0, 4) + " ", 1},
    {"Big5 after a letter", field("F", FieldType::kCharacter, 9),
     field("F", FieldType::kCharacter, 4), "A" + kChineseName,
     "A" + kChineseName.substr(0, 2) + " ", 1},
    {"number gains decimals", field("F", FieldType::kNumeric, 8, 3),
     field("F", FieldType::kNumeric, 10, 4), "  12.345", "   12.3450", 0},
    {"number loses decimals", field("F", FieldType::kNumeric, 8, 3),
     field("F", FieldType::kNumeric, 6, 1), "  12.345", "  12.3", 0},
    {"number too wide", field("F", FieldType::kNumeric, 5), field("F", FieldType::kNumeric, 3),
     "12345", "   ", 1},
    {"blank number stays blank", field("F", FieldType::kNumeric, 5),
     field("F", FieldType::kNumeric, 7, 2), "     ", "       ", 0},
    {"type changed", field("F", FieldType::kCharacter, 5), field("F", FieldType::kNumeric, 5),
     "12   ", "     ", 1},
    {"blank of another type", field("F", FieldType::kCharacter, 5),
     field("F", FieldType::kNumeric, 5), "     ", "     ", 0},
};

TEST_F(DataDictionaryFilesTest, UpgradeConvertsEachFieldByName) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    std::string f = dir.path().string();
    TableDecl before;
    before.fileName = "CONV";
    before.fields = {field("Id", FieldType::kNumeric, 3), c.before};
    TableDecl after = before;
    after.fields = {c.after, field("Id", FieldType::kNumeric, 3)};  // moved to the end
    ASSERT_TRUE(dictionary({before}).create(f, "CONV").ok());
    {
      // Writes the record through DbfFile so the stored bytes are exactly c.stored, without
      // WorkArea formatting the value.
      auto table = DbfFile::open(dir.file("CONV.DBF"), ShareMode::kExclusive);
      ASSERT_TRUE(table.ok());
      // "*" is the deletion flag and "  7" is Id, width 3. After the upgrade F comes first, so the
      // expected record is "*", then the converted F, then "  7".
      std::string record = "*  7" + c.stored;
      ASSERT_TRUE((*table)->appendRecord(record.data()).ok());
    }

    auto outcome = dictionary({after}).upgrade(f, "CONV");
    ASSERT_TRUE(outcome.ok()) << outcome.status().toString();
    EXPECT_EQ(outcome->valuesNotKept, c.notKept);
    auto table = DbfFile::open(dir.file("CONV.DBF"), ShareMode::kShared, true);
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(*(*table)->recordCount(), 1u);
    // Compares the whole raw record, which checks that the deletion flag survives, that fields
    // follow the new order, and the exact bytes of the converted value.
    EXPECT_EQ(std::string(*(*table)->record(1), (*table)->schema().recordLength()),
              "*" + c.expected + "  7");
  }
}

TEST_F(DataDictionaryFilesTest, TableHeldElsewhereIsNotRewritten) {
  ASSERT_TRUE(dictionary({stmastV1()}).create(folder(), "STMAST").ok());
  fillStocks(dir_);
  auto before = snapshot(dir_);
  // A shared open elsewhere keeps the dictionary from taking the exclusive hold a rewrite needs.
  auto holder = openTable(dir_, "STMAST", ShareMode::kShared);
  ASSERT_NE(holder, nullptr);

  // Nothing to write: comparing the structure needs no lock.
  auto same = dictionary({stmastV1()}).upgrade(folder(), "STMAST");
  ASSERT_TRUE(same.ok()) << same.status().toString();
  EXPECT_EQ(same->action, UpgradeAction::kUnchanged);

  DataDictionary& dd = dictionary({stmastV2()});
  auto changed = dd.upgrade(folder(), "STMAST");
  EXPECT_TRUE(changed.status().isLocked()) << changed.status().toString();
  // Re-creating the table is refused the same way, and neither attempt may leave a trace in the
  // folder.
  EXPECT_TRUE(dd.create(folder(), "STMAST").isLocked());
  EXPECT_EQ(snapshot(dir_), before);

  // Once the other holder closes, the same upgrade goes through.
  holder.reset();
  auto released = dd.upgrade(folder(), "STMAST");
  ASSERT_TRUE(released.ok()) << released.status().toString();
  EXPECT_EQ(released->action, UpgradeAction::kRewritten);
}

TEST_F(DataDictionaryFilesTest, CreateReplacesAnExistingTable) {
  DataDictionary& dd = dictionary({stmastV1()});
  ASSERT_TRUE(dd.create(folder(), "STMAST").ok());
  fillStocks(dir_);
  // Creating a table whose files already exist replaces them. The lower-case name still finds the
  // declaration.
  ASSERT_TRUE(dd.create(folder(), "stmast").ok());
  auto area = openTable(dir_, "STMAST");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(*area->recCount(), 0u);
  ASSERT_TRUE(area->addIndex("STMAST1").ok());
  // The new index is empty too, not left holding keys of the old rows.
  EXPECT_TRUE(area->index(1).entries()->empty());
}

TEST_F(DataDictionaryFilesTest, OperationsOnAnUndeclaredTableAreNotFound) {
  DataDictionary& dd = dictionary({stlang()});
  EXPECT_TRUE(dd.create(folder(), "STMAST").isNotFound());
  EXPECT_TRUE(dd.upgrade(folder(), "STMAST").status().isNotFound());
  EXPECT_TRUE(dd.reindex(folder(), "STMAST").status().isNotFound());
  // Nothing is created for an undeclared table, not even a partial file.
  EXPECT_TRUE(filesIn(dir_).empty());
}

// ---- Reindex ---------------------------------------------------------------------------------

struct DamageCase {
  const char* label;
  void (*damage)(const std::string& path);
};

// Three kinds of damage to STMAST1.NTX: the file gone, the file truncated to 1500 bytes, or the
// page at offset kNtxPageSize overwritten with 0xFF bytes.
const DamageCase kDamages[] = {
    {"file missing", [](const std::string& path) { fs::remove(path); }},
    {"cut inside the first page", [](const std::string& path) { fs::resize_file(path, 1500); }},
    {"root page overwritten",
     [](const std::string& path) {
       // Opening with both in and out does not truncate, so only the page written below changes.
       std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
       std::string garbage(kNtxPageSize, '\xFF');
       f.seekp(kNtxPageSize);
       f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
     }},
};

TEST_F(DataDictionaryFilesTest, ReindexRestoresADamagedIndex) {
  for (const DamageCase& c : kDamages) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    std::string f = dir.path().string();
    DataDictionary& dd = dictionary({stmastV1(), stlang()});
    ASSERT_TRUE(dd.create(f, "STMAST").ok());
    ASSERT_TRUE(dd.create(f, "STLANG").ok());
    fillStocks(dir);
    c.damage(dir.file("STMAST1.NTX"));
    {
      auto area = openTable(dir, "STMAST");
      ASSERT_NE(area, nullptr);
      // Confirms the damage really makes the index fail to open or fail to read before reindexing
      // is tried.
      bool usable = area->addIndex("STMAST1").ok() && area->index(1).entries().ok();
      ASSERT_FALSE(usable);
    }

    std::vector<std::string> progress;
    // Items are numbered across all indexes of all declared tables (three here). Only the first
    // and last report of each index is kept.
    auto results = dd.reindexAll(f, [&](const DictionaryProgress& p) {
      if (p.done == 0 || p.done == p.total) {
        progress.push_back(std::to_string(p.item) + "/" + std::to_string(p.count) + " " +
                           std::string(p.name) + " " + std::to_string(p.done) + "/" +
                           std::to_string(p.total));
      }
    });
    ASSERT_EQ(results.size(), 3u);
    for (const IndexBuildResult& r : results) {
      EXPECT_TRUE(r.status.ok()) << r.index << ": " << r.status.toString();
    }
    // STLANG holds no rows, so its single report is both done == 0 and done == total and is
    // recorded once as "0/0". Each STMAST index reports 0/4 and then 4/4.
    EXPECT_EQ(progress,
              (std::vector<std::string>{"1/3 STLANG1 0/0", "2/3 STMAST1 0/4", "2/3 STMAST1 4/4",
                                        "3/3 STMAST2 0/4", "3/3 STMAST2 4/4"}));
    auto area = openTable(dir, "STMAST");
    ASSERT_NE(area, nullptr);
    expectStocksFound(*area, 8);
  }
}

TEST_F(DataDictionaryFilesTest, ReindexReportsATableHeldElsewhereAndGoesOn) {
  DataDictionary& dd = dictionary({stmastV1(), stlang()});
  ASSERT_TRUE(dd.create(folder(), "STMAST").ok());
  ASSERT_TRUE(dd.create(folder(), "STLANG").ok());
  fillStocks(dir_);  // written without the indexes open: they stay empty until rebuilt
  // An exclusive open of STLANG elsewhere keeps reindexAll from rebuilding STLANG1.
  auto holder = openTable(dir_, "STLANG", ShareMode::kExclusive);
  ASSERT_NE(holder, nullptr);
  // Saved so the test can check that the locked index file was not written to.
  std::string stlang1 = readBytes(dir_.file("STLANG1.NTX"));

  auto results = dd.reindexAll(folder());
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].table, "STLANG");
  EXPECT_EQ(results[0].index, "STLANG1");
  // The locked table gives a Locked status for its index, and the run goes on to the other table's
  // indexes.
  EXPECT_TRUE(results[0].status.isLocked()) << results[0].status.toString();
  EXPECT_EQ(readBytes(dir_.file("STLANG1.NTX")), stlang1);
  EXPECT_EQ(results[1].index, "STMAST1");
  EXPECT_EQ(results[2].index, "STMAST2");
  // Both STMAST indexes are rebuilt despite the earlier failure, so the seeks below find all four
  // rows.
  for (size_t i : {1u, 2u}) {
    EXPECT_TRUE(results[i].status.ok()) << results[i].status.toString();
  }
  auto area = openTable(dir_, "STMAST");
  ASSERT_NE(area, nullptr);
  expectStocksFound(*area, 8);
}

TEST_F(DataDictionaryFilesTest, FailedRewriteLeavesTheOldTableAsItWas) {
  ASSERT_TRUE(dictionary({stmastV1()}).create(folder(), "STMAST").ok());
  fillStocks(dir_);
  // A folder in the way of the table being written.
  fs::create_directory(dir_.file("STMAST$.DBF"));
  // Puts a file inside the folder, so it is not an empty directory.
  std::ofstream(dir_.file("STMAST$.DBF/keep")) << "x";
  auto before = snapshot(dir_);

  auto outcome = dictionary({stmastV2()}).upgrade(folder(), "STMAST");
  // The rewrite into STMAST$.DBF cannot happen, so the upgrade reports an I/O error instead of
  // replacing the table.
  EXPECT_TRUE(outcome.status().isIoError()) << outcome.status().toString();
  // The old files are unchanged and no new regular file is left behind. The blocking folder itself
  // is skipped by snapshot.
  EXPECT_EQ(snapshot(dir_), before);
  auto area = openTable(dir_, "STMAST");
  ASSERT_NE(area, nullptr);
  // StName still has its version-1 width of 8, so the old structure is still in place.
  EXPECT_EQ(area->schema().field(1).width, 8);
  ASSERT_TRUE(area->goTo(3).ok());
  EXPECT_EQ(area->field("Notes")->text(), kLongNote);
}

// Perl's XBase module reads a rewritten table as it reads any dBase III file.
TEST_F(DataDictionaryFilesTest, RewrittenTableReadsBackWithPerlXBase) {
  std::string version;
  // A non-zero exit status means Perl or its XBase module cannot be loaded, so the test is skipped
  // rather than failed.
  if (testing_support::runProgram({"perl", "-MXBase", "-e", "print 1"}, &version) != 0) {
    GTEST_SKIP() << "Perl XBase is not installed";
  }
  ASSERT_TRUE(dictionary({stmastV1()}).create(folder(), "STMAST").ok());
  fillStocks(dir_);
  ASSERT_TRUE(dictionary({stmastV2()}).upgrade(folder(), "STMAST").ok());

  // For each record, prints the deletion flag, the code, the name bytes as hex and the memo
  // length, separated by '|', so the double-byte name compares byte for byte without any text
  // decoding.
  const char* script =
      "use XBase; my $t = XBase->new(shift) or die XBase->errstr;"
      "for my $i (0 .. $t->last_record) {"
      "  my ($del, $code, $name, $notes) = $t->get_record($i, 'STCODE', 'STNAME', 'NOTES');"
      "  print join('|', $del ? 1 : 0, $code, unpack('H*', $name), length($notes // '')), \"\\n\";"
      "}";
  std::string out;
  ASSERT_EQ(testing_support::runProgram({"perl", "-e", script, dir_.file("STMAST.DBF")}, &out), 0);
  std::string expected;
  for (const Stock& s : kStocks) {
    std::string hex;
    for (unsigned char c : s.name) {
      const char* digits = "0123456789abcdef";
      // The lower-case digits and high-nibble-first order match what unpack 'H*' prints. The hex
      // covers only the name as written, without the blank padding of the 12-wide field.
      hex += digits[c >> 4];
      hex += digits[c & 15];
    }
    // Deleted rows are read back in the same record order with their flag set, so the expected
    // line for code 5 starts with "1".
    expected += std::string(s.deleted ? "1" : "0") + "|" + std::to_string(s.code) + "|" + hex +
                "|" + std::to_string(s.notes.size()) + "\n";
  }
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace xbase
