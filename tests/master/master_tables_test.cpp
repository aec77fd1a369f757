/*
 * Tests the master tables: their declarations and index orders, the seeding of the level table,
 * and the delete routines reached by alias. SetUp registers into the global dictionary, because
 * the tests create tables through it and the alias-based opens of the last test go through the
 * program's own registry. levels reopens MONLEV on every call, so it sees only what was written
 * and closed before it. The seeding tests cover three cases: a missing table, a table that already
 * has rows, and a table held exclusively by another open.
 */
#include "master/master_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integrity/delete_routines.h"
#include "platform/kit/context.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "test_support.h"

namespace master {
namespace {

class MasterTablesTest : public ::testing::Test {
 protected:
  // Registering in the global dictionary again for each test is harmless, since a repeated call
  // skips what is already declared.
  void SetUp() override { ASSERT_TRUE(registerTables(xbase::DataDictionary::global()).ok()); }

  std::unique_ptr<xbase::WorkArea> open(const std::string& table,
                                        const std::vector<std::string>& indexes) {
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kShared).value();
    for (const std::string& index : indexes) {
      EXPECT_TRUE(a->addIndex(index).ok()) << index;
    }
    return a;
  }

  // The levels of MONLEV in the order of MONLEV1, with the record count.
  std::vector<int> levels(uint32_t* count = nullptr) {
    // A fresh area is opened on each call, so the levels read are the ones on file after any
    // earlier area was closed.
    auto a = open("MONLEV", {"MONLEV1"});
    std::vector<int> out;
    EXPECT_TRUE(a->goTop().ok());
    for (; !a->eof(); (void)a->skip()) {
      out.push_back(static_cast<int>(a->field("Suggest")->number()));
    }
    // recCount counts every record, so comparing it with the walked list shows whether seeding
    // appended duplicates.
    if (count != nullptr) {
      *count = a->recCount().value();
    }
    return out;
  }

  testing_support::TempDir dir_;
};

TEST_F(MasterTablesTest, DeclaresTheTablesOnceWithTheirKeys) {
  // A local dictionary keeps the count of three free of anything else registered globally.
  xbase::DataDictionary local;
  ASSERT_TRUE(registerTables(local).ok());
  ASSERT_TRUE(registerTables(local).ok());  // a second call skips what is declared
  ASSERT_EQ(local.tables().size(), 3u);
  // A lower-case name finds the table, and B4NAME is found in capitals below, so find matches
  // names here whatever their case.
  const xbase::TableDecl* stmast = local.find("stmast");
  ASSERT_NE(stmast, nullptr);
  EXPECT_EQ(stmast->alias, "StMast");
  ASSERT_EQ(stmast->indexes.size(), 3u);
  EXPECT_EQ(stmast->indexes[0].key, "str(StCode,5,0)");
  // The first index of STMAST names a lookup window as well as its key.
  EXPECT_EQ(stmast->indexes[0].lookupWindow, "StMWin");
  EXPECT_EQ(local.find("B4NAME")->alias, "B4Name");
  EXPECT_EQ(local.find("MONLEV")->alias, "MonLev");
}

TEST_F(MasterTablesTest, StockCodeOrderAndFormerNamesNewestFirst) {
  xbase::DataDictionary& dd = xbase::DataDictionary::global();
  ASSERT_TRUE(dd.create(dir_.path().string(), "STMAST").ok());
  ASSERT_TRUE(dd.create(dir_.path().string(), "B4NAME").ok());
  {
    auto a = open("STMAST", {"STMAST1", "STMAST2", "STMAST3"});
    // The codes are appended out of order, and 99999 is the widest code that str(StCode,5,0) can
    // hold.
    for (int code : {700, 5, 99999, 1}) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("StCode", code).ok());
      ASSERT_TRUE(a->replace("StEngName", "stock " + std::to_string(code)).ok());
    }
    std::vector<int> codes;
    ASSERT_TRUE(a->goTop().ok());
    for (; !a->eof(); (void)a->skip()) {
      codes.push_back(static_cast<int>(a->field("StCode")->number()));
    }
    // Ascending numeric order results because str right-aligns every code in five characters.
    EXPECT_EQ(codes, (std::vector<int>{1, 5, 700, 99999}));
    // The seek key must have the same padded form as the key: two blanks, then 700.
    ASSERT_TRUE(a->seek("  700").ok());
    EXPECT_TRUE(a->found());
  }
  auto b = open("B4NAME", {"B4NAME1"});
  // The rows mix stocks and are out of date order. Stock 5 has three start dates and stock 1 has
  // one.
  const std::pair<int, const char*> rows[] = {
      {5, "01/02/2003"}, {5, "01/02/2010"}, {1, "01/01/2020"}, {5, "15/06/2005"}};
  for (const auto& [code, day] : rows) {
    ASSERT_TRUE(b->append().ok());
    ASSERT_TRUE(b->replace("StCode", code).ok());
    ASSERT_TRUE(b->replace("NameStart", xbase::Date::fromText(day)).ok());
  }
  // A seek on the padded code alone lands on the first stock-5 row, which under B4NAME1 is the
  // newest NameStart. The loop stops as soon as the code changes.
  ASSERT_TRUE(b->seek("    5").ok());
  std::vector<std::string> days;
  for (; !b->eof() && b->field("StCode")->number() == 5; (void)b->skip()) {
    days.push_back(b->field("NameStart")->date().toText());
  }
  EXPECT_EQ(days, (std::vector<std::string>{"01/02/2010", "15/06/2005", "01/02/2003"}));
}

TEST_F(MasterTablesTest, SeedingGivesTheTenLevelsOnce) {
  // With no MONLEV file present, seeding creates it and writes levels 0 to 9.
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());  // creates the missing table
  EXPECT_EQ(levels(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A second seeding finds rows already present and adds none, so both the walk and recCount stay
  // at 10.
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());
  uint32_t count = 0;
  EXPECT_EQ(levels(&count).size(), 10u);
  EXPECT_EQ(count, 10u);
}

TEST_F(MasterTablesTest, SeedingLeavesATableWithRowsAlone) {
  ASSERT_TRUE(xbase::DataDictionary::global().create(dir_.path().string(), "MONLEV").ok());
  {
    auto a = open("MONLEV", {"MONLEV1"});
    for (int level : {1, 9}) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("Suggest", level).ok());
    }
  }
  // A table that already has rows is left as it is: levels 1 and 9 remain, and 0 and 2 to 8 are
  // not added.
  ASSERT_TRUE(seedTables(dir_.path().string()).ok());
  EXPECT_EQ(levels(), (std::vector<int>{1, 9}));
}

TEST_F(MasterTablesTest, SeedingRefusedWhileAnotherOpenHoldsTheTable) {
  ASSERT_TRUE(xbase::DataDictionary::global().create(dir_.path().string(), "MONLEV").ok());
  // The exclusive open stands for another copy of the program holding the table.
  auto holder = xbase::WorkArea::open(dir_.file("MONLEV"), xbase::ShareMode::kExclusive).value();
  EXPECT_FALSE(seedTables(dir_.path().string()).ok());
  // The table is released before levels opens it shared. The table is still empty, which shows
  // that the refused seeding wrote nothing.
  holder.reset();
  EXPECT_TRUE(levels().empty());
}

TEST_F(MasterTablesTest, DeleteRoutinesOfLevelsAndFormerNames) {
  const std::string folder = dir_.path().string();
  ASSERT_TRUE(seedTables(folder).ok());
  ASSERT_TRUE(xbase::DataDictionary::global().create(folder, "B4NAME").ok());
  {
    auto b = open("B4NAME", {"B4NAME1"});
    ASSERT_TRUE(b->append().ok());
    ASSERT_TRUE(b->replace("StCode", 5).ok());
  }
  // Delete routines are registered by alias before findDeleteRoutine and DID can look them up.
  integrity::registerDeleteRoutines();
  kit::setTableFolder(folder);
  // With zero retry seconds, the locked case below is refused at once instead of waiting for the
  // lock.
  kit::setLockRetrySeconds(0);
  kit::Context context;
  kit::ContextScope scope(context);
  kit::OpenStack stack;
  // DFUSE opens by alias onto the stack. B4Name is opened last, so it is the current area when the
  // MonLev routine runs.
  ASSERT_TRUE(kit::DFUSE("MonLev", 0, stack));
  ASSERT_TRUE(kit::DFUSE("B4Name", 0, stack));
  xbase::WorkArea* monlev = xbase::Workspace::active().find("MonLev");
  xbase::WorkArea* b4name = xbase::Workspace::active().find("B4Name");
  // This positions MonLev on the level-3 row, the record that the routine is expected to delete.
  ASSERT_TRUE(monlev->seek("3").ok());

  // Called by alias from another table's work area: the level goes, the selection stays.
  const kit::DeleteRoutine* levels = kit::findDeleteRoutine("MonLev");
  // The routine is looked up by MonLev's alias and called while B4Name is selected. It deletes the
  // current MonLev record and leaves B4Name selected.
  ASSERT_NE(levels, nullptr);
  EXPECT_TRUE((*levels)(true));
  EXPECT_TRUE(monlev->deleted());
  EXPECT_EQ(xbase::Workspace::active().current(), b4name);

  // Another open holds the former name's row: nothing is deleted.
  auto other = open("B4NAME", {});
  // A second, index-less area locks record 1, which is the only B4NAME row.
  ASSERT_TRUE(other->lockRecord(1).ok());
  // While the lock is held, DID refuses and the row stays undeleted. After unlockAll, the same
  // call succeeds.
  EXPECT_FALSE(integrity::DID("B4NAME"));
  EXPECT_FALSE(b4name->deleted());
  other->unlockAll();
  EXPECT_TRUE(integrity::DID("B4NAME"));
  EXPECT_TRUE(b4name->deleted());
  // The DFUSE opens are closed and the folder is cleared, so later tests do not look in this
  // temporary folder.
  kit::DFCLOSE(stack);
  kit::setTableFolder("");
}

}  // namespace
}  // namespace master
