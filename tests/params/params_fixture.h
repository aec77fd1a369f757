#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "integrity/delete_routines.h"
#include "params/param_controls.h"
#include "params/param_screens.h"
#include "params/param_tables.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "table_folder_fixture.h"
#include "texts/keyed_texts.h"

namespace params {

using namespace kit::literals;

// A program folder as first start leaves it for the constant tables: STLANG open with the
// shipped texts of these screens, the tables of this subsystem seeded, the kit's boxes answered
// by a scripted sink, deleted rows hidden, English.
class ParamsFixture : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(registerTables(dd).ok());
    ASSERT_TRUE(dd.create(folder(), "RESTDAY").ok());
    ASSERT_TRUE(seedTables(folder()).ok());
    integrity::registerDeleteRoutines();

    texts::KeyedTextRegistry shipped;
    ASSERT_TRUE(params::registerKeyedTexts(shipped).ok());
    auto stlang = xbase::Workspace::active().open(dir_.file("STLANG"), xbase::ShareMode::kShared,
                                                  false, "StLang");
    ASSERT_TRUE(stlang.ok());
    ASSERT_TRUE((*stlang)->addIndex("STLANG1").ok());
    ASSERT_TRUE(texts::seedKeyedTexts(**stlang, shipped).ok());
  }
  // The table opened on its own (as another copy of the program would), with its first index.
  std::unique_ptr<xbase::WorkArea> open(const std::string& table, const std::string& index = {}) {
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kShared);
    EXPECT_TRUE(a.ok()) << a.status().toString();
    if (!index.empty()) {
      EXPECT_TRUE((*a)->addIndex(index).ok());
    }
    return std::move(a).value();
  }

  // Empties a table (its file and indexes made anew).
  void empty(const std::string& table) {
    ASSERT_TRUE(xbase::DataDictionary::global().create(folder(), table).ok());
  }

  // The live rows of a table in its first index order, each field's text as stored (numbers
  // and dates as their values' text), blanks at the end removed.
  std::vector<std::vector<std::string>> rows(const std::string& table, const std::string& index) {
    auto a = open(table, index);
    std::vector<std::vector<std::string>> out;
    EXPECT_TRUE(a->goTop().ok());
    while (!a->eof()) {
      std::vector<std::string> row;
      for (int i = 0; i < a->schema().fieldCount(); ++i) {
        std::string text(a->fieldBytes(i));
        text.erase(text.find_last_not_of(' ') + 1);
        row.push_back(text.substr(text.find_first_not_of(' ') == std::string::npos
                                      ? text.size()
                                      : text.find_first_not_of(' ')));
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
};

}  // namespace params
