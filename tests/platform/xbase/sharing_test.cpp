// Shared and exclusive opens, record and file locks between copies of the program (processes)
// and between two opens in one process.
#include <gtest/gtest.h>

#include <functional>

#include "other_copy.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace xbase {
namespace {

// Runs `hold` in a child process, which keeps what it opened and locked until the object goes
// away. The child reports whether `hold` succeeded.
class OtherCopy {
 public:
  // Runs in the child: it reports whether hold succeeded, then waits on hear(), so the child keeps
  // its opens and locks until the parent's end goes away. held_ is set from the child's answer, so
  // the constructor returns only after hold has finished in the child.
  explicit OtherCopy(const std::function<bool()>& hold)
      : copy_([&hold](testing_support::OtherCopy::Line& line) {
          line.say(hold() ? 'y' : 'n');
          line.hear();
        }),
        held_(copy_.hear() == 'y') {}
  bool held() const { return held_; }

 private:
  // Must stay declared before held_, because held_'s initializer reads from copy_.
  testing_support::OtherCopy copy_;
  bool held_;
};

class SharingTest : public ::testing::Test {
 protected:
  // Builds a three-record table and an index T1 on CODE through an exclusive open. `a` is local,
  // so that open ends with SetUp, before any test opens the file.
  void SetUp() override {
    auto schema =
        Schema::make({{"CODE", FieldType::kCharacter, 5, 0}, {"PRICE", FieldType::kNumeric, 8, 2}})
            .value();
    ASSERT_TRUE(DbfFile::create(path(), schema).ok());
    auto a = WorkArea::open(path(), ShareMode::kExclusive).value();
    for (const char* code : {"00001", "00002", "00003"}) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("CODE", std::string(code)).ok());
    }
    ASSERT_TRUE(a->createIndex(dir_.file("T1"), "CODE").ok());
  }
  std::string path() const { return dir_.file("T.DBF"); }

  testing_support::TempDir dir_;
};

// Hold is what the first open takes and Try is what the second attempts. kRecordLock3 shows that a
// different record is not blocked.
enum class Hold { kExclusiveOpen, kSharedOpen, kRecordLock2, kFileLock };
enum class Try { kExclusiveOpen, kSharedOpen, kRecordLock2, kRecordLock3, kFileLock };

struct LockCase {
  const char* name;
  Hold hold;
  Try attempt;
  bool granted;
};

// Opens exclusively only for kExclusiveOpen. A failed open or lock returns false, so the child
// answers 'n'.
bool holdInChild(const std::string& path, Hold hold) {
  ShareMode mode = hold == Hold::kExclusiveOpen ? ShareMode::kExclusive : ShareMode::kShared;
  // Leaked on purpose: the child keeps it until it exits.
  auto a = WorkArea::open(path, mode);
  if (!a.ok()) {
    return false;
  }
  WorkArea* area = a->release();
  switch (hold) {
    case Hold::kRecordLock2:
      return area->lockRecord(2).ok();
    case Hold::kFileLock:
      return area->lockFile().ok();
    default:
      return true;
  }
}

// The area is local, so whatever it opened or locked ends on return. A refused open returns that
// refusal's status, otherwise the lock's status.
Status attemptHere(const std::string& path, Try attempt) {
  ShareMode mode = attempt == Try::kExclusiveOpen ? ShareMode::kExclusive : ShareMode::kShared;
  auto a = WorkArea::open(path, mode);
  if (!a.ok()) {
    return a.status();
  }
  switch (attempt) {
    case Try::kRecordLock2:
      return (*a)->lockRecord(2);
    case Try::kRecordLock3:
      return (*a)->lockRecord(3);
    case Try::kFileLock:
      return (*a)->lockFile();
    default:
      return Status::Ok();
  }
}

const LockCase kLockCases[] = {
    {"ExclusiveBlocksShared", Hold::kExclusiveOpen, Try::kSharedOpen, false},
    {"ExclusiveBlocksExclusive", Hold::kExclusiveOpen, Try::kExclusiveOpen, false},
    {"SharedBlocksExclusive", Hold::kSharedOpen, Try::kExclusiveOpen, false},
    {"SharedAllowsShared", Hold::kSharedOpen, Try::kSharedOpen, true},
    {"RecordLockBlocksSameRecord", Hold::kRecordLock2, Try::kRecordLock2, false},
    {"RecordLockAllowsOtherRecord", Hold::kRecordLock2, Try::kRecordLock3, true},
    {"RecordLockBlocksFileLock", Hold::kRecordLock2, Try::kFileLock, false},
    {"FileLockBlocksRecordLock", Hold::kFileLock, Try::kRecordLock3, false},
    {"FileLockBlocksFileLock", Hold::kFileLock, Try::kFileLock, false},
};

// Each iteration starts a fresh child and ends it when `other` leaves scope, so no case sees
// another's locks. A refusal must be a lock status whose message names the table file.
TEST_F(SharingTest, LocksConflictBetweenProcesses) {
  for (const LockCase& c : kLockCases) {
    SCOPED_TRACE(c.name);
    OtherCopy other([&] { return holdInChild(path(), c.hold); });
    ASSERT_TRUE(other.held());
    Status s = attemptHere(path(), c.attempt);
    EXPECT_EQ(s.ok(), c.granted) << s.toString();
    if (!c.granted) {
      EXPECT_TRUE(s.isLocked()) << s.toString();
      EXPECT_NE(s.message().find("T.DBF"), std::string::npos) << s.message();
    }
  }
}

// The holder is released at the end of each iteration, and only success or failure is compared
// here.
TEST_F(SharingTest, LocksConflictBetweenTwoOpensInOneProcess) {
  for (const LockCase& c : kLockCases) {
    SCOPED_TRACE(c.name);
    ShareMode mode = c.hold == Hold::kExclusiveOpen ? ShareMode::kExclusive : ShareMode::kShared;
    auto holder = WorkArea::open(path(), mode);
    ASSERT_TRUE(holder.ok());
    if (c.hold == Hold::kRecordLock2) {
      ASSERT_TRUE((*holder)->lockRecord(2).ok());
    } else if (c.hold == Hold::kFileLock) {
      ASSERT_TRUE((*holder)->lockFile().ok());
    }
    EXPECT_EQ(attemptHere(path(), c.attempt).ok(), c.granted);
  }
}

// While the child holds record 2, this copy's lock on it is refused. Once the child is gone the
// record can be taken. unlockAll then frees both the record and the file, so a new child can lock
// the file.
TEST_F(SharingTest, ReleasedLocksCanBeTakenAgain) {
  auto mine = WorkArea::open(path(), ShareMode::kShared).value();
  {
    OtherCopy other([&] { return holdInChild(path(), Hold::kRecordLock2); });
    EXPECT_TRUE(mine->lockRecord(2).isLocked());
  }
  EXPECT_TRUE(mine->lockRecord(2).ok());
  // Holding the record and then the file, then unlocking all, frees both for others.
  EXPECT_TRUE(mine->lockFile().ok());
  mine->unlockAll();
  OtherCopy other([&] { return holdInChild(path(), Hold::kFileLock); });
  EXPECT_TRUE(other.held());
}

// unlockFile drops only the file lock: a second open still finds record 2 locked and record 3
// free.
TEST_F(SharingTest, UnlockingTheFileKeepsRecordLocks) {
  auto mine = WorkArea::open(path(), ShareMode::kShared).value();
  ASSERT_TRUE(mine->lockRecord(2).ok());
  ASSERT_TRUE(mine->lockFile().ok());
  mine->unlockFile();
  auto other = WorkArea::open(path(), ShareMode::kShared).value();
  EXPECT_TRUE(other->lockRecord(2).isLocked());
  EXPECT_TRUE(other->lockRecord(3).ok());
  EXPECT_TRUE(mine->table().isRecordLocked(2));
  EXPECT_FALSE(mine->table().isFileLocked());
}

// A table read and closed leaves its mappings for the next open, but none of its locks: an
// exclusive open then succeeds here and in another copy.
TEST_F(SharingTest, AClosedTableLeavesNoLockBehind) {
  {
    auto mine = WorkArea::open(path(), ShareMode::kShared).value();
    ASSERT_TRUE(mine->addIndex(dir_.file("T1")).ok());
    ASSERT_TRUE(mine->seek("00002").ok());
    ASSERT_TRUE(mine->found());
    ASSERT_TRUE(mine->lockRecord(2).ok());
    ASSERT_TRUE(mine->lockFile().ok());
  }
  // Mappings kept after close must not hold a lock, so an exclusive open in a child and then here
  // both succeed.
  ASSERT_GT(keptMappingCount(), 0u);
  {
    OtherCopy other([&] { return holdInChild(path(), Hold::kExclusiveOpen); });
    EXPECT_TRUE(other.held());
  }
  auto again = WorkArea::open(path(), ShareMode::kExclusive);
  EXPECT_TRUE(again.ok()) << again.status().toString();
}

// Creating over an open table is refused as locked, and the table keeps its 3 records and their
// contents.
TEST_F(SharingTest, CreatingOverAHeldTableIsRefused) {
  auto held = WorkArea::open(path(), ShareMode::kShared).value();
  Status s = DbfFile::create(path(), held->schema());
  EXPECT_TRUE(s.isLocked()) << s.toString();
  EXPECT_EQ(*held->recCount(), 3u);
  ASSERT_TRUE(held->goTop().ok());
  EXPECT_EQ(held->fieldBytes(0), "00001");
}

TEST_F(SharingTest, SharedOpenSeesWhatAnotherCopyWrote) {
  auto mine = WorkArea::open(path(), ShareMode::kShared).value();
  ASSERT_TRUE(mine->addIndex("T1").ok());
  ASSERT_TRUE(mine->seek("00002").ok());
  ASSERT_TRUE(mine->found());
  {
    OtherCopy writer([&] {
      auto a = WorkArea::open(path(), ShareMode::kShared);
      // The child names the index in lower case and must still open it.
      if (!a.ok() || !(*a)->addIndex("t1").ok()) {
        return false;
      }
      WorkArea& w = **a;
      bool ok = w.append().ok() && w.replace("CODE", std::string("00000")).ok() &&
                w.replace("PRICE", 9.5).ok();
      // Changes the price of the record this copy's cursor sits on.
      ok = ok && w.seek("00002").ok() && w.replace("PRICE", 2.25).ok();
      return ok;
    });
    ASSERT_TRUE(writer.held());
  }
  // The new row count shows without moving the cursor.
  EXPECT_EQ(*mine->recCount(), 4u);
  // The record under the cursor is read again on the next move; the index knows the new row.
  ASSERT_TRUE(mine->skip(0).ok());
  EXPECT_DOUBLE_EQ(mine->fieldAt(1).number(), 2.25);
  // In index order the new row "00000" comes first.
  ASSERT_TRUE(mine->goTop().ok());
  EXPECT_EQ(mine->fieldBytes(0), "00000");
  EXPECT_DOUBLE_EQ(mine->fieldAt(1).number(), 9.5);
  ASSERT_TRUE(mine->skip().ok());
  EXPECT_EQ(mine->fieldBytes(0), "00001");
}

TEST_F(SharingTest, AppendsFromTwoCopiesAllArrive) {
  constexpr int kEach = 200;
  {
    OtherCopy a([&] {
      auto w = WorkArea::open(path(), ShareMode::kShared);
      if (!w.ok() || !(*w)->addIndex("T1").ok()) {
        return false;
      }
      for (int i = 0; i < kEach; ++i) {
        if (!(*w)->append().ok() || !(*w)->replace("CODE", std::string("A")).ok()) {
          return false;
        }
      }
      return true;
    });
    auto w = WorkArea::open(path(), ShareMode::kShared).value();
    ASSERT_TRUE(w->addIndex("T1").ok());
    for (int i = 0; i < kEach; ++i) {
      ASSERT_TRUE(w->append().ok());
      ASSERT_TRUE(w->replace("CODE", std::string("B")).ok());
    }
    // OtherCopy's constructor waited for the child's answer, so the child's 200 appends finished
    // before this loop. The child keeps its open while this copy appends.
    EXPECT_TRUE(a.held());
  }
  auto w = WorkArea::open(path(), ShareMode::kShared).value();
  ASSERT_TRUE(w->addIndex("T1").ok());
  EXPECT_EQ(*w->recCount(), 3u + 2 * kEach);
  int a = 0;
  int b = 0;
  ASSERT_TRUE(w->goTop().ok());
  while (!w->eof()) {
    // CODE is padded to its 5 positions, so "A" is stored as "A    ".
    a += w->fieldBytes(0) == "A    ";
    b += w->fieldBytes(0) == "B    ";
    ASSERT_TRUE(w->skip().ok());
  }
  EXPECT_EQ(a, kEach);
  EXPECT_EQ(b, kEach);
}

TEST_F(SharingTest, OpensWhileAnotherCopyAppendsSeeWholeRows) {
  // The other copy appends rows (and gives each its key) through a shared open while this one
  // opens and walks in index order over and over: never an error.
  constexpr int kAppends = 3000;
  // A plain fork is used so the child appends while this process keeps opening. _exit ends the
  // child without running the parent's exit handlers.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto w = WorkArea::open(path(), ShareMode::kShared);
    bool ok = w.ok() && (*w)->addIndex("T1").ok();
    for (int i = 0; ok && i < kAppends; ++i) {
      ok = (*w)->append().ok() && (*w)->replace("CODE", std::string("A")).ok();
    }
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  // waitpid with WNOHANG returns 0 while the child runs. After it is reaped, one more full
  // open-and-walk pass runs over the finished file.
  for (bool appending = true; appending;) {
    appending = waitpid(child, &status, WNOHANG) == 0;
    auto w = WorkArea::open(path(), ShareMode::kShared, /*readOnly=*/true);
    ASSERT_TRUE(w.ok()) << w.status().toString();
    Status s = (*w)->addIndex("T1");
    ASSERT_TRUE(s.ok()) << s.toString();
    s = (*w)->goTop();
    while (s.ok() && !(*w)->eof()) {
      s = (*w)->skip();
    }
    ASSERT_TRUE(s.ok()) << s.toString();
  }
  // An exit code of 0 means every open, append and replace in the child succeeded.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto w = WorkArea::open(path(), ShareMode::kShared).value();
  EXPECT_EQ(*w->recCount(), 3u + kAppends);
}

}  // namespace
}  // namespace xbase
