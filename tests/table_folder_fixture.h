#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/chart_handover.h"
#include "common/kit_hooks.h"
#include "platform/kit/context.h"
#include "platform/kit/scripted_ui.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "test_support.h"
#include "texts/keyed_texts.h"
#include "texts/message_hooks.h"

namespace testing_support {

// A fresh program folder for the screens under test, with an empty STLANG: the kit opens tables
// from the folder without waiting for locks and takes its boxes' texts from the message tables,
// deleted rows are hidden, the language is English, the kit's boxes are answered by a scripted
// sink, and the kit runs in the test's own context. The fixtures built on this one make and fill
// their own tables.
class TableFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedApp_ = common::app();
    savedChartWindow_ = common::chartWindowHook();
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    if (dd.find("STLANG") == nullptr) {
      ASSERT_TRUE(texts::registerTables(dd).ok());
    }
    ASSERT_TRUE(dd.create(folder(), "STLANG").ok());
    kit::setTableFolder(folder());
    kit::setLockRetrySeconds(0);
    texts::installMessageHooks();
    common::installKitHooks();
    xbase::setDeletedHidden(true);
    common::app().pSysLang = "ENG";
  }
  void TearDown() override {
    context_.workspace().closeAll();
    xbase::setDeletedHidden(false);
    kit::setTableFolder("");
    common::app() = savedApp_;
    common::chartWindowHook() = savedChartWindow_;
  }

  std::string folder() const { return dir_.path().string(); }

  // Opens STLANG in the test's workspace (alias StLang, index STLANG1) and fills in the texts of
  // `shipped` that it does not hold yet, as a first start does.
  void seedShippedTexts(const texts::KeyedTextRegistry& shipped) {
    auto stlang = xbase::Workspace::active().open(dir_.file("STLANG"), xbase::ShareMode::kShared,
                                                  false, "StLang");
    ASSERT_TRUE(stlang.ok());
    ASSERT_TRUE((*stlang)->addIndex("STLANG1").ok());
    ASSERT_TRUE(texts::seedKeyedTexts(**stlang, shipped).ok());
  }

  // The table opened on its own (as another copy of the program would), with `index` if given.
  std::unique_ptr<xbase::WorkArea> open(const std::string& table, const std::string& index = {}) {
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kShared);
    EXPECT_TRUE(a.ok()) << a.status().toString();
    if (!index.empty()) {
      EXPECT_TRUE((*a)->addIndex(index).ok());
    }
    return std::move(a).value();
  }

  // The live rows of a table in `index` order, each field's text as stored with the blanks
  // around it removed.
  std::vector<std::vector<std::string>> rows(const std::string& table, const std::string& index) {
    auto a = open(table, index);
    std::vector<std::vector<std::string>> out;
    EXPECT_TRUE(a->goTop().ok());
    while (!a->eof()) {
      std::vector<std::string> row;
      for (int i = 0; i < a->schema().fieldCount(); ++i) {
        row.push_back(xbase::allTrim(std::string(a->fieldBytes(i))));
      }
      out.push_back(row);
      EXPECT_TRUE(a->skip().ok());
    }
    return out;
  }

  // The texts of the boxes shown so far.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : ui_->boxes) {
      texts.push_back(b.text);
    }
    return texts;
  }

  // A table of one numeric field, declared nowhere, made in the folder and opened in the test's
  // workspace under `alias`.
  xbase::WorkArea* makeNumberTable(const std::string& file, const std::string& alias,
                                   const std::string& field, int width) {
    xbase::DataDictionary local;
    xbase::TableDecl t;
    t.fileName = file;
    t.alias = alias;
    xbase::FieldDescriptor f;
    f.name = field;
    f.type = xbase::FieldType::kNumeric;
    f.width = width;
    t.fields = {f};
    EXPECT_TRUE(local.add(t).ok());
    EXPECT_TRUE(local.create(folder(), file).ok());
    auto a = context_.workspace().open(dir_.file(file), xbase::ShareMode::kShared, false, alias);
    EXPECT_TRUE(a.ok());
    return a.ok() ? *a : nullptr;
  }

  DeclaredTables declared_;  // the test's own tables
  TempDir dir_;
  common::AppState savedApp_;  // put back when the test ends
  std::function<void(const std::string&)> savedChartWindow_;
  kit::Context context_;
  kit::ContextScope scope_{context_};
  ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
};

}  // namespace testing_support
