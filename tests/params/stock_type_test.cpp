#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "other_copy.h"
#include "params/params_fixture.h"
#include "params/stm104.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/test_driver.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/os_file.h"
#include "texts/message_table1.h"

namespace params {
namespace {

class StockTypeTest : public ParamsFixture {
 protected:
  void SetUp() override {
    ParamsFixture::SetUp();
    empty("STTYPE");
    addType("SEC", "Main Board Security");
    addType("WAR", "Warrant");
  }
  void addType(const char* code, const char* english) {
    auto a = open("STTYPE", "STTYPE1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("TypeCode", code).ok());
    ASSERT_TRUE(a->replace("TypeEng", english).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  std::vector<std::vector<std::string>> types() { return rows("STTYPE", "STTYPE1"); }
};

TEST_F(StockTypeTest, InsertModifyWithRefusedCheckAndDelete) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  // Insert: a code in the table is refused on leaving the field; small letters are stored in
  // capitals.
  s.act("anr");
  s.type("TypeCode", "sec");
  s.type("TypeCode", "gem");
  s.type("TypeEng", "Growth Enterprise Market");
  s.type("TypeChi", "創業板"_b5);
  s.act("wri");
  // Modify the new row: the code cannot be entered, the English text changes.
  s.act("mcr");
  s.type("TypeCode", "XYZ");
  s.type("TypeEng", "GEM board");
  s.act("wri");
  // Delete the row under the cursor, the new one.
  s.act("ecr");
  ui_->answerBoxes({1, 1});  // the duplicate box, then yes to the question
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TypeCode:2", "TypeCode:1"}));
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Record Duplicate !", "Confirm RECORD deletion !"}));
  EXPECT_EQ(types(), (std::vector<std::vector<std::string>>{{"SEC", "Main Board Security", ""},
                                                            {"WAR", "Warrant", ""}}));
  EXPECT_EQ(xbase::Workspace::active().find("StType"), nullptr);
}

TEST_F(StockTypeTest, SavedRowIsShownWithTheCursorOnItAndModifyKeepsItsCode) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "gem");
  s.type("TypeEng", "Growth");
  s.act("wri");
  s.act("mcr");
  s.type("TypeEng", "Growth Enterprise Market");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_TRUE(s.refusals.empty());
  EXPECT_EQ(types()[0], (std::vector<std::string>{"GEM", "Growth Enterprise Market", ""}));
  const kit::WindowSnapshot& browse = s.snapshots.back();
  EXPECT_EQ(browse.title, "Stock Type Maintenance");
  ASSERT_EQ(browse.currentRow, 0);
  EXPECT_EQ(browse.rows[0].cells[0], "GEM   ");
}

TEST_F(StockTypeTest, AnEmptyCodeIsRefusedAndACancelledInsertSavesNothing) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "   ");
  s.act("wri");  // refused again: the code is still empty
  s.act("esc");  // the insert is cancelled
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(s.refusals, (std::vector<std::string>{"TypeCode:2", "TypeCode:2"}));
  EXPECT_EQ(ui_->boxes.size(), 2u);
  EXPECT_EQ(types().size(), 2u);
}

TEST_F(StockTypeTest, InsertEndedWithNewStartsAnotherInsert) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "ETF");
  s.act("new");
  s.type("TypeCode", "CBB");  // the second insert starts at once
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  ASSERT_EQ(types().size(), 4u);
  EXPECT_EQ(types()[0][0], "CBB");
  EXPECT_EQ(types()[1][0], "ETF");
}

TEST_F(StockTypeTest, DeleteAnsweredNoKeepsTheRow) {
  kit::TestDriver driver;
  driver.script.act("ecr");
  driver.script.act("esc");
  ui_->answerBoxes({2});
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(types().size(), 2u);
}

TEST_F(StockTypeTest, EmptyTableRefusesModifyAndDelete) {
  empty("STTYPE");
  kit::TestDriver driver;
  driver.script.act("mcr");
  driver.script.act("ecr");
  driver.script.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"No records to modify !", "No records to delete !"}));
}

TEST_F(StockTypeTest, EditorTitleIsItsIdInBothLanguagesAndLockedRowIsNotEdited) {
  auto other = open("STTYPE", "STTYPE1");
  ASSERT_TRUE(other->goTop().ok());
  ASSERT_TRUE(other->lockRecord().ok());  // SEC, the first row
  for (const char* lang : {"ENG", "CHI"}) {
    common::app().pSysLang = lang;
    kit::TestDriver driver;
    driver.script.act("mcr");
    driver.script.type("TypeEng", "Changed");
    driver.script.act("wri");
    driver.script.act("esc");
    EXPECT_TRUE(STM104EXE());
    EXPECT_EQ(driver.script.shownScreens.back(), "STM104E") << lang;
  }
  EXPECT_EQ(types()[0][1], "Main Board Security");
}

// Another copy of the program holds the record lock of SEC, the first row: Modify tells the user
// and edits nothing; Delete, answered yes, tells the user, deletes nothing and leaves the cursor
// on SEC.
TEST_F(StockTypeTest, ARowAnotherCopyHoldsIsNeitherEditedNorDeletedAndTheUserIsTold) {
  testing_support::OtherCopy other([this](testing_support::OtherCopy::Line& line) {
    auto a = open("STTYPE", "STTYPE1");
    line.say(a->goTop().ok() && a->lockRecord().ok() ? 'y' : 'n');
    line.hear();
  });
  ASSERT_EQ(other.hear(), 'y');
  kit::TestDriver driver;
  driver.script.act("mcr");
  driver.script.act("ecr");
  ui_->answerBoxes({1, 1, 1});  // the lock box, yes to the question, the lock box
  driver.script.act("esc");
  EXPECT_TRUE(STM104EXE());
  const std::string refused = texts::DFSTDMSG(192) + " 1";
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{refused, "Confirm RECORD deletion !", refused}));
  const kit::WindowSnapshot& browse = driver.script.last();
  ASSERT_GE(browse.currentRow, 0);
  EXPECT_EQ(browse.rows[static_cast<size_t>(browse.currentRow)].recno, 1u);
  EXPECT_EQ(types(), (std::vector<std::vector<std::string>>{{"SEC", "Main Board Security", ""},
                                                            {"WAR", "Warrant", ""}}));
}

// Another copy holds the whole table: saving an add is refused with the kit's message and the
// form stays with the user's input; nothing is written without the table lock.
TEST_F(StockTypeTest, AddIsNotSavedWhileAnotherCopyHoldsTheTable) {
  testing_support::OtherCopy other([this](testing_support::OtherCopy::Line& line) {
    auto a = open("STTYPE", "STTYPE1");
    line.say(a->lockFile().ok() ? 'y' : 'n');
    line.hear();
  });
  ASSERT_EQ(other.hear(), 'y');
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "ETF");
  s.act("wri");
  s.act("wri");
  s.act("esc");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  const std::string refused = texts::DFSTDMSG(191) + " STTYPE";
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{refused, refused}));
  EXPECT_EQ(types().size(), 2u);
}

// The scripted sink, which runs `onPause` at the first pause between two lock tries.
class PausingUi : public kit::ScriptedUi {
 public:
  std::function<void()> onPause;
  void pause(double seconds) override {
    if (onPause) {
      std::exchange(onPause, nullptr)();
    }
    ScriptedUi::pause(seconds);
  }
};

// The key check at saving runs under the table lock and sees a key that another copy added after
// the user's own checks passed: the add is refused with the form kept, and saved once the key
// is changed.
TEST_F(StockTypeTest, KeyAddedByAnotherCopyBeforeTheSaveIsRefusedAtTheSave) {
  testing_support::OtherCopy other([this](testing_support::OtherCopy::Line& line) {
    auto a = open("STTYPE", "STTYPE1");
    line.say(a->lockFile().ok() ? 'y' : 'n');
    line.hear();  // the user has confirmed; the program waits for the table lock
    bool added = a->append().ok() && a->replace("TypeCode", "ETF").ok() &&
                 a->replace("TypeEng", "Added elsewhere").ok() && a->commit().ok();
    a->unlockFile();
    line.say(added ? 'd' : 'n');
    line.hear();
  });
  ASSERT_EQ(other.hear(), 'y');
  kit::setLockRetrySeconds(10);
  auto owned = std::make_unique<PausingUi>();
  PausingUi* ui = owned.get();
  auto previous = kit::setUi(std::move(owned));
  char added = 0;
  ui->onPause = [&] {
    other.say();
    added = other.hear();
  };
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "ETF");
  s.type("TypeEng", "Exchange traded fund");
  s.act("wri");
  s.type("TypeCode", "ETN");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(added, 'd');
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text.rfind("Record Duplicate", 0), 0u) << ui->boxes[0].text;
  EXPECT_EQ(types(), (std::vector<std::vector<std::string>>{{"ETF", "Added elsewhere", ""},
                                                            {"ETN", "Exchange traded fund", ""},
                                                            {"SEC", "Main Board Security", ""},
                                                            {"WAR", "Warrant", ""}}));
  kit::setUi(std::move(previous));
}

// The scripted sink, which runs `onBox` with the number (from 0) of each box before answering it.
class HookedBoxUi : public kit::ScriptedUi {
 public:
  std::function<void(int)> onBox;
  int box(kit::BoxKind kind, const std::string& title, const std::string& text,
          const std::vector<std::string>& buttons, int preset) override {
    if (onBox) {
      onBox(shown_++);
    }
    return ScriptedUi::box(kind, title, text, buttons, preset);
  }

 private:
  int shown_ = 0;
};

// Another copy stopped in the middle of an append and keeps the table's append lock: a save does
// not wait for it without end; after the kit's lock time it asks whether to try again. Esc and NO
// store nothing and leave the form with the user's input; Yes, once the other copy has let go,
// stores the row.
TEST_F(StockTypeTest, SaveThatMeetsAnotherCopysAppendAsksWhetherToTryAgain) {
  const std::string table = xbase::resolveFileName(folder() + "/STTYPE", ".DBF");
  testing_support::OtherCopy other([&table](testing_support::OtherCopy::Line& line) {
    auto file = xbase::OsFile::open(table, true);
    line.say(
        file.ok() &&
                file->tryLock(xbase::DbfFile::kAppendLockByte, 1, xbase::LockMode::kExclusive).ok()
            ? 'y'
            : 'n');
    line.hear();  // held until the user has answered twice
    file->unlock(xbase::DbfFile::kAppendLockByte, 1);
    line.say('r');
    line.hear();
  });
  ASSERT_EQ(other.hear(), 'y');
  auto owned = std::make_unique<HookedBoxUi>();
  HookedBoxUi* ui = owned.get();
  auto previous = kit::setUi(std::move(owned));
  char released = 0;
  ui->onBox = [&](int box) {
    if (box == 2) {
      other.say();
      released = other.hear();
    }
  };
  ui->answerBoxes({0, 2, 1});  // Esc, NO, Yes
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("anr");
  s.type("TypeCode", "ETF");
  s.type("TypeEng", "Exchange traded fund");
  s.act("wri");
  s.act("wri");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  EXPECT_EQ(released, 'r');
  ASSERT_EQ(ui->boxes.size(), 3u);
  for (const auto& box : ui->boxes) {
    EXPECT_EQ(box.text, "File STTYPE used by another user, retry ?");
  }
  EXPECT_EQ(types(), (std::vector<std::vector<std::string>>{{"ETF", "Exchange traded fund", ""},
                                                            {"SEC", "Main Board Security", ""},
                                                            {"WAR", "Warrant", ""}}));
  kit::setUi(std::move(previous));
}

// Help in a form (waiting, and during an edit) and printing the browse are switched off: each
// shows the warning and the screen goes on.
TEST_F(StockTypeTest, HelpAndPrintWindowShowTheSwitchedOffWarning) {
  kit::TestDriver driver;
  kit::Script& s = driver.script;
  s.act("prw");
  s.act("anr");
  s.act("hlp");
  s.type("TypeCode", "ETF");
  s.act("wri");
  s.act("esc");
  EXPECT_TRUE(STM104EXE());
  s.act("hlp");
  s.act("esc");
  EXPECT_TRUE(STM104EEXE());
  EXPECT_EQ(boxTexts(), std::vector<std::string>(3, "Function disable !"));
  for (const auto& box : ui_->boxes) {
    EXPECT_EQ(box.kind, kit::BoxKind::kWarning);
  }
  EXPECT_EQ(types().size(), 3u);  // the add went on after the help
}

}  // namespace
}  // namespace params
