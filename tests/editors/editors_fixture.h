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

    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(testing_support::programTexts()));
  }

  // The stock master's inherited values for the stock `code`.
  static kit::InheritedValues stock(int code) {
    return {{"StCode2", [code] { return xbase::Value(common::STENCODE(code)); }}};
  }
};

}  // namespace editors
