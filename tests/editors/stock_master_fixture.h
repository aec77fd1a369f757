/*
 * Builds a test fixture for the editor screens over a temporary program folder. SetUp registers
 * the master, daily and parameter tables, creates seven of them, registers the delete routines,
 * seeds the texts and stores the first rows. The add helpers each build one row through append,
 * which opens a table by an index, appends, sets fields and commits. TearDown resets the five
 * screens' windows and four STM100 members before the base teardown runs. listColumn reads back,
 * from the test driver's snapshots, what a list box showed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stock_code_scrambler.h"
#include "editors/edbb4n.h"
#include "editors/edbdetl.h"
#include "editors/edbdlyn.h"
#include "editors/edbsumy.h"
#include "editors/editor_screens.h"
#include "editors/stm100.h"
#include "integrity/delete_routines.h"
#include "master/daily_tables.h"
#include "master/master_tables.h"
#include "params/param_tables.h"
#include "platform/kit/test_driver.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/data_dictionary.h"
#include "table_folder_fixture.h"
#include "texts/keyed_texts.h"

namespace editors {

using namespace kit::literals;

// A program folder with the stock master's seven tables: STMAST empty, MONLEV with the levels
// 0, 1 and 9, STTYPE with the type "ABC", and empty former names, news, daily rows and deals;
// STLANG holds every shipped text; the delete routines are known; English.
class StockMasterFixture : public testing_support::TableFolderFixture {
 protected:
  void SetUp() override {
    // ASSERT_NO_FATAL_FAILURE ends this SetUp if the base setup failed, so no table is registered
    // or created in a folder that was never made.
    ASSERT_NO_FATAL_FAILURE(TableFolderFixture::SetUp());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    // The three registrations come before the create loop below, which names the tables it
    // creates.
    ASSERT_TRUE(master::registerTables(dd).ok());
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    ASSERT_TRUE(params::registerTables(dd).ok());
    for (const char* t :
         {"STMAST", "MONLEV", "STTYPE", "DLYNEWS", "B4NAME", "DLYSUMY", "DLYDETL"}) {
      // Streaming t into the failure message tells which of the seven tables could not be created.
      ASSERT_TRUE(dd.create(folder(), t).ok()) << t;
    }
    integrity::registerDeleteRoutines();
    // A fatal failure while seeding the texts stops SetUp here, before any row is appended.
    ASSERT_NO_FATAL_FAILURE(seedShippedTexts(testing_support::programTexts()));
    for (int level : {0, 1, 9}) {
      // An ASSERT inside append returns only from append, not from SetUp, so a failed row is
      // reported and SetUp goes on to the next one.
      append("MONLEV", "MONLEV1", {{"Suggest", xbase::Value(level)}});
    }
    append("STTYPE", "STTYPE1", {{"TypeCode", xbase::Value(std::string("ABC"))}});
  }
  void TearDown() override {
    // The screens' windows are built again by the next test, in its language.
    for (kit::FormScreen* screen : std::initializer_list<kit::FormScreen*>{
             &STM100(), &EDBB4N(), &EDBSUMY(), &EDBDETL(), &EDBDLYN()}) {
      // Each of the five screens loses its window, so no window built in this test's language
      // survives into the next test.
      screen->oWin.reset();
    }
    // These four STM100 members are reset along with the windows, so the next test starts without
    // this test's lists.
    STM100().lsb0036.reset();
    STM100().lsb0011.reset();
    STM100().lsb0030.reset();
    STM100().lsb0031.reset();
    // The base teardown runs last, after the screens have let go of what they built over the
    // folder.
    TableFolderFixture::TearDown();
  }

  using Fields = std::vector<std::pair<std::string, xbase::Value>>;
  // The record is appended first, then each field is replaced by name, then committed. A failing
  // step ends the helper and names the table, and for a field also the field as table.name.
  void append(const std::string& table, const std::string& index, const Fields& fields) {
    auto a = open(table, index);
    ASSERT_TRUE(a->append().ok());
    for (const auto& [name, value] : fields) {
      ASSERT_TRUE(a->replace(name, value).ok()) << table << "." << name;
    }
    ASSERT_TRUE(a->commit().ok());
  }
  static xbase::Value text(const std::string& s) { return xbase::Value(s); }
  // Wraps a calendar day as a stored value, for example day(2024, 3, 4) for 4 March 2024.
  static xbase::Value day(int y, int m, int d) {
    return xbase::Value(xbase::Date::fromYmd(y, m, d));
  }

  // The STMAST row takes the plain integer code. NameStart is read from text through
  // Date::fromText.
  void addStock(int code, const std::string& english, const std::string& nameStart = "") {
    append("STMAST", "STMAST1",
           {{"StCode", xbase::Value(code)},
            {"StEngName", text(english)},
            {"NameStart", xbase::Value(xbase::Date::fromText(nameStart))}});
  }
  // DLYSUMY and DLYDETL hold the code as text made by common::STENCODE in StCode2. STMAST, DLYNEWS
  // and B4NAME take the plain integer in StCode.
  void addSummary(int code, xbase::Value date, double close, double previous) {
    append("DLYSUMY", "DLYSUMY1",
           {{"StCode2", text(common::STENCODE(code))},
            {"TxDate", date},
            {"DlyClo", xbase::Value(close)},
            {"PreClo", xbase::Value(previous)}});
  }
  void addDeal(int code, xbase::Value date, int seq) {
    append(
        "DLYDETL", "DLYDETL1",
        {{"StCode2", text(common::STENCODE(code))}, {"TxDate", date}, {"Seq2", xbase::Value(seq)}});
  }
  void addNews(int code, xbase::Value date, const std::string& seq, const std::string& words) {
    append("DLYNEWS", "DLYNEWS1",
           {{"StCode", xbase::Value(code)},
            {"TxDate", date},
            {"NewsSeq", text(seq)},
            {"NewsDesc", text(words)}});
  }
  void addFormerName(int code, xbase::Value start, const std::string& english) {
    append("B4NAME", "B4NAME1",
           {{"StCode", xbase::Value(code)}, {"NameStart", start}, {"StEngName", text(english)}});
  }

  // The texts (blanks around them removed) of column `column` of list box `list` in the last
  // picture of the stock master on page `page`.
  static std::vector<std::string> listColumn(const kit::Script& s, const std::string& list,
                                             size_t column, int page) {
    // The snapshots are walked from newest to oldest, so the first one with the title "Tree
    // Master" and the wanted page is the last picture.
    for (auto it = s.snapshots.rbegin(); it != s.snapshots.rend(); ++it) {
      if (it->title == "Tree Master" && it->page == page) {
        std::vector<std::string> cells;
        // If that picture has no list of this name, the result is empty. Older pictures are not
        // searched.
        if (const kit::ListSnapshot* l = it->list(list)) {
          for (const auto& row : l->rows) {
            // at(column) throws std::out_of_range when a row has fewer cells than column + 1.
            cells.push_back(xbase::allTrim(row.cells.at(column)));
          }
        }
        return cells;
      }
    }
    // No picture with that title and page gives an empty result.
    return {};
  }
};

}  // namespace editors
