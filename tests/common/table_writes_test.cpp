// The one way every run writes its rows: a row enters whole or not at all, the first refused
// step is told in the user's language naming the table, and the caller is told to stop.
#include "common/table_writes.h"

#include <gtest/gtest.h>

#include "platform/text/big5.h"
#include "platform/xbase/test_faults.h"
#include "table_folder_fixture.h"

namespace common {
namespace {

using namespace kit::literals;
using xbase::FaultOp;
using xbase::ScopedFault;

class TableWritesTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    TableFolderFixture::SetUp();
    table_ = makeNumberTable("RESULT", "RESULT", "Num", 5);
    ASSERT_NE(table_, nullptr);
  }

  std::vector<std::string> numbers() {
    std::vector<std::string> out;
    for (const auto& row : rows("RESULT", "")) {
      out.push_back(row[0]);
    }
    return out;
  }

  xbase::WorkArea* table_ = nullptr;
};

TEST_F(TableWritesTest, RowsThatAreWrittenAreKeptAndNothingIsTold) {
  EXPECT_TRUE(appendRow(*table_, {{"Num", 1}}));
  EXPECT_TRUE(appendRow(*table_, [&] { return table_->replace("Num", 2); }));
  EXPECT_TRUE(replaceFields(*table_, {{"Num", 3}}));
  EXPECT_TRUE(commitTable(*table_));
  EXPECT_EQ(numbers(), (std::vector<std::string>{"1", "3"}));
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(TableWritesTest, ARefusedStepLeavesNoPartRowAndIsToldOnce) {
  ASSERT_TRUE(appendRow(*table_, {{"Num", 1}}));
  struct Case {
    const char* name;
    FaultOp op;
    std::function<bool()> step;
  };
  const Case cases[] = {
      {"append", FaultOp::kAppend,
       [&] {
         return appendRow(*table_, {{"Num", 2}});
       }},
      {"fill after the append", FaultOp::kReplace,
       [&] { return appendRow(*table_, [&] { return table_->replace("Num", 2); }); }},
      {"field write", FaultOp::kReplace,
       [&] {
         return replaceFields(*table_, {{"Num", 9}});
       }},
      {"commit", FaultOp::kCommit, [&] { return commitTable(*table_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_->boxes.clear();
    ASSERT_TRUE(table_->goTop().ok());
    ScopedFault fault("RESULT", c.op);
    EXPECT_FALSE(c.step());
    EXPECT_TRUE(fault.fired());
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts()[0].find("Cannot write to RESULT, the run is not completed !"),
              std::string::npos)
        << boxTexts()[0];
    EXPECT_NE(boxTexts()[0].find("refused (test fault)"), std::string::npos) << boxTexts()[0];
    // The one row written before stays as it was; no blank or half row stands beside it.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1"}));
  }
}

// When the row a refused step began cannot be deleted again, the user is told that as well.
TEST_F(TableWritesTest, ARowThatCannotBeTakenOutAgainIsTold) {
  ASSERT_TRUE(appendRow(*table_, {{"Num", 1}}));
  ScopedFault fill("RESULT", FaultOp::kReplace);
  ScopedFault drop("RESULT", FaultOp::kDelete);
  EXPECT_FALSE(appendRow(*table_, [&] { return table_->replace("Num", 2); }));
  EXPECT_TRUE(fill.fired());
  EXPECT_TRUE(drop.fired());
  ASSERT_EQ(boxTexts().size(), 2u);
  EXPECT_NE(boxTexts()[1].find("Cannot write to RESULT, the run is not completed !"),
            std::string::npos)
      << boxTexts()[1];
  EXPECT_NE(boxTexts()[1].find("the row begun stays in the table"), std::string::npos)
      << boxTexts()[1];
}

TEST_F(TableWritesTest, AFailedReadIsToldAsOneInTheUsersLanguage) {
  const std::string languageBefore = app().pSysLang;
  app().pSysLang = "CHI";
  ScopedFault fault("RESULT", FaultOp::kSkip);
  EXPECT_FALSE(walked(*table_, table_->skip()));
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_EQ(boxTexts()[0].rfind("未能讀取 "_b5 + "RESULT" + ", 程序未完成 !"_b5, 0), 0u)
      << boxTexts()[0];
  EXPECT_TRUE(walked(*table_, table_->skip()));
  EXPECT_EQ(boxTexts().size(), 1u);
  app().pSysLang = languageBefore;
}

}  // namespace
}  // namespace common
