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

    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(testing_support::programTexts()));
  }

  // Empties a table (its file and indexes made anew).
  void empty(const std::string& table) {
    ASSERT_TRUE(xbase::DataDictionary::global().create(folder(), table).ok());
  }
};

}  // namespace params
