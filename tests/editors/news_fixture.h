#pragma once

#include <memory>
#include <string>

#include "editors/edbdlyn.h"
#include "editors/editor_screens.h"
#include "master/daily_tables.h"
#include "params/params_fixture.h"

namespace editors {

// The program folder of the constant-table screens with an empty DLYNEWS and the shipped texts
// of the editors in STLANG.
class NewsFixture : public params::ParamsFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ParamsFixture::SetUp());
    xbase::DataDictionary& dd = xbase::DataDictionary::global();
    ASSERT_TRUE(master::registerDailyTables(dd).ok());
    ASSERT_TRUE(dd.create(folder(), "DLYNEWS").ok());
    ASSERT_TRUE(texts::seedKeyedTexts(*xbase::Workspace::active().find("StLang"),
                                      testing_support::programTexts())
                    .ok());
  }
  void TearDown() override {
    // The editor's window and the values of its last edit go with the test.
    EdbDlyN& editor = EDBDLYN();
    editor.oWin.reset();
    editor.StCode = xbase::Value(0.0);
    editor.TxDate = xbase::Value(xbase::Date());
    editor.NewsSeq = xbase::Value(std::string(5, ' '));
    editor.TxDateTo = xbase::Value(xbase::Date());
    editor.NewsDesc = xbase::Value(std::string());
    ParamsFixture::TearDown();
  }
  void addNews(int code, const char* date, const char* seq, const std::string& text) {
    auto a = open("DLYNEWS", "DLYNEWS1");
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("StCode", code).ok());
    ASSERT_TRUE(a->replace("TxDate", xbase::Date::fromText(date)).ok());
    ASSERT_TRUE(a->replace("NewsSeq", seq).ok());
    ASSERT_TRUE(a->replace("NewsDesc", text).ok());
    ASSERT_TRUE(a->commit().ok());
  }
  // The live rows in DLYNEWS1 order: code, from, sequence, to, text.
  std::vector<std::vector<std::string>> news() {
    auto a = open("DLYNEWS", "DLYNEWS1");
    std::vector<std::vector<std::string>> out;
    EXPECT_TRUE(a->goTop().ok());
    while (!a->eof()) {
      out.push_back({std::to_string(static_cast<int>(a->field("StCode")->number())),
                     a->field("TxDate")->date().toText(), a->field("NewsSeq")->text(),
                     a->field("TxDateTo")->date().toText(), a->field("NewsDesc")->text()});
      EXPECT_TRUE(a->skip().ok());
    }
    return out;
  }
  static kit::InheritedValues stock(int code) {
    return {{"StCode", [code] { return xbase::Value(code); }}};
  }
};

}  // namespace editors
