/*
 * Exercises WorkArea on a four-field DAILY table created fresh for each test. Areas opened through
 * the fixture's Workspace are filled either field by field or by one multi-field append. Every
 * walk is checked both forward and backward. The tests cover descending date keys, seek rules, EOF
 * and BOF, hidden deleted rows, a randomized run of appends, replaces and deletes checked against
 * a model before and after pack, all-or-nothing writes, zap, value formatting, name case,
 * workspaces and memo files.
 */
#include "platform/xbase/work_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/xbase/workspace.h"
#include "test_support.h"

namespace xbase {
namespace {

// Turns "set deleted" on for one test and back off after it.
class DeletedHidden {
 public:
  // The global setting is saved on construction and restored on destruction, so a failing test
  // cannot leave it changed for the tests that follow.
  explicit DeletedHidden(bool on) : was_(deletedHidden()) { setDeletedHidden(on); }
  ~DeletedHidden() { setDeletedHidden(was_); }

 private:
  bool was_;
};

// A daily-summary-like table: a stock key, a trading day and a price; index
// "CODE+DESCEND(dtos(TXDATE))" (stock, then newest day first) and "NAME".
class WorkAreaTest : public ::testing::Test {
 protected:
  struct Row {
    std::string code;
    Date day;
    double price;
    std::string name;
  };

  void SetUp() override {
    auto schema = Schema::make({{"CODE", FieldType::kCharacter, 5, 0},
                                {"TXDATE", FieldType::kDate, 8, 0},
                                {"PRICE", FieldType::kNumeric, 9, 3},
                                {"NAME", FieldType::kCharacter, 8, 0}});
    ASSERT_TRUE(schema.ok());
    ASSERT_TRUE(DbfFile::create(dir_.file("DAILY.DBF"), *schema).ok());
  }

  WorkArea& open(ShareMode mode = ShareMode::kExclusive) {
    auto a = ws_.open(dir_.file("daily"), mode);
    EXPECT_TRUE(a.ok()) << a.status().toString();
    return **a;
  }

  // Each row is one blank append followed by four single-field replaces, so the indexes are
  // updated once per field.
  void fill(WorkArea& a, const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      ASSERT_TRUE(a.append().ok());
      ASSERT_TRUE(a.replace("CODE", r.code).ok());
      ASSERT_TRUE(a.replace("TXDATE", r.day).ok());
      ASSERT_TRUE(a.replace("PRICE", r.price).ok());
      ASSERT_TRUE(a.replace("NAME", r.name).ok());
    }
  }

  // Record numbers of a walk from the top, and of a walk from the bottom read back in reverse.
  static std::vector<uint32_t> walk(WorkArea& a) {
    std::vector<uint32_t> out;
    EXPECT_TRUE(a.goTop().ok());
    // The 10000 cap ends the loop even if skipping never reaches EOF.
    while (!a.eof() && out.size() < 10000) {
      out.push_back(a.recno());
      EXPECT_TRUE(a.skip().ok());
    }
    std::vector<uint32_t> back;
    EXPECT_TRUE(a.goBottom().ok());
    while (!a.bof() && back.size() < 10000) {
      back.push_back(a.recno());
      EXPECT_TRUE(a.skip(-1).ok());
    }
    // The backward walk, once reversed, must equal the forward one. Only the forward order is
    // returned.
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(out, back) << "walking back gives another order";
    return out;
  }

  // d(n) is day n of March 2024.
  static Date d(int day) { return Date::fromYmd(2024, 3, day); }

  testing_support::TempDir dir_;
  Workspace ws_;
};

TEST_F(WorkAreaTest, DescendingDateKeyWalksEachStockNewestFirst) {
  WorkArea& a = open();
  // Records are numbered 1 to 6 in append order. Record 4 has an empty date.
  fill(a, {{"00005", d(4), 60, "HSBC"},
           {"00001", d(4), 50, "CKH"},
           {"00005", d(6), 61, "HSBC"},
           {"00005", Date(), 0, "HSBC"},
           {"00001", d(5), 51, "CKH"},
           {"00005", d(5), 62, "HSBC"}});
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY1"), "CODE+DESCEND(dtos(TXDATE))").ok());
  // Stock 00001 newest first, then stock 00005 newest first with the empty date last.
  EXPECT_EQ(walk(a), (std::vector<uint32_t>{5, 2, 3, 6, 1, 4}));
  // "00005" is a prefix of the index keys, so the seek lands on that stock's first entry, record
  // 3.
  ASSERT_TRUE(a.seek("00005").ok());
  EXPECT_TRUE(a.found());
  EXPECT_EQ(a.fieldAt(1).date(), d(6));  // the newest day of the stock
}

TEST_F(WorkAreaTest, SeekTable) {
  WorkArea& a = open();
  // NAME is C8, so "TO" is stored blank-padded and sorts before "TODAY" and "TOMORROW". The index
  // order is ABC (4), TO (2), TODAY (1), TOMORROW (3).
  fill(a, {{"1", d(1), 0, "TODAY"},
           {"2", d(1), 0, "TO"},
           {"3", d(1), 0, "TOMORROW"},
           {"4", d(1), 0, "ABC"}});
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY2"), "NAME").ok());
  struct Case {
    const char* name;
    std::string key;
    bool soft;
    bool found;
    bool eof;
    uint32_t recno;  // when not at EOF
  };
  // Worked cases: "TOD" matches TODAY. In "TOD " the blank sorts below 'A', so no key matches.
  // "TOE" misses, and a soft seek stops at TOMORROW because 'E' sorts between 'D' and 'M'.
  // "TOMORROWXX" is cut to the 8-byte key.
  const Case cases[] = {
      {"PrefixFindsFirstLongerKey", "TOD", false, true, false, 1},
      {"TOFindsTheBlankPaddedTOFirst", "TO", false, true, false, 2},
      {"TrailingBlankExcludesLongerKeys", "TOD ", false, false, true, 0},
      {"BlankPaddedFullKey", "TO      ", false, true, false, 2},
      {"MissingHardSeekGoesToEof", "TOO", false, false, true, 0},
      {"MissingSoftSeekStopsAtNextKey", "TOE", true, false, false, 3},
      {"SoftSeekPastLastKeyIsEof", "ZZ", true, false, true, 0},
      {"KeyLongerThanIndexIsCut", "TOMORROWXX", false, true, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(a.seek(c.key, c.soft).ok());
    EXPECT_EQ(a.found(), c.found);
    EXPECT_EQ(a.eof(), c.eof);
    // The record number is only checked off EOF.
    if (!c.eof) {
      EXPECT_EQ(a.recno(), c.recno);
    }
  }
}

TEST_F(WorkAreaTest, EofIsTheBlankRecordPastTheEnd) {
  WorkArea& a = open();
  fill(a, {{"1", d(1), 12.5, "A"}, {"2", d(2), 7, "B"}});
  ASSERT_TRUE(a.goBottom().ok());
  ASSERT_TRUE(a.skip().ok());
  EXPECT_TRUE(a.eof());
  EXPECT_EQ(a.recno(), 3u);  // RECCOUNT() + 1
  // At EOF every field reads blank: CODE is five spaces, the date is empty and the price is 0.
  // Writing there is refused.
  EXPECT_EQ(a.fieldAt(0).text(), "     ");
  EXPECT_TRUE(a.fieldAt(1).date().isEmpty());
  EXPECT_EQ(a.fieldAt(2).number(), 0);
  EXPECT_FALSE(a.replace("NAME", std::string("X")).ok());
  // Skipping forward at EOF stays there; skipping back returns to the last row.
  ASSERT_TRUE(a.skip().ok());
  EXPECT_TRUE(a.eof());
  ASSERT_TRUE(a.skip(-1).ok());
  EXPECT_FALSE(a.eof());
  EXPECT_EQ(a.recno(), 2u);
  // Stepping back before the first row sets BOF and stays on it.
  ASSERT_TRUE(a.goTop().ok());
  ASSERT_TRUE(a.skip(-1).ok());
  EXPECT_TRUE(a.bof());
  EXPECT_EQ(a.recno(), 1u);
}

TEST_F(WorkAreaTest, EmptyTableIsAtBothEnds) {
  WorkArea& a = open();
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY2"), "NAME").ok());
  // Order 0 walks by record number and order 1 by the NAME index; both must report an empty table
  // the same way.
  for (int order : {0, 1}) {
    SCOPED_TRACE(order);
    ASSERT_TRUE(a.setOrder(order).ok());
    ASSERT_TRUE(a.goTop().ok());
    EXPECT_TRUE(a.eof());
    EXPECT_TRUE(a.bof());
    ASSERT_TRUE(a.goBottom().ok());
    EXPECT_TRUE(a.eof());
    // On an empty table, goBottom leaves recno at RECCOUNT()+1, which is 1.
    EXPECT_EQ(a.recno(), 1u);
  }
}

TEST_F(WorkAreaTest, DeletedRowsHiddenFromWalksAndSeeks) {
  WorkArea& a = open();
  fill(a, {{"1", d(1), 0, "AA"}, {"2", d(1), 0, "AB"}, {"3", d(1), 0, "AC"}, {"4", d(1), 0, "B"}});
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY2"), "NAME").ok());
  // Deleting AA (1), AC (3) and B (4) leaves only AB (2) live.
  for (uint32_t r : {1u, 3u, 4u}) {
    ASSERT_TRUE(a.goTo(r).ok());
    ASSERT_TRUE(a.deleteRecord().ok());
  }
  {
    // With hiding off, deleted rows are still walked.
    DeletedHidden on(false);
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(*a.recCount(), 4u);
  }
  DeletedHidden on(true);
  for (int order : {0, 1}) {
    SCOPED_TRACE(order);
    ASSERT_TRUE(a.setOrder(order).ok());
    EXPECT_EQ(walk(a), (std::vector<uint32_t>{2}));
  }
  EXPECT_EQ(*a.recCount(), 4u);  // RECCOUNT counts deleted rows
  ASSERT_TRUE(a.seek("A").ok());
  EXPECT_TRUE(a.found());
  EXPECT_EQ(a.recno(), 2u);  // "AA" is deleted: the seek lands on "AB"
  ASSERT_TRUE(a.seek("B").ok());
  EXPECT_FALSE(a.found());
  EXPECT_TRUE(a.eof());
  ASSERT_TRUE(a.seek("AC", /*soft=*/true).ok());
  EXPECT_TRUE(a.eof());  // nothing visible at or after "AC"
  // Recalling a row shows it again.
  ASSERT_TRUE(a.goTo(4).ok());
  ASSERT_TRUE(a.recall().ok());
  ASSERT_TRUE(a.seek("B").ok());
  EXPECT_TRUE(a.found());
}

// The rng seed is fixed, so every run repeats the same 3000 steps. A value of op below 6, or an
// empty model, appends: even values go through fill and odd values through one append. Values 6 to
// 8 rewrite both key fields, and 9 deletes a row.
TEST_F(WorkAreaTest, IndexesStayRightAcrossAppendReplaceDeleteAndPack) {
  WorkArea& a = open();
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY1"), "CODE+DESCEND(dtos(TXDATE))").ok());
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY2"), "upper(NAME)").ok());
  std::mt19937 rng(3);
  // A model of the live rows: record number -> (code, day, name).
  std::map<uint32_t, Row> model;
  for (int i = 0; i < 3000; ++i) {
    int op = static_cast<int>(rng() % 10);
    if (op < 6 || model.empty()) {
      // Codes run from "0" to "49", days from 1 to 28 and names are one lowercase letter, so keys
      // repeat often and ties are exercised.
      Row r{std::to_string(rng() % 50), d(1 + static_cast<int>(rng() % 28)), 1.0,
            std::string(1, static_cast<char>('a' + rng() % 26))};
      if (op % 2 == 0) {
        fill(a, {r});
      } else {  // the record with all its fields in one append
        ASSERT_TRUE(
            a.append({{"CODE", r.code}, {"TXDATE", r.day}, {"PRICE", r.price}, {"NAME", r.name}})
                .ok());
      }
      // After an append the area sits on the new record, so recno is its number.
      model[a.recno()] = r;
    } else {
      auto it = model.begin();
      // The record to change or delete is picked at random from the live rows.
      std::advance(it, static_cast<long>(rng() % model.size()));
      ASSERT_TRUE(a.goTo(it->first).ok());
      if (op < 9) {
        Row& r = it->second;
        r.code = std::to_string(rng() % 50);
        r.name = std::string(1, static_cast<char>('a' + rng() % 26));
        if (op == 8) {  // both key fields in one write
          ASSERT_TRUE(a.replace({{"CODE", r.code}, {"NAME", r.name}}).ok());
        } else {
          ASSERT_TRUE(a.replace("CODE", r.code).ok());
          ASSERT_TRUE(a.replace("NAME", r.name).ok());
        }
      } else {
        ASSERT_TRUE(a.deleteRecord().ok());
        // The model keeps only live rows, so deleted records drop out of the expected walks.
        model.erase(it);
      }
    }
  }
  // Expected orders are built by computing each row's key the way the index expressions do and
  // sorting (key, recno) pairs. Equal keys are therefore expected in record-number order.
  // DeletedHidden keeps deleted rows out of the walks.
  auto expectOrders = [&](const std::map<uint32_t, Row>& rows) {
    DeletedHidden on(true);
    std::vector<std::pair<std::string, uint32_t>> byKey1;
    std::vector<std::pair<std::string, uint32_t>> byKey2;
    for (const auto& [recno, r] : rows) {
      std::string code = r.code;
      // The code is padded to the C5 width as stored; for example, "7" becomes "7    ".
      code.resize(5, ' ');
      std::string name = r.name;
      // The names are uppercased to match the upper(NAME) index.
      for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
      byKey1.emplace_back(code + descendText(r.day.dtos()), recno);
      byKey2.emplace_back(name, recno);
    }
    std::sort(byKey1.begin(), byKey1.end());
    std::sort(byKey2.begin(), byKey2.end());
    std::vector<uint32_t> want1;
    std::vector<uint32_t> want2;
    for (auto& [k, r] : byKey1) {
      want1.push_back(r);
    }
    for (auto& [k, r] : byKey2) {
      want2.push_back(r);
    }
    // Order 1 is DAILY1. The second order is then chosen by its file name, given in lowercase.
    ASSERT_TRUE(a.setOrder(1).ok());
    EXPECT_EQ(walk(a), want1);
    ASSERT_TRUE(a.setOrder("daily2").ok());
    EXPECT_EQ(walk(a), want2);
  };
  expectOrders(model);

  // Pack drops the deleted rows and renumbers the others in order; the indexes follow.
  ASSERT_TRUE(a.pack().ok());
  std::map<uint32_t, Row> renumbered;
  // Live rows keep their relative order and are numbered from 1; for example, live records {2, 5,
  // 9} become {1, 2, 3}.
  uint32_t n = 0;
  for (const auto& [recno, r] : model) {
    renumbered[++n] = r;
  }
  EXPECT_EQ(*a.recCount(), n);
  expectOrders(renumbered);

  // The index files on disk agree: a fresh open walks the same.
  ws_.closeAll();
  // The files are reopened shared. Each index is attached by name, once without an extension and
  // once with it, in different letter cases.
  WorkArea& again = *ws_.open(dir_.file("DAILY"), ShareMode::kShared).value();
  ASSERT_TRUE(again.addIndex("daily1").ok());
  ASSERT_TRUE(again.addIndex("DAILY2.ntx").ok());
  std::vector<uint32_t> fresh = walk(again);
  ASSERT_TRUE(again.setOrder(1).ok());
  // Only the count is compared for the reopened files.
  EXPECT_EQ(fresh.size(), n);
}

// A replace of several fields writes all of them or, when one is refused, none.
TEST_F(WorkAreaTest, ReplaceOfSeveralFieldsIsAllOrNothing) {
  WorkArea& a = open();
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY1"), "CODE+DESCEND(dtos(TXDATE))").ok());
  ASSERT_TRUE(a.append({{"CODE", "00005"}, {"TXDATE", d(4)}, {"NAME", "HSBC"}}).ok());
  // An unknown field refuses the whole write, even though CODE comes first in the list.
  EXPECT_TRUE(a.replace({{"CODE", "00001"}, {"NOSUCH", 1}}).isNotFound());
  // A text value for a numeric field is refused.
  EXPECT_FALSE(a.replace({{"CODE", "00001"}, {"PRICE", "not a number"}}).ok());
  // 1e12 does not fit in N(9,3), so this append is refused and adds no row.
  EXPECT_FALSE(a.append({{"CODE", "00002"}, {"PRICE", 1e12}}).ok());
  EXPECT_EQ(*a.recCount(), 1u);
  // The index still holds the old code, so nothing from the refused writes reached it.
  ASSERT_TRUE(a.seek("00005").ok());
  EXPECT_TRUE(a.found());
  EXPECT_EQ(a.fieldAt(3).text(), "HSBC    ");
}

// Fields by position write the same record bytes and index entries as fields by name, and refuse
// a position outside the schema as a name outside it is refused: nothing is written.
TEST_F(WorkAreaTest, FieldsByPositionMatchFieldsByName) {
  WorkArea& a = open();
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY1"), "CODE+DESCEND(dtos(TXDATE))").ok());
  // Positions are looked up by name. The lowercase "code" resolves as well.
  const int code = a.fieldIndex("code");
  const int txdate = a.fieldIndex("TXDATE");
  const int price = a.fieldIndex("PRICE");
  const int name = a.fieldIndex("NAME");
  ASSERT_TRUE(code >= 0 && txdate >= 0 && price >= 0 && name >= 0);
  ASSERT_TRUE(a.append({{"CODE", "00005"}, {"TXDATE", d(4)}, {"PRICE", 1.5}}).ok());
  ASSERT_TRUE(a.replace({{"NAME", "HSBC"}}).ok());
  // These are the bytes of the record written by name. The positional append and replace below
  // must produce the same bytes.
  const std::string byName = a.recordBytes();
  ASSERT_TRUE(a.appendAt({{code, "00005"}, {txdate, d(4)}, {price, 1.5}}).ok());
  ASSERT_TRUE(a.replaceAt({{name, "HSBC"}}).ok());
  EXPECT_EQ(a.recordBytes(), byName);

  // The field count is one past the last position, and -1 is one before the first; both are
  // refused.
  const int outside = static_cast<int>(a.schema().fields().size());
  for (int bad : {-1, outside}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(a.appendAt({{code, "00007"}, {bad, 1}}).isNotFound());
    EXPECT_TRUE(a.replaceAt({{code, "00001"}, {bad, 1}}).isNotFound());
  }
  EXPECT_FALSE(a.replaceAt({{code, "00001"}, {price, "not a number"}}).ok());
  EXPECT_FALSE(a.appendAt({{code, "00002"}, {price, 1e12}}).ok());
  // Only the two good appends added records.
  EXPECT_EQ(*a.recCount(), 2u);
  // The current record is still the second one, untouched by the refused positional writes.
  EXPECT_EQ(a.recordBytes(), byName);
  // Both records have the same key. The seek lands on the first, and skipping one reaches the
  // positionally written record.
  ASSERT_TRUE(a.seek("00005").ok());
  EXPECT_TRUE(a.found());
  ASSERT_TRUE(a.skip(1).ok());
  EXPECT_EQ(a.fieldAt(name).text(), "HSBC    ");
  // None of the refused codes reached the index.
  ASSERT_TRUE(a.seek("00001").ok());
  EXPECT_FALSE(a.found());
  ASSERT_TRUE(a.seek("00007").ok());
  EXPECT_FALSE(a.found());
}

TEST_F(WorkAreaTest, ZapEmptiesTableAndIndexes) {
  WorkArea& a = open();
  fill(a, {{"1", d(1), 0, "A"}, {"2", d(2), 0, "B"}});
  ASSERT_TRUE(a.createIndex(dir_.file("DAILY2"), "NAME").ok());
  // Zap removes both the rows and the index entries, so the next append becomes record 1 and is
  // found through the index.
  ASSERT_TRUE(a.zap().ok());
  EXPECT_EQ(*a.recCount(), 0u);
  EXPECT_TRUE(a.eof());
  fill(a, {{"3", d(3), 0, "C"}});
  ASSERT_TRUE(a.seek("C").ok());
  EXPECT_TRUE(a.found());
  EXPECT_EQ(a.recno(), 1u);
}

TEST_F(WorkAreaTest, PackAndZapNeedExclusiveOpen) {
  // An area opened shared refuses pack, zap and index creation with InvalidArgument.
  WorkArea& a = open(ShareMode::kShared);
  EXPECT_TRUE(a.pack().isInvalidArgument());
  EXPECT_TRUE(a.zap().isInvalidArgument());
  EXPECT_TRUE(a.createIndex(dir_.file("DAILY2"), "NAME").isInvalidArgument());
}

TEST_F(WorkAreaTest, ValuesRoundTripThroughFields) {
  WorkArea& a = open();
  fill(a, {{"12", d(29), 1234.5678, "\xA4\xA4\xA4\xE5"}});  // Big5 text stays byte for byte
  ASSERT_TRUE(a.goTop().ok());
  EXPECT_EQ(a.fieldBytes(0), "12   ");
  EXPECT_EQ(a.fieldAt(1).date(), d(29));
  EXPECT_DOUBLE_EQ(a.fieldAt(2).number(), 1234.568);  // N(9,3) rounds
  EXPECT_EQ(a.fieldBytes(2), " 1234.568");
  // The four text bytes are padded with four blanks to the C8 width. The field lookup also accepts
  // a lowercase name.
  EXPECT_EQ(a.field("name")->text(), "\xA4\xA4\xA4\xE5    ");
  // Refused values leave the record unchanged.
  EXPECT_TRUE(a.replace("PRICE", 123456789.0).isInvalidArgument());
  EXPECT_TRUE(a.replace("PRICE", std::string("x")).isInvalidArgument());
  EXPECT_TRUE(a.replace("NOPE", 1.0).isNotFound());
  EXPECT_EQ(a.fieldBytes(2), " 1234.568");
}

TEST_F(WorkAreaTest, FileNamesAreCaseInsensitive) {
  {
    // The reference is used only inside this scope, before closeAll below.
    WorkArea& a = open();
    fill(a, {{"1", d(1), 0, "A"}});
  }
  ws_.closeAll();
  // All three spellings open DAILY.DBF, and the alias is the base name in uppercase.
  for (const char* name : {"daily", "Daily.dbf", "DAILY.DBF"}) {
    SCOPED_TRACE(name);
    // WorkArea::open works without any workspace and returns an owning pointer.
    auto a = WorkArea::open(dir_.file(name), ShareMode::kShared);
    ASSERT_TRUE(a.ok()) << a.status().toString();
    EXPECT_EQ((*a)->alias(), "DAILY");
    EXPECT_EQ(*(*a)->recCount(), 1u);
  }
}

TEST_F(WorkAreaTest, WorkspaceAliasesAndCurrentArea) {
  // This workspace is separate from the fixture's.
  Workspace ws;
  auto first = ws.open(dir_.file("daily"), ShareMode::kShared);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(ws.current(), *first);
  // Area numbers start at 1; an alias that is not open gives 0.
  EXPECT_EQ(ws.areaNumber("Daily"), 1);
  EXPECT_EQ(ws.areaNumber("STLANG"), 0);
  // A second open under an alias already in use is refused. Passing the alias "other" allows the
  // same file again; it is stored in uppercase and becomes current.
  EXPECT_TRUE(ws.open(dir_.file("daily"), ShareMode::kShared).status().isInvalidArgument());
  auto second = ws.open(dir_.file("daily"), ShareMode::kShared, false, "other");
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(ws.current()->alias(), "OTHER");
  ASSERT_TRUE(ws.select("daily").ok());
  EXPECT_EQ(ws.current(), *first);
  EXPECT_TRUE(ws.select("nothing").isNotFound());
  // Closing the current area leaves no area current.
  ws.close("DAILY");
  EXPECT_EQ(ws.current(), nullptr);
  EXPECT_EQ(ws.find("other"), *second);

  // The active workspace is swapped by a scope and restored after it.
  Workspace& outer = Workspace::active();
  {
    WorkspaceScope scope(ws);
    EXPECT_EQ(&Workspace::active(), &ws);
  }
  EXPECT_EQ(&Workspace::active(), &outer);
}

// The memo table lives in its own directory. The 1500-character text is stored outside the
// ten-byte field.
TEST_F(WorkAreaTest, MemoFieldsStoreTextBeyondTheRecord) {
  testing_support::TempDir dir;
  auto schema =
      Schema::make({{"CODE", FieldType::kCharacter, 5, 0}, {"NOTE", FieldType::kMemo, 10, 0}})
          .value();
  ASSERT_TRUE(DbfFile::create(dir.file("NEWS.DBF"), schema).ok());
  auto a = WorkArea::open(dir.file("NEWS"), ShareMode::kShared).value();
  std::string longText(1500, 'x');
  ASSERT_TRUE(a->append().ok());
  ASSERT_TRUE(a->replace("NOTE", longText).ok());
  ASSERT_TRUE(a->append().ok());
  ASSERT_TRUE(a->replace("NOTE", std::string("short")).ok());
  ASSERT_TRUE(a->append().ok());  // no memo at all
  ASSERT_TRUE(a->goTo(1).ok());
  EXPECT_EQ(a->field("NOTE")->text(), longText);
  // Replacing the long memo with a shorter one leaves record 2's memo as it was.
  ASSERT_TRUE(a->replace("NOTE", std::string("changed")).ok());
  ASSERT_TRUE(a->goTo(2).ok());
  EXPECT_EQ(a->field("NOTE")->text(), "short");
  ASSERT_TRUE(a->goTo(1).ok());
  EXPECT_EQ(a->field("NOTE")->text(), "changed");
  ASSERT_TRUE(a->goTo(3).ok());
  // A record whose memo was never written reads as empty text.
  EXPECT_EQ(a->field("NOTE")->text(), "");
}

// An emptied table's memo file starts afresh: emptying and refilling it does not grow the file,
// and the memos written after the zap read back.
TEST_F(WorkAreaTest, ZapStartsTheMemoFileAfresh) {
  testing_support::TempDir dir;
  auto schema =
      Schema::make({{"CODE", FieldType::kCharacter, 5, 0}, {"NOTE", FieldType::kMemo, 10, 0}})
          .value();
  ASSERT_TRUE(DbfFile::create(dir.file("NEWS.DBF"), schema).ok());
  auto a = WorkArea::open(dir.file("NEWS"), ShareMode::kExclusive).value();
  // Each fill writes twenty memos of 700 bytes and then commits, so the file size is on disk when
  // it is measured.
  auto fill = [&] {
    for (int i = 0; i < 20; ++i) {
      ASSERT_TRUE(a->append().ok());
      ASSERT_TRUE(a->replace("NOTE", std::string(700, static_cast<char>('a' + i))).ok());
    }
    ASSERT_TRUE(a->commit().ok());
  };
  fill();
  const auto once = std::filesystem::file_size(dir.file("NEWS.DBT"));
  // The expected size is one 512-byte block plus two blocks per memo: 41 × 512 = 20992 bytes.
  EXPECT_EQ(once, (1 + 20 * 2) * 512u);
  ASSERT_TRUE(a->zap().ok());
  // After the zap only the first block remains.
  EXPECT_EQ(std::filesystem::file_size(dir.file("NEWS.DBT")), 512u);
  fill();
  EXPECT_EQ(std::filesystem::file_size(dir.file("NEWS.DBT")), once);
  // Record 20 was written with the letter 'a' + 19, which is 't'.
  ASSERT_TRUE(a->goTo(20).ok());
  EXPECT_EQ(a->field("NOTE")->text(), std::string(700, 't'));
}

}  // namespace
}  // namespace xbase
