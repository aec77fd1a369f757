#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/app_state.h"
#include "common/kit_hooks.h"
#include "platform/kit/context.h"
#include "platform/kit/scripted_ui.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/data_dictionary.h"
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
  }

  std::string folder() const { return dir_.path().string(); }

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

  TempDir dir_;
  kit::Context context_;
  kit::ContextScope scope_{context_};
  ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
};

}  // namespace testing_support
