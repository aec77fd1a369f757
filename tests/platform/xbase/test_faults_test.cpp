// The faults a test can make the engine raise: the Nth operation of one kind on one table fails,
// nothing else does, and nothing stays armed after the fault's scope.
#include "platform/xbase/test_faults.h"

#include <gtest/gtest.h>

#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "test_support.h"

namespace xbase {
namespace {

// SetUp creates FIRST.DBF and OTHER.DBF, each with the single field CODE C5, so that a fault armed
// on one table can be checked against the other.
class TestFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto schema = Schema::make({{"CODE", FieldType::kCharacter, 5, 0}});
    ASSERT_TRUE(schema.ok());
    for (const char* name : {"FIRST.DBF", "OTHER.DBF"}) {
      ASSERT_TRUE(DbfFile::create(dir_.file(name), *schema).ok());
    }
  }

  // The area stays owned by ws_, so the returned reference is valid for the whole test.
  WorkArea& open(const char* name) {
    auto a = ws_.open(dir_.file(name), ShareMode::kExclusive);
    EXPECT_TRUE(a.ok()) << a.status().toString();
    return **a;
  }

  // Appends rows "1".."n" and builds an index on CODE.
  void fill(WorkArea& a, int n) {
    for (int i = 1; i <= n; ++i) {
      ASSERT_TRUE(a.append({{"CODE", std::to_string(i)}}).ok());
    }
    // The index file is named after the alias plus "1"; for example, alias FIRST gives FIRST1.
    ASSERT_TRUE(a.createIndex(dir_.file(a.alias() + "1"), "CODE").ok());
  }

  testing_support::TempDir dir_;
  Workspace ws_;
};

// Each operation kind is checked the same way. The first call passes, the second is refused with
// an IO error that names the table file, and the third passes again.
TEST_F(TestFaultsTest, TheNthOperationOfItsKindOnItsTableFailsOnce) {
  WorkArea& first = open("first");
  WorkArea& other = open("other");
  fill(first, 4);
  fill(other, 4);
  struct Case {
    FaultOp op;
    std::function<Status()> call;
  };
  const Case cases[] = {
      {FaultOp::kAppend,
       [&] {
         return first.append({{"CODE", "9"}});
       }},
      {FaultOp::kReplace, [&] { return first.replace("CODE", "8"); }},
      {FaultOp::kCommit, [&] { return first.commit(); }},
      {FaultOp::kSkip, [&] { return first.skip(); }},
      {FaultOp::kSeek, [&] { return first.seek("1"); }},
      {FaultOp::kDelete, [&] { return first.deleteRecord(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    // Going to the top before each case means that skip, replace and delete act on a real row.
    ASSERT_TRUE(first.goTop().ok());
    // A count of 2 arms the second call of this kind on FIRST.
    ScopedFault fault("FIRST", c.op, 2);
    EXPECT_TRUE(c.call().ok());
    EXPECT_FALSE(fault.fired());
    // The position is taken just before the refused call, so the check below compares it with the
    // state the refusal must leave.
    const uint32_t recno = first.recno();
    Status refused = c.call();
    EXPECT_TRUE(refused.isIoError()) << refused.toString();
    EXPECT_NE(refused.message().find("FIRST.DBF"), std::string::npos) << refused.message();
    EXPECT_TRUE(fault.fired());
    // A refused operation changed nothing: the position stands.
    EXPECT_EQ(first.recno(), recno);
    EXPECT_TRUE(c.call().ok()) << "fires once";
  }
  // The other table was never refused.
  ScopedFault fault("first", FaultOp::kSkip);
  EXPECT_TRUE(other.goTop().ok());
  EXPECT_TRUE(other.skip().ok());
  EXPECT_FALSE(fault.fired());
}

TEST_F(TestFaultsTest, ARefusedAppendAddsNoRowAndARefusedWriteLeavesTheRow) {
  WorkArea& first = open("first");
  fill(first, 2);
  {
    // Without a count, the very first append is refused.
    ScopedFault fault("FIRST", FaultOp::kAppend);
    EXPECT_FALSE(first.append({{"CODE", "9"}}).ok());
  }
  // The refused append left the row count at 2.
  EXPECT_EQ(*first.recCount(), 2u);
  ASSERT_TRUE(first.goTop().ok());
  {
    ScopedFault fault("FIRST", FaultOp::kReplace);
    EXPECT_FALSE(first.replace({{"CODE", "7"}}).ok());
  }
  ASSERT_TRUE(first.goTo(1).ok());
  // Record 1 still holds "1" padded to the five-byte field width.
  EXPECT_EQ(first.fieldBytes(0), "1    ");
}

TEST_F(TestFaultsTest, NothingStaysArmedAfterItsScope) {
  WorkArea& first = open("first");
  fill(first, 3);
  {
    // A count of 5 is never reached here. Leaving the scope disarms both faults whether or not
    // they fired.
    ScopedFault a("FIRST", FaultOp::kSkip, 5);
    ScopedFault b("FIRST", FaultOp::kSeek, 5);
    EXPECT_TRUE(faultsArmed());
  }
  EXPECT_FALSE(faultsArmed());
  ASSERT_TRUE(first.goTop().ok());
  // Ten skips and ten seeks run well past the former count of 5, and none of them is refused.
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(first.skip(0).ok());
    EXPECT_TRUE(first.seek("2").ok());
  }
}

}  // namespace
}  // namespace xbase
