// Start-up on an instance root: the new installation, the first run, "/UPD", the daily data
// folder, and the starts that stop early.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/ntx_index.h"
#include "shell/shell_fixture.h"
#include "texts/keyed_texts.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace kit::literals;

class StartupTest : public ShellFixture {
 protected:
  void TearDown() override {
    firstRunStockCodeConversion() = savedConversion_;
    ShellFixture::TearDown();
  }

  std::function<void()> savedConversion_ = firstRunStockCodeConversion();

  // Appends a stock type without touching STTYPE1, so that the index no longer finds it.
  // Gives the first stock type the code `code` in the table alone: its index keeps an entry for
  // every row, under the old key, so only a rebuild of the index finds the new code.
  void recodeUnindexedStockType(const std::string& code) {
    auto sttype = open("STTYPE");
    ASSERT_TRUE(sttype);
    ASSERT_TRUE(sttype->goTop().ok());
    ASSERT_FALSE(sttype->eof());
    ASSERT_TRUE(sttype->replace("TypeCode", code).ok());
    ASSERT_TRUE(sttype->commit().ok());
  }
  bool stockTypeFound(const std::string& code) {
    auto sttype = open("STTYPE", {"STTYPE1"});
    return sttype && sttype->seek(code).ok() && sttype->found();
  }
};

TEST_F(StartupTest, NewRootGetsEveryTableAndTheRowsItCannotWorkWithout) {
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(lastRunEnd(), RunEnd::kQuit);  // the script is empty: Esc quits at once
  EXPECT_EQ(context_.workspace().find("StLang"), nullptr);  // every table closed on the way out

  for (const xbase::TableDecl* t : xbase::DataDictionary::global().tables()) {
    SCOPED_TRACE(t->fileName);
    EXPECT_TRUE(fs::exists(file(t->fileName + ".DBF")));
    for (const xbase::IndexDecl& ix : t->indexes) {
      EXPECT_TRUE(fs::exists(file(ix.name + ".NTX"))) << ix.name;
    }
  }
  EXPECT_TRUE(fs::exists(file("DBDD.DBF")));
  EXPECT_TRUE(fs::is_directory(root_->path() / "DLYDAT"));
  EXPECT_EQ(firstValue("RUNONCE", "IsFirstRun"), "N");
  EXPECT_EQ(firstValue("STPARAM", "SysLang"), "ENG");
  for (const char* table : {"HKEXURL", "FTPSRV", "SPREAD", "STTYPE", "MONLEV"}) {
    auto a = open(table);
    EXPECT_TRUE(a && !a->eof()) << table << " has no rows";
  }

  // Every shipped keyed text is in STLANG in both languages.
  auto stlang = open("STLANG", {"STLANG1"});
  ASSERT_TRUE(stlang);
  for (const texts::KeyedText& row : texts::KeyedTextRegistry::global().rows()) {
    SCOPED_TRACE(row.key);
    std::string key = xbase::toUpperAscii(row.key);
    key.resize(texts::kLangKeyWidth, ' ');
    ASSERT_TRUE(stlang->seek(key).ok());
    ASSERT_TRUE(stlang->found());
    EXPECT_NE(stlang->field("LangEng").value().text().find_first_not_of(' '), std::string::npos);
    EXPECT_NE(stlang->field("LangChi").value().text().find_first_not_of(' '), std::string::npos);
  }

  // A clean start shows no box, and the main window showed its title in English.
  EXPECT_TRUE(ui_->boxes.empty()) << ui_->boxes.front().text;
  ASSERT_FALSE(script().shownScreens.empty());
  EXPECT_EQ(script().shownScreens.front(), "Tolvo Stock");
}

// Tables, indexes and every other file stay byte for byte: a sound index is not built again.
TEST_F(StartupTest, SecondStartChangesNothing) {
  ASSERT_EQ(start(), 0);
  auto before = folderContents();
  auto stlangEntries = [this] {
    auto ix = xbase::NtxIndex::open(file("STLANG1.NTX"), xbase::ShareMode::kShared, true);
    EXPECT_TRUE(ix.ok());
    std::vector<std::pair<std::string, uint32_t>> out;
    auto all = (*ix)->entries();
    EXPECT_TRUE(all.ok());
    for (const xbase::IndexEntry& e : *all) {
      out.emplace_back(e.key, e.recno);
    }
    std::string key = (*ix)->expressionText();
    out.emplace_back(key.substr(0, key.find_last_not_of(' ') + 1), 0);
    return out;
  };
  auto entries = stlangEntries();
  EXPECT_GT(entries.size(), 100u);
  ASSERT_EQ(start(), 0);
  auto after = folderContents();
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [name, bytes] : before) {
    EXPECT_TRUE(after[name] == bytes) << name << " changed";
  }
  EXPECT_EQ(stlangEntries(), entries);
}

TEST_F(StartupTest, PublicVariablesFollowTheInstanceRoot) {
  ASSERT_EQ(start(), 0);
  const common::AppState& s = common::app();
  const std::string r = root();
  EXPECT_EQ(s.pExePath, r + "/app/");
  EXPECT_EQ(s.pDlyDatDir, r + "/DLYDAT/");
  EXPECT_EQ(s.pErrorLogFile, r + "/app/AllError.log");
  EXPECT_EQ(s.pHkexTxtDir, r + "/ST/HKEX/TXT/");
  EXPECT_FALSE(s.pIsDevelop);
  EXPECT_EQ(fs::current_path(), fs::path(r) / "app");
}

TEST_F(StartupTest, SystemParametersAreReadAsStored) {
  ASSERT_EQ(start(), 0);
  setFirstValue("STPARAM", "SysVer", "  2.5 beta ");
  setFirstValue("STPARAM", "NeedDetlDa", "y");
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(common::app().pVersion, "2.5 beta");
  EXPECT_FALSE(common::app().pNeedDetailData);
  setFirstValue("STPARAM", "NeedDetlDa", "Y");
  ASSERT_EQ(start(), 0);
  EXPECT_TRUE(common::app().pNeedDetailData);
}

// Only exactly "Y" starts the first run: the conversion, the rebuild of every index and the
// flag stored as "N".
TEST_F(StartupTest, FirstRunFlag) {
  struct Case {
    const char* flag;
    bool firstRun;
    const char* after;
  };
  // The counter outlives every start: a new root's first start runs the conversion too.
  int conversions = 0;
  firstRunStockCodeConversion() = [&conversions] { ++conversions; };
  for (const Case& c : {Case{"Y", true, "N"}, Case{"y", false, "y"}, Case{" ", false, ""}}) {
    SCOPED_TRACE(std::string("IsFirstRun '") + c.flag + "'");
    freshRoot();
    ASSERT_EQ(start(), 0);
    setFirstValue("RUNONCE", "IsFirstRun", c.flag);
    recodeUnindexedStockType("TST");
    ASSERT_FALSE(stockTypeFound("TST"));
    conversions = 0;
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(conversions, c.firstRun ? 1 : 0);
    EXPECT_EQ(stockTypeFound("TST"), c.firstRun);
    EXPECT_EQ(firstValue("RUNONCE", "IsFirstRun"), c.after);
  }
}

// "/UPD" anywhere on the command line upgrades the tables from the data dictionary before the
// main window opens, keeping their records; with a switch first it has no effect.
TEST_F(StartupTest, UpdUpgradesTablesKeepingRecords) {
  const std::string noJob = "/STM603DN5";
  testing_support::JobSetAside aside(noJob);
  struct Case {
    std::vector<std::string> args;
    bool upgraded;
    int status;
  };
  const Case cases[] = {
      {{"/upd"}, true, 0}, {{"x", "/UPD"}, true, 0},    {{"i", "", " /Upd "}, true, 0},
      {{}, false, 0},      {{noJob, "/UPD"}, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    freshRoot();
    ASSERT_EQ(start(), 0);
    // STTYPE as an older version of the program wrote it: no Chinese description, a narrower
    // English one.
    xbase::DataDictionary old;
    xbase::TableDecl sttype;
    sttype.fileName = "STTYPE";
    sttype.fields = {{"TypeCode", xbase::FieldType::kCharacter, 3, 0, 0},
                     {"TypeEng", xbase::FieldType::kCharacter, 10, 0, 0}};
    sttype.indexes = {{"STTYPE1", "TypeCode", false, ""}};
    ASSERT_TRUE(old.add(sttype).ok());
    ASSERT_TRUE(old.create(app(), "STTYPE").ok());
    {
      auto a = open("STTYPE");
      ASSERT_TRUE(a);
      for (const char* code : {"AAA", "BBB"}) {
        ASSERT_TRUE(a->append().ok());
        ASSERT_TRUE(a->replace("TypeCode", std::string(code)).ok());
        ASSERT_TRUE(a->replace("TypeEng", std::string("Old ") + code).ok());
      }
      ASSERT_TRUE(a->commit().ok());
    }
    EXPECT_EQ(start(c.args), c.status);
    auto a = open("STTYPE");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->fieldIndex("TypeChi") >= 0, c.upgraded);
    EXPECT_EQ(a->recCount().value(), 2u);
    EXPECT_EQ(a->field("TypeEng").value().text().substr(0, 7), "Old AAA");
  }
}

// "/UPD", the first run and the installation made again for a missing RUNONCE fill rows only
// into the tables they create: rows the user deleted from a table that exists stay deleted, and
// a table that was missing gets its rows.
TEST_F(StartupTest, UpdFillsRowsOnlyIntoTheTablesItCreates) {
  ASSERT_EQ(start(), 0);
  auto liveRows = [this](const char* table) {
    auto a = open(table);
    int live = 0;
    if (!a || !a->goTop().ok()) {
      return -1;
    }
    for (; !a->eof(); (void)a->skip()) {
      live += a->deleted() ? 0 : 1;
    }
    return live;
  };
  const char* emptied[] = {"STTYPE", "MONLEV", "SPREAD", "STPARAM"};
  for (const char* table : emptied) {
    ASSERT_GT(liveRows(table), 0) << table;
    auto a = open(table);
    ASSERT_TRUE(a->goTop().ok());
    for (; !a->eof(); (void)a->skip()) {
      ASSERT_TRUE(a->deleteRecord().ok());
    }
    ASSERT_TRUE(a->commit().ok());
  }
  for (const char* way : {"/UPD", "first run", "RUNONCE missing"}) {
    SCOPED_TRACE(way);
    const std::string wayName = way;
    ASSERT_TRUE(fs::remove(file("HKEXURL.DBF")));
    if (wayName == "first run") {
      setFirstValue("RUNONCE", "IsFirstRun", "Y");
    } else if (wayName == "RUNONCE missing") {
      ASSERT_TRUE(fs::remove(file("RUNONCE.DBF")));  // made again, with the first run
    }
    ASSERT_EQ(
        start(wayName == "/UPD" ? std::vector<std::string>{"/UPD"} : std::vector<std::string>{}),
        0);
    EXPECT_EQ(firstValue("RUNONCE", "IsFirstRun"), "N");
    for (const char* table : emptied) {
      EXPECT_EQ(liveRows(table), 0) << table;
    }
    EXPECT_EQ(liveRows("HKEXURL"), 1);
  }
}

// A system parameter table that cannot be read stops the start, in the main window's run and in
// a switch's: the reason goes to standard error and to the error log, and the status is 1.
TEST_F(StartupTest, UnreadableSystemParametersStopTheStart) {
  const std::string noJob = "/STM603DN5";
  testing_support::JobSetAside aside(noJob);
  ASSERT_EQ(start(), 0);
  std::ofstream(file("STPARAM.DBF"), std::ios::binary | std::ios::trunc) << "not a table";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{noJob, "1"}}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    script().shownScreens.clear();
    fs::remove(file("AllError.log"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(start(args), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lastRunEnd(), RunEnd::kStartStopped);
    EXPECT_TRUE(script().shownScreens.empty());
    EXPECT_NE(err.find("STPARAM cannot be read"), std::string::npos) << err;
    std::ifstream in(file("AllError.log"), std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("STPARAM cannot be read"), std::string::npos) << log;
  }
}

// Held by another copy, or missing, it leaves the defaults and the start goes on.
TEST_F(StartupTest, SystemParametersHeldElsewhereOrMissingLeaveTheDefaults) {
  ASSERT_EQ(start(), 0);
  setFirstValue("STPARAM", "SysVer", "9.9");
  {
    auto held = xbase::WorkArea::open(file("STPARAM"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(held.ok());
    ui_->answerBoxes({2});  // No to "retry ?"
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(lastRunEnd(), RunEnd::kQuit);
    EXPECT_EQ(common::app().pVersion, "x");
  }
  ASSERT_EQ(start(), 0);
  EXPECT_EQ(common::app().pVersion, "9.9");
  ASSERT_TRUE(fs::remove(file("STPARAM.DBF")));
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(lastRunEnd(), RunEnd::kQuit);
  EXPECT_EQ(common::app().pVersion, "x");
}

TEST_F(StartupTest, DailyDataFolderThatCannotBeMadeIsToldAndTheStartGoesOn) {
  fs::create_directories(root_->path());
  std::ofstream(root_->path() / "DLYDAT") << "a file in the way";
  for (const char* lang : {"ENG", "CHI"}) {
    SCOPED_TRACE(lang);
    ui_->boxes.clear();
    if (fs::exists(file("STPARAM.DBF"))) {
      setFirstValue("STPARAM", "SysLang", lang);
    }
    EXPECT_EQ(start(), 0);
    const std::string folder = root_->path().string() + "/DLYDAT/";
    const std::string text =
        std::string(lang) == "ENG" ? "Cannot create " + folder : "不能產生 "_b5 + folder;
    ASSERT_EQ(ui_->boxes.size(), 1u);
    EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
    EXPECT_EQ(ui_->boxes[0].text, text);
    EXPECT_EQ(lastRunEnd(), RunEnd::kQuit);  // the main window still ran
  }
}

TEST_F(StartupTest, StartStopsWhenRunOnceIsHeldElsewhere) {
  ASSERT_EQ(start(), 0);
  auto held = xbase::WorkArea::open(file("RUNONCE"), xbase::ShareMode::kExclusive);
  ASSERT_TRUE(held.ok());
  ui_->answerBoxes({2});  // No to "retry ?"
  script().shownScreens.clear();
  EXPECT_EQ(start(), 1);
  EXPECT_EQ(lastRunEnd(), RunEnd::kStartStopped);
  EXPECT_TRUE(script().shownScreens.empty());
  ASSERT_FALSE(ui_->boxes.empty());
  EXPECT_EQ(ui_->boxes.back().text, "File RUNONCE in use, retry ?");
}

// A damaged index of STLANG (unreadable, built with another key, missing, or left by a copy that
// stopped in the middle of a change) is built anew before the table opens, and the start goes on.
TEST_F(StartupTest, DamagedTextIndexIsRebuiltAtStart) {
  ASSERT_EQ(start(), 0);
  const xbase::IndexDecl& stlang1 = xbase::DataDictionary::global().find("STLANG")->indexes.at(0);
  const xbase::TableDecl& table = *xbase::DataDictionary::global().find("STLANG");
  ASSERT_TRUE(checkIndexFile(app(), table, stlang1).ok());
  xbase::IndexDecl otherKey = stlang1;
  otherKey.key = "LangEng";
  for (const char* damage : {"garbage", "other key", "missing", "mid-change"}) {
    SCOPED_TRACE(damage);
    const std::string damageName = damage;
    if (damageName == "garbage") {
      std::ofstream(file("STLANG1.NTX"), std::ios::binary | std::ios::trunc) << "garbage";
    } else if (damageName == "other key") {
      // The index written anew with another key, through a dictionary of its own.
      xbase::DataDictionary other;
      xbase::TableDecl decl = *xbase::DataDictionary::global().find("STLANG");
      decl.indexes = {otherKey};
      ASSERT_TRUE(other.add(decl).ok());
      ASSERT_TRUE(other.reindex(app(), "STLANG").ok());
    } else if (damageName == "missing") {
      ASSERT_TRUE(fs::remove(file("STLANG1.NTX")));
    } else {
      testing_support::markIndexLeftMidChange(file("STLANG1.NTX"));
    }
    EXPECT_FALSE(checkIndexFile(app(), table, stlang1).ok());
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(script().shownScreens.back(), "Tolvo Stock");
    EXPECT_TRUE(checkIndexFile(app(), table, stlang1).ok());
    EXPECT_TRUE(ui_->boxes.empty()) << ui_->boxes.front().text;
  }
}

}  // namespace
}  // namespace shell
