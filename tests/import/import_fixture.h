#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "download/data_files.h"
#include "platform/kit/context.h"
#include "platform/kit/scripted_ui.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "shell/subsystems.h"
#include "test_support.h"
#include "texts/keyed_texts.h"

namespace import {

// A program folder holding the import's tables, empty, with the current folder, the daily data
// folder (DLYDAT/ in it) and the error log set as start-up sets them; deleted rows hidden, the
// language English, boxes answered by a scripted sink in the test's own context.
class ImportFixture : public ::testing::Test {
 protected:
  static constexpr const char* kTables[] = {"DLYSUMY", "DLYDETL", "DLYNEWS", "HSINDEX", "SHORTSL",
                                            "STMAST",  "B4NAME",  "RESTDAY", "STPARAM", "STLANG"};

  void SetUp() override {
    ASSERT_TRUE(shell::registerAll().ok());
    saved_ = common::app();
    previousDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    common::AppState& app = common::app();
    app.pExePath = folder();
    app.pDlyDatDir = folder() + "DLYDAT/";
    app.pErrorLogFile = folder() + "AllError.log";
    app.pSysLang = "ENG";
    std::filesystem::create_directories(app.pDlyDatDir);
    kit::setTableFolder(folder());
    kit::setLockRetrySeconds(0);
    xbase::setDeletedHidden(true);
    for (const char* t : kTables) {
      ASSERT_TRUE(xbase::DataDictionary::global().create(folder(), t).ok()) << t;
    }
  }
  void TearDown() override {
    context_.workspace().closeAll();
    xbase::setDeletedHidden(false);
    kit::setTableFolder("");
    std::filesystem::current_path(previousDir_);
    common::app() = saved_;
  }

  // Opens STLANG in the test's workspace (alias StLang, index STLANG1) holding the shipped texts,
  // so that the forms show their words.
  void openTexts() {
    auto stlang =
        context_.workspace().open(folder() + "STLANG", xbase::ShareMode::kShared, false, "StLang");
    ASSERT_TRUE(stlang.ok());
    ASSERT_TRUE((*stlang)->addIndex("STLANG1").ok());
    ASSERT_TRUE(texts::seedKeyedTexts(**stlang).ok());
  }

  std::string folder() const { return dir_.path().string() + "/"; }
  std::string dataFolder() const { return common::app().pDlyDatDir; }
  kit::ScriptedUi& ui() { return *session_.ui(); }

  std::string errorLog() const {
    std::ifstream in(common::app().pErrorLogFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The visible rows of a table in record order, each as its fields' texts joined by "|"
  // (numbers with up to three decimals, without trailing zeros, dates as dtos, texts trimmed on the
  // right); only `fields`.
  std::vector<std::string> rows(const std::string& table, const std::vector<std::string>& fields) {
    std::vector<std::string> out;
    auto area = xbase::WorkArea::open(folder() + table, xbase::ShareMode::kShared, true);
    EXPECT_TRUE(area.ok()) << table << ": " << area.status().message();
    if (!area.ok()) {
      return out;
    }
    for (xbase::Status s = (*area)->goTop(); s.ok() && !(*area)->eof(); s = (*area)->skip(1)) {
      std::string row;
      for (const std::string& f : fields) {
        auto v = (*area)->field(f);
        std::string text;
        if (v.ok() && v->isNumber()) {
          text = xbase::allTrim(xbase::str(v->number(), 16, 3));
          text.erase(text.find_last_not_of('0') + 1);
          if (text.back() == '.') {
            text.pop_back();
          }
        } else if (v.ok() && v->isDate()) {
          text = v->date().dtos();
        } else if (v.ok() && v->isText()) {
          text = xbase::rTrim(v->text());
        }
        row += (row.empty() ? "" : "|") + text;
      }
      out.push_back(row);
    }
    return out;
  }
  size_t rowCount(const std::string& table) { return rows(table, {}).size(); }

  // Every row of the tables that the imports write, for comparing whole states.
  std::vector<std::string> snapshot() {
    std::vector<std::string> all;
    auto add = [&](const std::string& table, const std::vector<std::string>& fields) {
      for (const std::string& r : rows(table, fields)) {
        all.push_back(table + ":" + r);
      }
    };
    add("DLYSUMY", {"StCode2", "TxDate", "IsSuspend", "BidClo", "AskClo", "DlyHigh", "DlyLow",
                    "DlyClo", "PreClo", "ShaTrade", "TurnOver"});
    add("DLYDETL",
        {"StCode2", "TxDate", "Seq2", "ShaTrade", "StPrice", "TurnOver", "AmPm", "TxType"});
    add("STMAST", {"StCode", "StEngName", "StChiName", "TypeCode", "NameStart", "WarExpiry"});
    add("B4NAME", {"StCode", "NameStart", "StEngName", "StChiName"});
    add("SHORTSL", {"StCode", "TxDate", "ShortSha", "ShortTurn", "Percent", "DlyClo"});
    add("HSINDEX", {"TxDate", "DlyHsi", "PreHsi", "TurnOver", "ShortTurn", "Percent"});
    return all;
  }

  // Appends a row to a table through its indexes.
  void addRow(const std::string& table, const std::vector<std::string>& indexes,
              const std::vector<std::pair<std::string, xbase::Value>>& fields) {
    auto area = xbase::WorkArea::open(folder() + table, xbase::ShareMode::kExclusive);
    ASSERT_TRUE(area.ok()) << area.status().message();
    for (const std::string& ix : indexes) {
      ASSERT_TRUE((*area)->addIndex(ix).ok());
    }
    ASSERT_TRUE((*area)->append().ok());
    for (const auto& [name, value] : fields) {
      ASSERT_TRUE((*area)->replace(name, value).ok()) << name;
    }
    ASSERT_TRUE((*area)->commit().ok());
  }

  testing_support::TempDir dir_;
  common::AppState saved_;
  std::filesystem::path previousDir_;
  kit::Context context_;
  kit::ContextScope scope_{context_};
  testing_support::ScriptedSession<> session_;
};

// A stock record of `day` that traded between 9 and 11, closing at 10.
inline download::StockRecord stockOf(int code, xbase::Date day, std::string engName,
                                     std::string chiName = "", std::string board = "SEC") {
  download::StockRecord r;
  r.code = code;
  r.day = day;
  r.preClose = 9.5;
  r.bid = 9.9;
  r.ask = 10.1;
  r.high = 11;
  r.low = 9;
  r.close = 10;
  r.shares = 1000 * code;
  r.turnover = 10000 * code;
  r.engName = std::move(engName);
  r.chiName = std::move(chiName);
  r.board = std::move(board);
  return r;
}

}  // namespace import
