/*
 * Tests the keyed-text lookup GETMG against a real STLANG table in a fresh folder, and the
 * registry and seeding that fill it. The fixture creates STLANG through a dictionary of its own
 * and opens it shared, with STLANG1 controlling, in a workspace that scope_ makes active; it also
 * sets pSysLang to "ENG" and restores it in TearDown. Rows are written through that open and read
 * back through a separate open in record order, so checks do not depend on the controlling index.
 * The tests fix how keys match, the row added for an unknown key, what the caller's area keeps,
 * and behaviour under locks and threads.
 */
#include "texts/keyed_texts.h"

#include <gtest/gtest.h>

#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/app_state.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/dbf_file.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "shell/subsystems.h"
#include "test_support.h"

namespace texts {
namespace {

using namespace kit::literals;
using common::app;
using xbase::ShareMode;
using xbase::WorkArea;
using xbase::Workspace;

// The longest key the screens use: exactly as wide as LangKey.
const std::string kLongestKey = "(Stocks have news within the above date)";

// Pads with blanks to kLangKeyWidth, the way LangKey stores a key; resize would also cut a longer
// key, but the tests pad only keys that fit.
std::string padded(const std::string& key) {
  std::string k = key;
  k.resize(kLangKeyWidth, ' ');
  return k;
}

struct Row {
  std::string key;  // as stored, blank-padded
  std::string eng;  // trimmed
  std::string chi;  // trimmed
};

// Drops leading and trailing blanks only: "  Today  " gives "Today", an empty or all-blank field
// gives "".
std::string trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Turns the whole-run "set deleted" on for the test's lifetime.
class HideDeletedRows {
 public:
  // previous_ is read before the change so the destructor restores whatever the run had, not
  // always false.
  HideDeletedRows() : previous_(xbase::deletedHidden()) { xbase::setDeletedHidden(true); }
  ~HideDeletedRows() { xbase::setDeletedHidden(previous_); }

 private:
  bool previous_;
};

class KeyedTextsTest : public ::testing::Test {
 protected:
  // registerTables fills the fixture's own dictionary_, leaving the global dictionary as the state
  // guard found it.
  void SetUp() override {
    ASSERT_TRUE(registerTables(dictionary_).ok());
    ASSERT_TRUE(dictionary_.create(dir_.path().string(), "STLANG").ok());
    stlang_ = openStlang(workspace_);
    ASSERT_NE(stlang_, nullptr);
    previousLang_ = app().pSysLang;
    app().pSysLang = "ENG";
  }
  // Closing every area here releases the table before dir_ removes the folder; stlang_ must not be
  // used afterwards.
  void TearDown() override {
    app().pSysLang = previousLang_;
    workspace_.closeAll();
  }

  std::string table() const { return dir_.file("STLANG.DBF"); }

  // STLANG shared in `ws`, STLANG1 controlling, as the program keeps it open.
  WorkArea* openStlang(Workspace& ws) {
    auto area = ws.open(table(), ShareMode::kShared);
    if (!area.ok() || !(*area)->addIndex("STLANG1").ok()) {
      return nullptr;
    }
    return *area;
  }

  void addRow(const std::string& key, const std::string& eng, const std::string& chi) {
    ASSERT_TRUE(stlang_->append().ok());
    ASSERT_TRUE(stlang_->replace("LangKey", key).ok());
    ASSERT_TRUE(stlang_->replace("LangEng", eng).ok());
    ASSERT_TRUE(stlang_->replace("LangChi", chi).ok());
  }

  // The count includes rows marked deleted, which is why a deleted row plus a re-added key gives
  // 2.
  uint32_t recordCount() { return stlang_->recCount().value(); }

  // Every row not marked deleted, in record order, read through an open of its own.
  std::vector<Row> liveRows() {
    std::vector<Row> rows;
    // Walks record numbers 1..count with goTo and filters deleted rows itself on the next check,
    // so neither index order nor the hide-deleted setting decides what is returned.
    auto area = WorkArea::open(table(), ShareMode::kShared, true);
    EXPECT_TRUE(area.ok());
    if (!area.ok()) {
      return rows;
    }
    WorkArea& a = **area;
    uint32_t count = a.recCount().value();
    for (uint32_t r = 1; r <= count; ++r) {
      EXPECT_TRUE(a.goTo(r).ok());
      if (!a.deleted()) {
        rows.push_back(
            {std::string(a.fieldBytes(0)), trimmed(a.fieldBytes(1)), trimmed(a.fieldBytes(2))});
      }
    }
    return rows;
  }

  int rowsWithKey(const std::string& storedKey) {
    int n = 0;
    for (const Row& row : liveRows()) {
      // The comparison gives 0 or 1, so the sum counts matching live rows.
      n += row.key == padded(storedKey);
    }
    return n;
  }

  testing_support::TempDir dir_;
  xbase::DataDictionary dictionary_;
  Workspace workspace_;
  // Declared after workspace_, so it is made after it and destroyed before it.
  xbase::WorkspaceScope scope_{workspace_};
  WorkArea* stlang_ = nullptr;
  std::string previousLang_;
};

TEST_F(KeyedTextsTest, ReadsTheTextOfTheWholeKeyInTheCurrentLanguage) {
  addRow("OK", "OK", "確定"_b5);
  addRow("TODAY", "  Today  ", "  今日 "_b5);
  addRow("SHARE TRADE", "Share Trade", "");
  addRow("TOTAL DAYS", "", "總日數"_b5);
  addRow("(STOCKS HAVE NEWS WITHIN THE ABOVE DATE)", "News within the dates", "期內有新聞"_b5);
  const uint32_t before = recordCount();

  struct Case {
    const char* lang;
    std::string key;
    std::string expected;
  };
  const Case cases[] = {
      {"ENG", "Ok", "OK"},
      {"ENG", "OK", "OK"},
      {"ENG", "ok", "OK"},
      {"CHI", "Ok", "確定"_b5},
      {"ENG", "Today", "Today"},
      {"CHI", "today", "今日"_b5},
      // Trailing blanks are blanks of the padded key.
      {"ENG", "Today   ", "Today"},
      {"ENG", "Share Trade", "Share Trade"},
      {"CHI", "Share Trade", "SHARE TRADE??"},
      {"ENG", "Total days", "TOTAL DAYS??"},
      {"CHI", "Total Days", "總日數"_b5},
      {"ENG", kLongestKey, "News within the dates"},
      {"CHI", kLongestKey, "期內有新聞"_b5},
      // Only exactly "ENG" and exactly "CHI" choose a text.
      {"eng", "Today", "TODAY??"},
      {"Chi", "Today", "TODAY??"},
      {"ENG ", "Today", "TODAY??"},
      {"", "Ok", "OK??"},
      {"XYZ", "Today", "TODAY??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " / " + c.key);
    app().pSysLang = c.lang;
    EXPECT_EQ(GETMG(c.key), c.expected);
  }
  // Finding a key, even one with an empty text, adds no row.
  EXPECT_EQ(recordCount(), before);
}

TEST_F(KeyedTextsTest, MissingKeyGetsOneRowWithEmptyTexts) {
  addRow("TODAY", "Today", "今日"_b5);
  struct Case {
    std::string first;   // the call that adds the row
    std::string second;  // another spelling of the same key, which finds it
    std::string stored;
    std::string expected;
  };
  // Each case adds one row through `first`; `second` finds that same row, so the count rises once.
  // The stored key is upper-cased and keeps a leading blank (" TODAY"), and both texts are empty.
  const Case cases[] = {
      {"Ok", "OK", "OK", "OK??"},
      // A key that begins a longer key is a key of its own, not the longer key's text.
      {"To", "to", "TO", "TO??"},
      {kLongestKey, "(STOCKS HAVE NEWS WITHIN THE ABOVE DATE)",
       "(STOCKS HAVE NEWS WITHIN THE ABOVE DATE)", "(STOCKS HAVE NEWS WITHIN THE ABOVE DATE)??"},
      // A leading blank is part of the key; the "??" text is trimmed.
      {" Today", " TODAY", " TODAY", "TODAY??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const uint32_t before = recordCount();
    EXPECT_EQ(GETMG(c.first), c.expected);
    EXPECT_EQ(recordCount(), before + 1);
    EXPECT_EQ(GETMG(c.second), c.expected);
    EXPECT_EQ(recordCount(), before + 1);
    ASSERT_EQ(rowsWithKey(c.stored), 1);
    for (const Row& row : liveRows()) {
      if (row.key == padded(c.stored)) {
        EXPECT_EQ(row.eng, "");
        EXPECT_EQ(row.chi, "");
      }
    }
  }
  // The row of "TODAY" kept its texts.
  EXPECT_EQ(GETMG("Today"), "Today");
}

TEST_F(KeyedTextsTest, KeyWiderThanTheFieldIsNeitherFoundNorAdded) {
  addRow(kLongestKey, "News within the dates", "");
  const uint32_t before = recordCount();
  EXPECT_EQ(GETMG(kLongestKey + "x"), "(STOCKS HAVE NEWS WITHIN THE ABOVE DATE)X??");
  EXPECT_EQ(recordCount(), before);
}

TEST_F(KeyedTextsTest, DeletedRowIsInvisibleSoTheKeyIsAddedAgain) {
  HideDeletedRows hide;
  addRow("OK", "Okay", "確定"_b5);
  ASSERT_TRUE(stlang_->deleteRecord().ok());
  EXPECT_EQ(GETMG("Ok"), "OK??");
  EXPECT_EQ(recordCount(), 2u);
  EXPECT_EQ(rowsWithKey("OK"), 1);
  EXPECT_EQ(GETMG("OK"), "OK??");
  EXPECT_EQ(recordCount(), 2u);
}

TEST_F(KeyedTextsTest, CallerKeepsItsSelectedAreaAndStlangItsPositionAndOrder) {
  addRow("CANCEL", "Cancel", "取消"_b5);
  addRow("OK", "OK", "確定"_b5);
  addRow("TODAY", "Today", "今日"_b5);
  auto schema = xbase::Schema::make({{"CODE", xbase::FieldType::kCharacter, 5, 0}}).value();
  ASSERT_TRUE(xbase::DbfFile::create(dir_.file("OTHER.DBF"), schema).ok());
  WorkArea* other = workspace_.open(dir_.file("OTHER.DBF"), ShareMode::kShared).value();
  // Opening OTHER makes it the current area; each lookup must leave it current.
  ASSERT_EQ(workspace_.current(), other);

  struct Case {
    const char* name;
    std::string key;
    uint32_t startRecno;  // 0: at EOF
    int order;
  };
  // startRecno 0 means the area starts at end of file. Order 1 is STLANG1 and order 0 is record
  // order; found and added keys are both covered.
  const Case cases[] = {
      {"found, on record 2", "Today", 2, 1},      {"added, on record 2", "New Key 1", 2, 1},
      {"added, at EOF", "New Key 2", 0, 1},       {"found, record order", "Cancel", 3, 0},
      {"added, record order", "New Key 3", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(stlang_->setOrder(c.order).ok());
    ASSERT_TRUE(stlang_->goTo(c.startRecno).ok());
    // The record buffer is saved so that a lookup that moves, or appends and comes back, must also
    // leave the buffer's contents as they were.
    const std::string before(stlang_->recordBytes());
    GETMG(c.key);
    EXPECT_EQ(workspace_.current(), other);
    EXPECT_EQ(stlang_->order(), c.order);
    if (c.startRecno == 0) {
      EXPECT_TRUE(stlang_->eof());
    } else {
      EXPECT_FALSE(stlang_->eof());
      EXPECT_EQ(stlang_->recno(), c.startRecno);
      EXPECT_EQ(stlang_->recordBytes(), before);
    }
  }
  // 3 rows from addRow plus the 3 new keys.
  EXPECT_EQ(recordCount(), 6u);
}

TEST_F(KeyedTextsTest, WithoutStlangOrItsOrderTheKeyComesBackAsMissing) {
  {
    Workspace empty;
    xbase::WorkspaceScope scope(empty);
    EXPECT_EQ(GETMG(" ok "), "OK??");
  }
  Workspace bare;
  xbase::WorkspaceScope scope(bare);
  ASSERT_TRUE(bare.open(table(), ShareMode::kShared).ok());  // no index open
  EXPECT_EQ(GETMG("Ok"), "OK??");
  EXPECT_EQ(recordCount(), 0u);
}

TEST_F(KeyedTextsTest, NothingIsAddedWhileAnotherOpenHoldsTheFileLock) {
  auto holder = WorkArea::open(table(), ShareMode::kShared).value();
  ASSERT_TRUE(holder->lockFile().ok());
  EXPECT_EQ(GETMG("New Key"), "NEW KEY??");
  EXPECT_EQ(recordCount(), 0u);
  holder->unlockAll();
  EXPECT_EQ(GETMG("New Key"), "NEW KEY??");
  EXPECT_EQ(rowsWithKey("NEW KEY"), 1);
}

// The caller's lock on record 1 survives the append (another open cannot lock it), and the lock
// taken to add record 2 is released, so another open can lock record 2.
TEST_F(KeyedTextsTest, AddingKeepsTheCallersRecordLockAndReleasesTheFileLock) {
  addRow("OK", "OK", "確定"_b5);
  ASSERT_TRUE(stlang_->lockRecord(1).ok());
  EXPECT_EQ(GETMG("New Key"), "NEW KEY??");
  ASSERT_EQ(recordCount(), 2u);
  auto other = WorkArea::open(table(), ShareMode::kShared).value();
  EXPECT_TRUE(other->lockRecord(1).isLocked());
  EXPECT_TRUE(other->lockRecord(2).ok());
}

// The row added through the fixture's workspace is found by the second workspace's own open once
// its scope makes it active: one row in all.
TEST_F(KeyedTextsTest, AKeyAddedThroughOneOpenIsFoundThroughAnother) {
  Workspace second;
  WorkArea* secondStlang = openStlang(second);
  ASSERT_NE(secondStlang, nullptr);
  EXPECT_EQ(GETMG("Accept"), "ACCEPT??");
  {
    xbase::WorkspaceScope scope(second);
    EXPECT_EQ(GETMG("accept"), "ACCEPT??");
  }
  EXPECT_EQ(rowsWithKey("ACCEPT"), 1);
}

// Two threads, each with its own open of STLANG (as a chart thread has), meet the same new keys
// at the same time. Calls that find the table locked add nothing; no key gets two rows.
TEST_F(KeyedTextsTest, ConcurrentCallsNeverAddAKeyTwice) {
  constexpr int kKeys = 60;
  constexpr int kRounds = 3;
  struct Key {
    std::string asked;
    std::string stored;
  };
  std::vector<Key> keys;
  for (int i = 0; i < kKeys; ++i) {
    keys.push_back({"Race Key " + std::to_string(i), "RACE KEY " + std::to_string(i)});
  }
  // Both threads open STLANG before either starts looking up, so their calls overlap.
  std::latch start(2);
  auto caller = [&] {
    WorkArea* mine = openStlang(Workspace::active());
    ASSERT_NE(mine, nullptr);
    start.arrive_and_wait();
    for (int round = 0; round < kRounds; ++round) {
      for (const Key& key : keys) {
        EXPECT_EQ(GETMG(key.asked), key.stored + "??");
      }
    }
    Workspace::active().closeAll();
  };
  std::thread a(caller);
  std::thread b(caller);
  a.join();
  b.join();
  for (const Key& key : keys) {
    // Adds any key neither thread managed to add, so every key ends with exactly one row.
    GETMG(key.asked);  // adds what both threads skipped
  }
  for (const Key& key : keys) {
    SCOPED_TRACE(key.asked);
    EXPECT_EQ(rowsWithKey(key.stored), 1);
  }
  // kKeys records in all means no key got a second row, deleted or live.
  EXPECT_EQ(recordCount(), static_cast<uint32_t>(kKeys));
}

// ---- Shipped texts and seeding

TEST_F(KeyedTextsTest, SeedingAddsMissingKeysAndFillsOnlyEmptyTexts) {
  // OK lacks Chinese, CANCEL has both texts (differing from the registry's), FILE has neither.
  addRow("OK", "Okay", "");
  addRow("CANCEL", "Abort", "放棄"_b5);
  addRow("FILE", "", "");
  KeyedTextRegistry registry;
  ASSERT_TRUE(registry
                  .add({{"Ok", "OK", "確定"_b5},
                        {"Cancel", "Cancel", "取消"_b5},
                        {"Today", "Today", "今日"_b5},
                        {"File", "File", "檔案"_b5}})
                  .ok());
  // Record 2 is selected so the check below can show that seeding returns the area to it and to
  // order 1.
  ASSERT_TRUE(stlang_->goTo(2).ok());

  ASSERT_TRUE(seedKeyedTexts(*stlang_, registry).ok());
  EXPECT_EQ(stlang_->recno(), 2u);
  EXPECT_EQ(stlang_->order(), 1);
  struct Expected {
    const char* key;
    std::string eng;
    std::string chi;
  };
  // Record order: the three existing rows, then TODAY appended. Only empty texts are filled, so
  // "Okay" and "Abort" and CANCEL's Chinese stay.
  const Expected expected[] = {
      {"OK", "Okay", "確定"_b5},
      {"CANCEL", "Abort", "放棄"_b5},
      {"FILE", "File", "檔案"_b5},
      {"TODAY", "Today", "今日"_b5},
  };
  auto check = [&] {
    std::vector<Row> rows = liveRows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(expected[i].key);
      EXPECT_EQ(rows[i].key, padded(expected[i].key));
      EXPECT_EQ(rows[i].eng, expected[i].eng);
      EXPECT_EQ(rows[i].chi, expected[i].chi);
    }
  };
  check();
  // A second seeding finds every key with both texts and changes nothing.
  ASSERT_TRUE(seedKeyedTexts(*stlang_, registry).ok());
  check();
}

TEST_F(KeyedTextsTest, SeedingIsRefusedWhileAnotherOpenHoldsTheFileLock) {
  KeyedTextRegistry registry;
  ASSERT_TRUE(registry.add({{"Ok", "OK", "確定"_b5}}).ok());
  auto holder = WorkArea::open(table(), ShareMode::kShared).value();
  ASSERT_TRUE(holder->lockFile().ok());
  // Seeding reports the lock instead of waiting, and writes nothing.
  EXPECT_TRUE(seedKeyedTexts(*stlang_, registry).isLocked());
  EXPECT_EQ(recordCount(), 0u);
}

TEST_F(KeyedTextsTest, ShippedTextsFitTheirFieldsAndReadBackInBothLanguages) {
  KeyedTextRegistry registry;
  ASSERT_TRUE(registerKeyedTexts(registry).ok());
  for (const KeyedText& row : registry.rows()) {
    SCOPED_TRACE(row.key);
    EXPECT_FALSE(row.english.empty());
    EXPECT_FALSE(row.chinese.empty());
    // 46 bytes is the field width shown below: 46 'e' fit and 47 do not.
    EXPECT_LE(row.english.size(), static_cast<size_t>(kLangTextWidth));
    EXPECT_LE(row.chinese.size(), static_cast<size_t>(kLangTextWidth));
    // Every Chinese character had a Big5 counterpart.
    EXPECT_EQ(row.chinese.find('?'), std::string::npos);
  }
  ASSERT_TRUE(seedKeyedTexts(*stlang_, registry).ok());
  // Seeding an empty table adds exactly one record per shipped row.
  EXPECT_EQ(recordCount(), registry.rows().size());

  // The keys of the shared group and of the common services' look-up windows, in every spelling
  // the screens use.
  const char* const used[] = {"Today",        "File",
                              "Insert",       "Modify",
                              "Delete",       "Chart",
                              "Code",         "English",
                              "Chinese",      "From",
                              "To",           "Date",
                              "Dly Close",    "Share Trade",
                              "High",         "Low",
                              "Bid Close",    "Ask Close",
                              "Prev Close",   "Turnover",
                              "Price",        "Record Duplicate",
                              "Stock Type",   "Description",
                              "Trade Date",   "Total days",
                              "Total Days",   "OK",
                              "Ok",           "Cancel",
                              "Stock Code",   "Monitor Level",
                              "Int_Announce", "Int_announce",
                              "Accept"};
  for (const char* key : used) {
    SCOPED_TRACE(key);
    app().pSysLang = "ENG";
    std::string eng = GETMG(key);
    app().pSysLang = "CHI";
    std::string chi = GETMG(key);
    EXPECT_EQ(eng.find("??"), std::string::npos);
    EXPECT_EQ(chi.find("??"), std::string::npos);
    EXPECT_NE(eng, chi);
  }
  EXPECT_EQ(recordCount(), registry.rows().size());
}

TEST(KeyedTextRegistryTest, RefusesRowsThatCannotBeStored) {
  struct Case {
    const char* name;
    KeyedText row;
  };
  const Case cases[] = {
      {"blank key", {"   ", "Text", "文字"_b5}},
      {"key wider than LangKey", {kLongestKey + "!", "Text", "文字"_b5}},
      {"English of 47 bytes", {"Key", std::string(47, 'e'), "文字"_b5}},
      {"Chinese of 24 characters",
       {"Key", "Text", "一二三四五六七八九十一二三四五六七八九十一二三四"_b5}},
      {"key held already, other case", {"ok", "OK", "確定"_b5}},
  };
  // The whole batch, including the valid "Fine" row, is refused, leaving only "OK", so add takes
  // all of a batch or none of it. 24 two-byte characters make 48 bytes, over the width.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyedTextRegistry registry;
    ASSERT_TRUE(registry.add({{"OK", "OK", "確定"_b5}}).ok());
    EXPECT_TRUE(registry.add({{"Fine", "Fine", "好"_b5}, c.row}).isInvalidArgument());
    EXPECT_EQ(registry.rows().size(), 1u);
  }
  KeyedTextRegistry registry;
  // A duplicate inside one batch, in any case, is refused too, and nothing is added.
  EXPECT_TRUE(registry.add({{"Ok", "OK", "確定"_b5}, {"OK", "OK", "確定"_b5}}).isInvalidArgument());
  EXPECT_TRUE(registry.rows().empty());
  // A text of exactly the field's width fits: 23 Chinese characters.
  EXPECT_TRUE(
      registry
          .add({{"Key", std::string(46, 'e'), "一二三四五六七八九十一二三四五六七八九十一二三"_b5}})
          .ok());
}

// A key that several subsystems register carries the same texts in each; another text for it is
// refused, since one of the screens would show the other's.
TEST(KeyedTextRegistryTest, AKeySharedBySubsystemsHasOneTextInEachLanguage) {
  KeyedTextRegistry registry;
  ASSERT_TRUE(registry.add({{"Trade Type", "Trade Type", "交易類別"_b5}}).ok());
  // addMissing accepts a key already held, in any case, only with identical texts; different texts
  // are refused with a message naming the key.
  EXPECT_TRUE(registry.addMissing({{"TRADE TYPE", "Trade Type", "交易類別"_b5}}).ok());
  const xbase::Status otherChinese =
      registry.addMissing({{"Trade Type", "Trade Type", "成交類別"_b5}});
  EXPECT_TRUE(otherChinese.isInvalidArgument());
  EXPECT_NE(otherChinese.message().find("Trade Type"), std::string::npos);
  // The texts are compared exactly: English differing only in case ("Trade type") is refused.
  EXPECT_TRUE(
      registry.addMissing({{"trade type", "Trade type", "交易類別"_b5}}).isInvalidArgument());
  ASSERT_EQ(registry.rows().size(), 1u);
  EXPECT_EQ(registry.rows()[0].chinese, "交易類別"_b5);
}

// The program's own registration, as its start makes it: every subsystem's texts agree, and the
// texts of the checks and of the developer tools are among them.
TEST(KeyedTextRegistryTest, TheProgramsRegistrationHoldsEveryScreensTexts) {
  KeyedTextRegistry registry;
  ASSERT_TRUE(shell::registerAllKeyedTexts(registry).ok());
  std::map<std::string, const KeyedText*> byKey;
  for (const KeyedText& row : registry.rows()) {
    // Keyed by upper-cased key, since the registry refuses two keys differing only in case.
    byKey[xbase::toUpperAscii(row.key)] = &row;
  }
  const std::pair<const char*, std::string> expected[] = {
      {"Check Missing Daily Data", "檢查遺失每日數據"_b5},
      {"Post Data 1", "後期數據 1"_b5},
      {"Check Code", "檢查編號"_b5},
      {"Date From", "日期由"_b5},
      {"Search And Extract", "搜尋及擷取"_b5},
      {"Trade Type Entry", "交易類別輸入"_b5},
      {"Trade Type Browser", "交易類別瀏覽"_b5},
      {"New Stock Entry", "新股票輸入"_b5},
      {"New Stock Browser", "新股票瀏覽"_b5},
      {"Meeting Date Entry", "董事會日期輸入"_b5},
      {"Top Suspect Report", "可疑成交報告"_b5},
      {"Top Suspect Browser", "可疑成交瀏覽"_b5},
  };
  for (const auto& [key, chinese] : expected) {
    SCOPED_TRACE(key);
    auto it = byKey.find(xbase::toUpperAscii(key));
    ASSERT_NE(it, byKey.end());
    EXPECT_EQ(it->second->chinese, chinese);
  }
}

}  // namespace
}  // namespace texts
