#include "integrity/delete_routines.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/table_open.h"
#include "platform/kit/table_window.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "shell/subsystems.h"
#include "table_folder_fixture.h"

namespace integrity {
namespace {

// Tables of one numeric field, made in the test's folder and opened in its workspace under
// their alias, with `rows` rows numbered from 1.
class DeleteRoutinesTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    registerDeleteRoutines();
  }

  xbase::WorkArea* make(const std::string& file, const std::string& alias, int rows) {
    xbase::WorkArea* a = makeNumberTable(file, alias, "RowNo", 3);
    for (int i = 1; i <= rows; ++i) {
      EXPECT_TRUE(a->append().ok());
      EXPECT_TRUE(a->replace("RowNo", i).ok());
    }
    EXPECT_TRUE(a->commit().ok());
    EXPECT_TRUE(a->goTop().ok());
    return a;
  }

  std::unique_ptr<xbase::WorkArea> other(const std::string& file) {
    return xbase::WorkArea::open(dir_.file(file), xbase::ShareMode::kShared).value();
  }

  static int liveRows(xbase::WorkArea& a) {
    int n = 0;
    EXPECT_TRUE(a.goTop().ok());
    for (; !a.eof(); (void)a.skip()) {
      ++n;
    }
    return n;
  }
};

// Every table of the program's dictionary has its routine, found by its alias or file name in
// any case, with blanks around it.
TEST_F(DeleteRoutinesTest, EveryTableOfTheProgramHasItsRoutine) {
  ASSERT_TRUE(shell::registerAll().ok());
  const auto tables = xbase::DataDictionary::global().tables();
  ASSERT_FALSE(tables.empty());
  for (const xbase::TableDecl* t : tables) {
    SCOPED_TRACE(t->fileName);
    EXPECT_NE(kit::findDeleteRoutine(t->fileName), nullptr);
    std::string lower = t->alias;
    for (char& ch : lower) {
      ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    EXPECT_NE(kit::findDeleteRoutine(" " + lower + "  "), nullptr);
  }
  EXPECT_EQ(kit::findDeleteRoutine("NOSUCHTABLE"), nullptr);
  EXPECT_EQ(kit::findDeleteRoutine(""), nullptr);
}

// A routine is there before anyone declares its table: it works once the table is open under its
// alias, and leaves the caller's table selected.
TEST_F(DeleteRoutinesTest, RoutineOfAnUndeclaredTableWorksOnceTheTableIsOpen) {
  EXPECT_FALSE(DID("Prn640"));  // not open: nothing to delete
  xbase::WorkArea* other = make("OTHER", "Other", 1);
  xbase::WorkArea* result = make("PRN640", "Prn640", 3);
  ASSERT_TRUE(result->goTo(2).ok());
  ASSERT_TRUE(context_.workspace().select("Other").ok());
  EXPECT_TRUE(DID("prn640"));
  EXPECT_EQ(context_.workspace().current(), other);
  EXPECT_EQ(result->recno(), 2u);
  EXPECT_TRUE(result->deleted());
  EXPECT_EQ(liveRows(*result), 2);
  EXPECT_TRUE(ui_->boxes.empty());
}

// The kit's table window erases through the table's routine when there is one (it takes the
// record lock through the kit, whose refusal is told in a box), else by itself; a refused lock
// deletes nothing either way.
TEST_F(DeleteRoutinesTest, TableWindowErasesThroughTheRoutineFoundByName) {
  struct Case {
    const char* file;
    const char* alias;
    bool held;
    bool deleted;
    size_t boxes;  // the question, and the kit's lock refusal when the routine ran
  };
  const Case cases[] = {
      {"DLYNEWS", "DlyNews", false, true, 1},
      {"DLYNEWS", "DlyNews", true, false, 2},
      {"NOROUT", "NoRout", false, true, 1},
      {"NOROUT", "NoRout", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.alias) + (c.held ? " held" : " free"));
    ASSERT_EQ(kit::findDeleteRoutine(c.alias) != nullptr, std::string(c.file) == "DLYNEWS");
    xbase::WorkArea* a = make(c.file, c.alias, 2);
    auto holder = other(c.file);
    if (c.held) {
      ASSERT_TRUE(holder->lockRecord(1).ok());
    }
    ui_->boxes.clear();
    ui_->answerBoxes({1, 1});  // yes to the question
    {
      kit::TestDriver driver;
      driver.script.act("ecr");
      driver.script.act("esc");
      kit::DDWIN(c.alias);
    }
    EXPECT_EQ(ui_->boxes.size(), c.boxes);
    EXPECT_EQ(liveRows(*a), c.deleted ? 1 : 2);
    holder.reset();
    context_.workspace().closeAll();
  }
}

}  // namespace
}  // namespace integrity
