#include "common/table_access.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "common/app_state.h"
#include "platform/kit/context.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/work_area.h"
#include "scripted_session.h"
#include "test_support.h"

namespace common {
namespace {

using namespace kit::literals;

// The scripted sink, with a hook that runs before the n-th box or the n-th wait is answered, so
// that a test can let go of a table at a chosen moment of the retry scheme.
class RetryUi : public kit::ScriptedUi {
 public:
  std::function<void(int boxNumber)> beforeBox;
  std::function<void(int waitNumber)> beforeWait;

  int box(kit::BoxKind kind, const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int preset) override {
    if (beforeBox) {
      beforeBox(static_cast<int>(boxes.size()) + 1);
    }
    return ScriptedUi::box(kind, title, text, buttons, preset);
  }
  int waitKey(double seconds) override {
    if (beforeWait) {
      beforeWait(static_cast<int>(waits.size()) + 1);
    }
    return ScriptedUi::waitKey(seconds);
  }
};

class TableAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto schema = xbase::Schema::make({{"CODE", xbase::FieldType::kCharacter, 5, 0}}).value();
    ASSERT_TRUE(xbase::DbfFile::create(table(), schema).ok());
    {
      auto a = xbase::WorkArea::open(table(), xbase::ShareMode::kExclusive).value();
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->append().ok());
    }
    app().pSysLang = "ENG";
  }
  void TearDown() override { context_.workspace().closeAll(); }

  std::string table() const { return dir_.file("STMAST.DBF"); }
  std::string name() const { return dir_.file("stmast"); }

  testing_support::TempDir dir_;
  kit::Context context_;
  kit::ContextScope scope_{context_};
  testing_support::ScriptedSession<RetryUi> session_;
  RetryUi* ui_ = session_.ui();
};

struct RetryCase {
  const char* name;
  int tries;
  std::vector<int> answers;  // buttons chosen at the questions
  int freeBeforeBox;         // the holder lets go before this question (0: never)
  bool result;
  int questions;
  int beeps;
};

TEST_F(TableAccessTest, SnetuseRetrySchemeAgainstAnExclusiveHolder) {
  const RetryCase cases[] = {
      {"OneTryThenNo", 1, {2}, 0, false, 1, 1},
      {"TwoTriesThenNo", 2, {2}, 0, false, 1, 2},
      {"YesTwiceThenFreed", 1, {1, 1}, 2, true, 2, 2},
      {"YesOnceThenNo", 3, {1, 2}, 0, false, 2, 6},
      {"NegativeCountTriesNothing", -1, {}, 0, false, 0, 0},
      {"CountNineHundredNinetyNineWarns", 999, {}, 0, false, 1, 0},
      {"AboveNineNinetyNineRunsDownFirst", 1001, {}, 0, false, 1, 2},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto holder = xbase::WorkArea::open(table(), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(holder.ok());
    ui_->boxes.clear();
    ui_->tones = 0;
    for (int a : c.answers) {
      ui_->answerBoxes({a});
    }
    ui_->beforeBox = [&](int n) {
      if (n == c.freeBeforeBox) {
        holder->reset();  // freed while the question is up: the next try succeeds
      }
    };
    EXPECT_EQ(SNETUSE(name(), /*exclusive=*/false, c.tries), c.result);
    EXPECT_EQ(static_cast<int>(ui_->boxes.size()), c.questions);
    EXPECT_EQ(ui_->tones, c.beeps);
    for (const auto& b : ui_->boxes) {
      if (c.tries >= 999) {
        EXPECT_EQ(b.kind, kit::BoxKind::kWarning);
        EXPECT_EQ(b.text, "File STMAST in use, try later !");
      } else {
        EXPECT_EQ(b.text, "File STMAST in use, retry ?");
        EXPECT_EQ(b.buttons, (std::vector<std::string>{" Yes ", " NO "}));
      }
    }
    EXPECT_EQ(xbase::Workspace::active().find("STMAST") != nullptr, c.result);
    xbase::Workspace::active().close("STMAST");
  }
}

TEST_F(TableAccessTest, SnetuseOpensUnderTheBareNameWithoutIndexes) {
  ASSERT_TRUE(SNETUSE(name(), /*exclusive=*/true, 1));
  xbase::WorkArea* area = xbase::Workspace::active().current();
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->alias(), "STMAST");
  EXPECT_EQ(area->indexCount(), 0);
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(ui_->tones, 0);
}

TEST_F(TableAccessTest, EndlessCountNeverAsks) {
  auto holder = xbase::WorkArea::open(table(), xbase::ShareMode::kExclusive);
  ui_->beforeWait = [&](int n) {
    if (n == 6) {
      holder->reset();
    }
  };
  EXPECT_TRUE(SNETUSE(name(), false, 0));
  EXPECT_TRUE(ui_->boxes.empty());
  EXPECT_EQ(ui_->waits.size(), 6u);
  for (double w : ui_->waits) {
    EXPECT_DOUBLE_EQ(w, 0.5);
  }
}

TEST_F(TableAccessTest, KeyPressedDuringAWaitIsDropped) {
  auto holder = xbase::WorkArea::open(table(), xbase::ShareMode::kExclusive);
  kit::Context::current().pushKey('A');  // typed ahead: the first wait takes it
  ui_->answerBoxes({2});
  EXPECT_FALSE(SNETUSE(name(), false, 2));
  EXPECT_FALSE(kit::Context::current().hasKey());
  EXPECT_EQ(ui_->waits.size(), 1u);  // the second pause waited; the first ended on the key
}

TEST_F(TableAccessTest, ChineseTextsWhenLanguageIsNotEnglish) {
  auto holder = xbase::WorkArea::open(table(), xbase::ShareMode::kExclusive);
  for (const char* lang : {"CHI", "eng", ""}) {
    SCOPED_TRACE(lang);
    app().pSysLang = lang;
    ui_->boxes.clear();
    EXPECT_FALSE(SNETUSE(name(), false, 1));
    EXPECT_FALSE(SNETUSE(name(), false, 999));
    ASSERT_EQ(ui_->boxes.size(), 2u);
    EXPECT_EQ(ui_->boxes[0].text, "檔案 STMAST 使用中, 再試  ?"_b5);
    EXPECT_EQ(ui_->boxes[0].buttons, (std::vector<std::string>{" 是 "_b5, " 否 "_b5}));
    EXPECT_EQ(ui_->boxes[1].text, "檔案 STMAST 使用中, 稍後再試 !"_b5);
  }
}

TEST_F(TableAccessTest, MissingTableIsAnErrorNotARetry) {
  EXPECT_FALSE(SNETUSE(dir_.file("NOSUCH"), false, 5));
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
  EXPECT_EQ(ui_->tones, 0);
}

TEST_F(TableAccessTest, RecordAndFileLocksRetryAgainstAnotherProcess) {
  ASSERT_TRUE(SNETUSE(name(), false, 1));
  xbase::WorkArea* mine = xbase::Workspace::active().current();
  ASSERT_TRUE(mine->goTo(2).ok());
  int ready[2];
  int done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t pid = fork();
  if (pid == 0) {
    auto other = xbase::WorkArea::open(table(), xbase::ShareMode::kShared);
    bool ok = other.ok() && (*other)->lockRecord(2).ok();
    char c = ok ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 'n';
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  ui_->answerBoxes({1, 2});  // yes once, then no
  EXPECT_FALSE(SRECLOCK(2));
  ASSERT_EQ(ui_->boxes.size(), 2u);
  EXPECT_EQ(ui_->boxes[0].text, "Record in STMAST used by another user, retry ?");
  EXPECT_EQ(ui_->boxes[0].buttons, (std::vector<std::string>{"Yes", "NO"}));
  EXPECT_EQ(ui_->tones, 4);

  ui_->boxes.clear();
  app().pSysLang = "CHI";
  EXPECT_FALSE(SFILLOCK(1));
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "File STMAST 使用中, 再試  ?"_b5);
  EXPECT_EQ(ui_->boxes[0].buttons, (std::vector<std::string>{"是"_b5, "否"_b5}));

  ASSERT_TRUE(mine->goTo(1).ok());
  EXPECT_TRUE(SRECLOCK(1));  // another record is free

  (void)!write(done[1], &c, 1);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(SFILLOCK(1));
}

TEST_F(TableAccessTest, SaddrecAppendsALockedBlankRecord) {
  ASSERT_TRUE(SNETUSE(name(), false, 1));
  xbase::WorkArea* mine = xbase::Workspace::active().current();
  ASSERT_TRUE(SADDREC(1));
  EXPECT_EQ(mine->recno(), 3u);
  EXPECT_EQ(*mine->recCount(), 3u);
  EXPECT_TRUE(mine->table().isRecordLocked(3));
  // Another open holding the file lock stops the append.
  auto other = xbase::WorkArea::open(table(), xbase::ShareMode::kShared).value();
  EXPECT_TRUE(other->lockFile().isLocked());  // our record lock is in its way
  mine->unlockAll();
  ASSERT_TRUE(other->lockFile().ok());
  EXPECT_FALSE(SADDREC(1));
  EXPECT_EQ(*mine->recCount(), 3u);
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "File STMAST used by another user, retry ?");
}

TEST_F(TableAccessTest, ClearinkeyDropsTypedAheadKeys) {
  kit::Context::current().pushKey('x');
  kit::Context::current().pushKey('y');
  CLEARINKEY();
  EXPECT_FALSE(kit::Context::current().hasKey());
  EXPECT_TRUE(ui_->waits.empty());  // the 255 put in the buffer answered the wait
}

}  // namespace
}  // namespace common
