#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "table_folder_fixture.h"

namespace integrity {
namespace {

constexpr int kStocks[] = {1, 5, 700};

// Three stocks, each with three daily summary rows, two days of two deals, two news items (one
// date) and a former name, the rows of the stocks interleaved in record order. The program's
// STMAST is open through the kit, on stock 5.
class StockCascadeTest : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    seed_ = common::app().pStCodeSeed;
    common::app().pStCodeSeed = "cascade";
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(master::registerTables(dd).ok());
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    registerDeleteRoutines();
    for (const char* t : {"STMAST", "B4NAME", "DLYSUMY", "DLYDETL", "DLYNEWS"}) {
      ASSERT_TRUE(dd.create(folder(), t).ok()) << t;
    }
    auto stmast = open("STMAST");
    auto b4name = open("B4NAME");
    auto sumy = open("DLYSUMY");
    auto detl = open("DLYDETL");
    auto news = open("DLYNEWS");
    for (const char* day : {"02/01/2024", "03/01/2024", "04/01/2024"}) {
      for (int code : kStocks) {
        xbase::Date d = xbase::Date::fromText(day);
        ASSERT_TRUE(sumy->append().ok());
        ASSERT_TRUE(sumy->replace("StCode2", common::STENCODE(code)).ok());
        ASSERT_TRUE(sumy->replace("TxDate", d).ok());
        if (std::string(day) == "02/01/2024") {
          continue;
        }
        for (int seq : {2, 1}) {
          ASSERT_TRUE(detl->append().ok());
          ASSERT_TRUE(detl->replace("StCode2", common::STENCODE(code)).ok());
          ASSERT_TRUE(detl->replace("TxDate", d).ok());
          ASSERT_TRUE(detl->replace("Seq2", seq).ok());
        }
        if (std::string(day) == "04/01/2024") {
          for (const char* seq : {"09:30", "10:15"}) {
            ASSERT_TRUE(news->append().ok());
            ASSERT_TRUE(news->replace("StCode", code).ok());
            ASSERT_TRUE(news->replace("TxDate", d).ok());
            ASSERT_TRUE(news->replace("NewsSeq", std::string(seq)).ok());
            ASSERT_TRUE(news->replace("NewsDesc", std::string("item ") + seq).ok());
          }
        }
      }
    }
    for (int code : kStocks) {
      ASSERT_TRUE(stmast->append().ok());
      ASSERT_TRUE(stmast->replace("StCode", code).ok());
      ASSERT_TRUE(b4name->append().ok());
      ASSERT_TRUE(b4name->replace("StCode", code).ok());
      ASSERT_TRUE(b4name->replace("NameStart", xbase::Date::fromText("01/01/2000")).ok());
    }
    stmast.reset();
    ASSERT_TRUE(kit::DFUSE("StMast", 1, callerStack_));
    stmast_ = context_.workspace().find("StMast");
    ASSERT_TRUE(stmast_->seek("    5").ok());
    ASSERT_TRUE(stmast_->found());
    before_ = snapshot();
  }
  void TearDown() override {
    kit::DFCLOSE(callerStack_);
    common::app().pStCodeSeed = seed_;
    TableFolderFixture::TearDown();
  }

  // An open of its own, outside the kit's workspace, with the table's indexes.
  std::unique_ptr<xbase::WorkArea> open(const std::string& table) {
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kShared).value();
    for (const xbase::IndexDecl& ix : xbase::DataDictionary::global().find(table)->indexes) {
      EXPECT_TRUE(a->addIndex(dir_.file(ix.name)).ok()) << ix.name;
    }
    return a;
  }

  // Per child table: the live rows of each stock, and whether the first order walks in key
  // order.
  struct Table {
    std::map<int, int> rows;
    bool inOrder = true;
    bool operator==(const Table&) const = default;
  };
  std::map<std::string, Table> snapshot() {
    std::map<std::string, Table> out;
    for (const char* t : {"DLYSUMY", "B4NAME", "DLYDETL", "DLYNEWS", "STMAST"}) {
      auto a = open(t);
      Table& table = out[t];
      std::string previous;
      EXPECT_TRUE(a->goTop().ok());
      for (; !a->eof(); (void)a->skip()) {
        int code =
            a->fieldIndex("StCode2") >= 0
                ? static_cast<int>(std::lround(common::STDECODE(a->field("StCode2")->text())))
                : static_cast<int>(a->field("StCode")->number());
        ++table.rows[code];
        std::string key;
        a->indexKey(1).keyInto(a->recordBytes().data(), a->recno(), &key);
        table.inOrder = table.inOrder && previous <= key;
        previous = key;
      }
    }
    return out;
  }

  // Every lock of the tables is free: another open can lock each whole.
  void expectNoLockLeft() {
    for (const char* t : {"DLYSUMY", "B4NAME", "DLYDETL", "DLYNEWS", "STMAST"}) {
      auto a = open(t);
      EXPECT_TRUE(a->lockFile().ok()) << t;
    }
  }

  kit::OpenStack callerStack_;
  xbase::WorkArea* stmast_ = nullptr;
  std::map<std::string, Table> before_;
  std::string seed_;
};

TEST_F(StockCascadeTest, DeletesTheStockWithAllItsRowsAndNothingElse) {
  // DLYNEWS is open in the caller's lists on some row; the other children are not open.
  ASSERT_TRUE(kit::DFUSE("DlyNews", 1, callerStack_));
  xbase::WorkArea* news = context_.workspace().find("DlyNews");
  ASSERT_TRUE(news->goTo(4).ok());
  ASSERT_TRUE(context_.workspace().select("StMast").ok());
  const uint32_t stockRow = stmast_->recno();
  const kit::DeleteRoutine* routine = kit::findDeleteRoutine("StMast");
  ASSERT_NE(routine, nullptr);

  EXPECT_TRUE((*routine)(true));

  std::map<std::string, Table> after = snapshot();
  for (auto& [table, t] : before_) {
    SCOPED_TRACE(table);
    EXPECT_EQ(t.rows.count(5), 1u);
    t.rows.erase(5);  // the other stocks' rows are as they were
    EXPECT_EQ(after[table], t);
    EXPECT_TRUE(after[table].inOrder);
  }
  // STMAST stays on the deleted row; the caller's table is the current one still; the child the
  // caller held is open on its row, the others are closed again.
  EXPECT_EQ(stmast_->recno(), stockRow);
  EXPECT_TRUE(stmast_->deleted());
  EXPECT_EQ(context_.workspace().current(), stmast_);
  EXPECT_EQ(context_.workspace().find("DlyNews"), news);
  EXPECT_EQ(news->recno(), 4u);
  EXPECT_EQ(news->order(), 1);
  for (const char* alias : {"DlySumy", "B4Name", "DlyDetl"}) {
    EXPECT_EQ(context_.workspace().find(alias), nullptr) << alias;
  }
  expectNoLockLeft();
  EXPECT_TRUE(ui_->boxes.empty());
}

// Whatever stops the set-up, nothing at all is deleted, the answer is false and every lock taken
// is given back.
TEST_F(StockCascadeTest, NothingIsDeletedWhenALockCannotBeHad) {
  struct Case {
    const char* name;
    const char* heldTable;  // another open holds a record of it
    bool lock;
    bool rowGone;  // the stock's row deleted meanwhile by another user
  };
  const Case cases[] = {
      {"deals held", "DLYDETL", true, false},
      {"news held, no row lock", "DLYNEWS", false, false},
      {"stock row held", "STMAST", true, false},
      {"stock row deleted meanwhile", nullptr, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<xbase::WorkArea> other;
    if (c.heldTable != nullptr) {
      other = open(c.heldTable);
      ASSERT_TRUE(other->goTop().ok());
      if (std::string(c.heldTable) == "STMAST") {
        ASSERT_TRUE(other->goTo(stmast_->recno()).ok());
      }
      ASSERT_TRUE(other->lockRecord().ok());
    }
    if (c.rowGone) {
      other = open("STMAST");
      ASSERT_TRUE(other->goTo(stmast_->recno()).ok());
      ASSERT_TRUE(other->deleteRecord().ok());
    }
    EXPECT_FALSE(STMASTDID(c.lock));
    other.reset();
    std::map<std::string, Table> after = snapshot();
    if (c.rowGone) {
      after["STMAST"].rows[5] += 1;  // deleted by the other user, not by the cascade
    }
    EXPECT_EQ(after, before_);
    expectNoLockLeft();
    for (const char* alias : {"DlySumy", "B4Name", "DlyDetl", "DlyNews"}) {
      EXPECT_EQ(context_.workspace().find(alias), nullptr) << alias;
    }
    if (c.rowGone) {
      auto a = open("STMAST");
      ASSERT_TRUE(a->goTo(stmast_->recno()).ok());
      ASSERT_TRUE(a->recall().ok());
    }
  }
}

TEST_F(StockCascadeTest, GanttRowGoesWithTheNewsOfItsStock) {
  xbase::WorkArea* g = makeNumberTable("GANTTCH", "GanttCh", "StCode", 5);
  ASSERT_NE(g, nullptr);
  for (int stock : {700, 5}) {
    ASSERT_TRUE(g->append().ok());
    ASSERT_TRUE(g->replace("StCode", stock).ok());
  }
  ASSERT_TRUE(g->goTo(1).ok());
  ASSERT_TRUE(context_.workspace().select("StMast").ok());

  EXPECT_TRUE(DID("ganttch"));

  EXPECT_TRUE(g->deleted());
  std::map<std::string, Table> after = snapshot();
  before_["DLYNEWS"].rows.erase(700);
  EXPECT_EQ(after, before_);
  EXPECT_EQ(context_.workspace().current(), stmast_);
}

}  // namespace
}  // namespace integrity
