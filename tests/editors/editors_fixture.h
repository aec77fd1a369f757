#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "editors/editor_screens.h"
#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "platform/kit/form_edit.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "table_folder_fixture.h"
#include "texts/keyed_texts.h"

namespace editors {

using namespace kit::literals;

// A program folder with empty DLYSUMY and DLYDETL, STLANG holding the shared texts and these
// editors' texts, the delete routines known, the kit's boxes answered by a scripted sink,
// English.
class EditorsFixture : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    ASSERT_TRUE(dd.create(folder(), "DLYSUMY").ok());
    ASSERT_TRUE(dd.create(folder(), "DLYDETL").ok());
    integrity::registerDeleteRoutines();

    texts::KeyedTextRegistry shipped;
    ASSERT_TRUE(texts::registerKeyedTexts(shipped).ok());
    ASSERT_TRUE(editors::registerKeyedTexts(shipped).ok());
    auto stlang = xbase::Workspace::active().open(dir_.file("STLANG"), xbase::ShareMode::kShared,
                                                  false, "StLang");
    ASSERT_TRUE(stlang.ok());
    ASSERT_TRUE((*stlang)->addIndex("STLANG1").ok());
    ASSERT_TRUE(texts::seedKeyedTexts(**stlang, shipped).ok());
  }

  // The stock master's inherited values for the stock `code`.
  static kit::InheritedValues stock(int code) {
    return {{"StCode2", [code] { return xbase::Value(common::STENCODE(code)); }}};
  }

  // The table opened on its own (as another copy of the program would), with its first index.
  std::unique_ptr<xbase::WorkArea> open(const std::string& table, const std::string& index) {
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kShared);
    EXPECT_TRUE(a.ok()) << a.status().toString();
    EXPECT_TRUE((*a)->addIndex(index).ok());
    return std::move(a).value();
  }

  // The live rows of a table in its first index order, each field's text as stored with the
  // blanks around it removed.
  std::vector<std::vector<std::string>> rows(const std::string& table, const std::string& index) {
    auto a = open(table, index);
    std::vector<std::vector<std::string>> out;
    EXPECT_TRUE(a->goTop().ok());
    while (!a->eof()) {
      std::vector<std::string> row;
      for (int i = 0; i < a->schema().fieldCount(); ++i) {
        std::string text(a->fieldBytes(i));
        text.erase(text.find_last_not_of(' ') + 1);
        text.erase(0, text.find_first_not_of(' ') == std::string::npos
                          ? text.size()
                          : text.find_first_not_of(' '));
        row.push_back(text);
      }
      out.push_back(row);
      EXPECT_TRUE(a->skip().ok());
    }
    return out;
  }

  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : ui_->boxes) {
      texts.push_back(b.text);
    }
    return texts;
  }
};

}  // namespace editors
