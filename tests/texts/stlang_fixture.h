#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "integrity/delete_routines.h"
#include "platform/text/big5.h"
#include "platform/xbase/workspace.h"
#include "table_folder_fixture.h"
#include "texts/keyed_texts.h"

namespace texts {

using namespace kit::literals;

// STLANG in a fresh folder, the kit's windows run by the test driver, deleted rows hidden.
class StlangFixture : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    integrity::registerDeleteRoutines();
    for (const char* key : {"ABB", "ABD", "HELLO"}) {
      addRow(key, std::string("text of ") + key, "");
    }
    // The screen's own labels, as a new installation has them.
    KeyedTextRegistry shipped;
    ASSERT_TRUE(shipped.add({{"OK", "OK", "確定"_b5}, {"Cancel", "Cancel", "取消"_b5}}).ok());
    auto stlang = xbase::WorkArea::open(dir_.file("STLANG"), xbase::ShareMode::kShared).value();
    ASSERT_TRUE(stlang->addIndex("STLANG1").ok());
    ASSERT_TRUE(seedKeyedTexts(*stlang, shipped).ok());
  }
  void addRow(const std::string& key, const std::string& eng, const std::string& chi) {
    auto a = xbase::WorkArea::open(dir_.file("STLANG"), xbase::ShareMode::kShared).value();
    ASSERT_TRUE(a->addIndex("STLANG1").ok());
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("LangKey", key).ok());
    ASSERT_TRUE(a->replace("LangEng", eng).ok());
    ASSERT_TRUE(a->replace("LangChi", chi).ok());
  }

  // The live rows of STLANG in key order: key and English text, trimmed.
  std::vector<std::pair<std::string, std::string>> rows() {
    auto a = xbase::WorkArea::open(dir_.file("STLANG"), xbase::ShareMode::kShared).value();
    EXPECT_TRUE(a->addIndex("STLANG1").ok());
    std::vector<std::pair<std::string, std::string>> out;
    auto trim = [](std::string t) {
      t.erase(t.find_last_not_of(' ') + 1);
      return t;
    };
    EXPECT_TRUE(a->goTop().ok());
    while (!a->eof()) {
      out.emplace_back(trim(a->fieldAt(0).text()), trim(a->fieldAt(1).text()));
      EXPECT_TRUE(a->skip().ok());
    }
    return out;
  }
};

}  // namespace texts
