/*
 * Tests the declarations of the five daily tables against a dictionary owned by the fixture. SetUp
 * registers them, and each test then creates tables in a temporary folder, fills rows through a
 * work area and reads back the order an index gives. The helper open attaches one index, and walk
 * reads one field along that order. The tests check the declared keys and that the descending date
 * keys put the newest day first. They also check that an upgrade widens an older table without
 * losing rows, and that the program-wide registry reaches both the index list and Check
 * Integrity's file list.
 */
#include "master/daily_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "integrity/check_integrity.h"
#include "platform/kit/context.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/date.h"
#include "platform/xbase/work_area.h"
#include "shell/subsystems.h"
#include "test_support.h"

namespace master {
namespace {

class DailyTablesTest : public ::testing::Test {
 protected:
  // Registration goes into the fixture's own dictionary, not the global one. Each test therefore
  // starts from exactly these tables, which lets the first test count them.
  void SetUp() override { ASSERT_TRUE(registerDailyTables(dictionary_).ok()); }

  std::unique_ptr<xbase::WorkArea> open(const std::string& table, const std::string& index) {
    // The area is opened shared and given a single index, which the caller then walks or seeks
    // through.
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kShared).value();
    // EXPECT is used instead of ASSERT because ASSERT cannot return from a function that returns a
    // value. The index name is streamed so that a failure names it.
    EXPECT_TRUE(a->addIndex(index).ok()) << index;
    return a;
  }

  // The values of `field` as text, walking the current order from the top.
  static std::vector<std::string> walk(xbase::WorkArea& a, const std::string& field) {
    // The field is read along whatever order is current, so the result shows the sequence the
    // index gives and not the append order.
    std::vector<std::string> out;
    EXPECT_TRUE(a.goTop().ok());
    // The status of skip is discarded; the loop ends only on eof.
    for (; !a.eof(); (void)a.skip()) {
      xbase::Value v = *a.field(field);
      // Dates become day/month/year text. Every other type keeps its stored text, padding
      // included, which is why an empty NewsSeq shows as five blanks in the news test.
      out.push_back(v.type() == xbase::Value::Type::kDate ? v.date().toText() : v.text());
    }
    return out;
  }

  // This dictionary is fresh for each test, so declarations never leak between tests.
  xbase::DataDictionary dictionary_;
  // The temporary folder where create writes the table files and open finds them.
  testing_support::TempDir dir_;
};

TEST_F(DailyTablesTest, DeclaresTheFiveTablesWithTheirKeys) {
  // Because registration runs twice, the count of five below also shows that the second call added
  // nothing.
  ASSERT_TRUE(registerDailyTables(dictionary_).ok());  // a second call skips what is declared
  ASSERT_EQ(dictionary_.tables().size(), 5u);
  std::vector<std::string> keys;
  // The expected list is compared in the order indexList returns it. Each entry is joined as
  // table, index and key expression.
  for (const xbase::IndexListEntry& e : dictionary_.indexList()) {
    keys.push_back(e.table + " " + e.index + " " + e.key);
  }
  // Each stock-keyed table puts the code first and a DESCEND of the date second, so one stock's
  // rows run newest day first. SHORTSL carries both orders: by stock, and by day.
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "DLYDETL DLYDETL1 StCode2+DESCEND(dtos(TxDate))+str(Seq2,4,0)",
                      "DLYNEWS DLYNEWS1 str(StCode,5,0)+DESCEND(dtos(TxDate))+DESCEND(NewsSeq)",
                      "DLYSUMY DLYSUMY1 StCode2+DESCEND(dtos(TxDate))",
                      "HSINDEX HSINDEX1 DESCEND(dtos(TxDate))",
                      "SHORTSL SHORTSL1 str(StCode,5,0)+DESCEND(dtos(TxDate))",
                      "SHORTSL SHORTSL2 DESCEND(dtos(TxDate))+str(StCode,5,0)",
                  }));
  const xbase::TableDecl* hsindex = dictionary_.find("hsindex");
  ASSERT_NE(hsindex, nullptr);
  // The positions follow the 8 + 20 + 2 split. Field 8 is the first band field, field 27 is the
  // last of the 20 (8 + 20 − 1), and field 29 is the second total.
  EXPECT_EQ(hsindex->fields.size(), 30u);  // 8 market fields, 20 band fields, 2 totals
  EXPECT_EQ(hsindex->fields[8].name, "UP01TOT");
  EXPECT_EQ(hsindex->fields[27].name, "DN05PCN");
  EXPECT_EQ(hsindex->fields[29].name, "DNALLPCN");
}

TEST_F(DailyTablesTest, NewsOfOneStockNewestDateFirstThenGreaterSequenceFirst) {
  // create builds the empty table file from the registered declaration in the temporary folder.
  ASSERT_TRUE(dictionary_.create(dir_.path().string(), "DLYNEWS").ok());
  auto a = open("DLYNEWS", "DLYNEWS1");
  struct Row {
    int code;
    const char* day;
    const char* seq;
  };
  // Three stock-5 rows share one day (09:30, 14:05, blank), a fourth stock-5 row has a later day,
  // and stock 1 comes last. Stock 1 still sorts first, because str pads its code to "    1", which
  // sorts before "    5".
  for (const Row& r :
       {Row{5, "02/03/2024", "09:30"}, Row{5, "05/03/2024", ""}, Row{5, "02/03/2024", "14:05"},
        Row{1, "09/03/2024", "10:00"}, Row{5, "02/03/2024", ""}}) {
    ASSERT_TRUE(a->append().ok());
    ASSERT_TRUE(a->replace("StCode", r.code).ok());
    ASSERT_TRUE(a->replace("TxDate", xbase::Date::fromText(r.day)).ok());
    ASSERT_TRUE(a->replace("NewsSeq", std::string(r.seq)).ok());
    ASSERT_TRUE(a->replace("NewsDesc", std::string("news ") + r.seq).ok());
  }
  // A blank sequence (blanks complemented) sorts after every filled one of its date.
  EXPECT_EQ(walk(*a, "NewsSeq"),
            (std::vector<std::string>{"10:00", "     ", "14:05", "09:30", "     "}));
  // The seek key repeats the index expression: the code right-aligned in five characters, then the
  // descended date text. It lands on the first row for that stock and day, which is the greatest
  // sequence, 14:05.
  ASSERT_TRUE(a->seek("    5" + xbase::descendText("20240302")).ok());
  EXPECT_TRUE(a->found());
  EXPECT_EQ(a->field("NewsSeq")->text(), "14:05");
}

TEST_F(DailyTablesTest, MarketAndShortSellingOrdersNewestDayFirst) {
  const std::string folder = dir_.path().string();
  ASSERT_TRUE(dictionary_.create(folder, "HSINDEX").ok());
  ASSERT_TRUE(dictionary_.create(folder, "SHORTSL").ok());
  // The days are appended out of order, so only the index can produce the newest-first walk.
  const char* days[] = {"03/01/2024", "05/01/2024", "04/01/2024"};
  {
    // This scope closes the HSINDEX area before the short-selling part starts.
    auto h = open("HSINDEX", "HSINDEX1");
    for (const char* day : days) {
      ASSERT_TRUE(h->append().ok());
      ASSERT_TRUE(h->replace("TxDate", xbase::Date::fromText(day)).ok());
      ASSERT_TRUE(h->replace("Up05Pcn", 100.0).ok());
    }
    EXPECT_EQ(walk(*h, "TxDate"),
              (std::vector<std::string>{"05/01/2024", "04/01/2024", "03/01/2024"}));
  }
  // SHORTSL is opened directly because it needs both of its indexes, while the helper attaches
  // just one.
  auto s = xbase::WorkArea::open(dir_.file("SHORTSL"), xbase::ShareMode::kShared).value();
  ASSERT_TRUE(s->addIndex("SHORTSL1").ok());
  ASSERT_TRUE(s->addIndex("SHORTSL2").ok());
  // Stock 700 is appended before stock 5, so the by-stock order below has to come from SHORTSL1.
  for (int code : {700, 5}) {
    for (const char* day : days) {
      ASSERT_TRUE(s->append().ok());
      ASSERT_TRUE(s->replace("StCode", code).ok());
      ASSERT_TRUE(s->replace("TxDate", xbase::Date::fromText(day)).ok());
    }
  }
  std::vector<std::string> byStock;
  ASSERT_TRUE(s->goTop().ok());
  for (; !s->eof(); (void)s->skip()) {
    byStock.push_back(std::to_string(static_cast<int>(s->field("StCode")->number())) + " " +
                      s->field("TxDate")->date().toText());
  }
  EXPECT_EQ(byStock,
            (std::vector<std::string>{"5 05/01/2024", "5 04/01/2024", "5 03/01/2024",
                                      "700 05/01/2024", "700 04/01/2024", "700 03/01/2024"}));
  // Order 2 is SHORTSL2, the second index added; the walk above used the first.
  ASSERT_TRUE(s->setOrder(2).ok());
  std::vector<std::string> byDay;
  ASSERT_TRUE(s->goTop().ok());
  for (; !s->eof(); (void)s->skip()) {
    byDay.push_back(s->field("TxDate")->date().toText() + " " +
                    std::to_string(static_cast<int>(s->field("StCode")->number())));
  }
  // Within one day, 5 precedes 700 because the padded code "    5" sorts before "  700".
  EXPECT_EQ(byDay, (std::vector<std::string>{"05/01/2024 5", "05/01/2024 700", "04/01/2024 5",
                                             "04/01/2024 700", "03/01/2024 5", "03/01/2024 700"}));
}

// A table written in an older form (no market breadth) is rewritten with its rows kept.
TEST_F(DailyTablesTest, UpgradeOfAnOlderMarketTableKeepsItsRows) {
  const std::string folder = dir_.path().string();
  // A separate dictionary stands for the older declaration, so the global declaration and the
  // fixture's stay unchanged.
  xbase::DataDictionary older;
  xbase::TableDecl t = *dictionary_.find("HSINDEX");
  // Keeping the first eight fields leaves only the market fields and drops the 20 band fields and
  // the two totals.
  t.fields.resize(8);
  ASSERT_TRUE(older.add(t).ok());
  ASSERT_TRUE(older.create(folder, "HSINDEX").ok());
  {
    // This row is written through the narrower file, and the scope closes it before the upgrade.
    auto h = open("HSINDEX", "HSINDEX1");
    ASSERT_TRUE(h->append().ok());
    ASSERT_TRUE(h->replace("TxDate", xbase::Date::fromText("05/01/2024")).ok());
    ASSERT_TRUE(h->replace("DlyHsi", 16543.21).ok());
  }
  // The upgrade rewrites the file to the full declaration. records reports how many rows were
  // carried across, which here is the one written above.
  auto outcome = dictionary_.upgrade(folder, "HSINDEX");
  ASSERT_TRUE(outcome.ok()) << outcome.status().toString();
  EXPECT_EQ(outcome->records, 1u);
  auto h = open("HSINDEX", "HSINDEX1");
  // The key is only the descended date, matching HSINDEX1.
  ASSERT_TRUE(h->seek(xbase::descendText("20240105")).ok());
  ASSERT_TRUE(h->found());
  EXPECT_DOUBLE_EQ(h->field("DlyHsi")->number(), 16543.21);
  // A field that the older file lacked reads as zero in the carried row.
  EXPECT_DOUBLE_EQ(h->field("UpAllPcn")->number(), 0.0);
}

// The program's dictionary holds the daily tables, so the index rebuild (its index list) and
// Check Integrity (the DBDD table written from it) reach them; Check Integrity leaves the deals
// out.
TEST_F(DailyTablesTest, TheProgramsRegistryCarriesThemToReindexAndCheckIntegrity) {
  // registerAll fills the global dictionary that the rebuild and integrity code read, unlike the
  // fixture's local one.
  ASSERT_TRUE(shell::registerAll().ok());
  std::vector<std::string> indexes;
  for (const xbase::IndexListEntry& e : xbase::DataDictionary::global().indexList()) {
    indexes.push_back(e.index);
  }
  for (const char* name :
       {"DLYSUMY1", "DLYDETL1", "DLYNEWS1", "HSINDEX1", "SHORTSL1", "SHORTSL2"}) {
    EXPECT_NE(std::find(indexes.begin(), indexes.end(), name), indexes.end()) << name;
  }
  const std::string folder = dir_.path().string();
  // DBDD is written into the temporary folder from the global dictionary before the integrity
  // check reads it.
  ASSERT_TRUE(integrity::writeDataDictionaryTable(folder).ok());
  kit::Context context;
  // The scope makes this context the active one for the check below, and its workspace holds the
  // opened DBDD.
  kit::ContextScope scope(context);
  // DBDD is opened under the alias DBDD with its DBDD1 index attached before GETFILEARY runs.
  auto dd = context.workspace().open(dir_.file("DBDD"), xbase::ShareMode::kShared, true, "DBDD");
  ASSERT_TRUE(dd.ok());
  ASSERT_TRUE((*dd)->addIndex(dir_.file("DBDD1")).ok());
  integrity::XStm514 check;
  // GETFILEARY fills xFileAry with one entry per table, each entry listing its index names.
  ASSERT_TRUE(check.GETFILEARY());
  std::vector<std::string> listed;
  // Each entry is flattened to "NAME: IX1 IX2" so that it can be compared against plain strings.
  for (const auto& e : check.xFileAry) {
    std::string text = e.name + ":";
    for (const auto& ix : e.indexes) {
      text += " " + ix.name;
    }
    listed.push_back(text);
  }
  for (const char* entry : {"DLYSUMY: DLYSUMY1", "DLYNEWS: DLYNEWS1", "HSINDEX: HSINDEX1",
                            "SHORTSL: SHORTSL1 SHORTSL2"}) {
    // Only membership is checked, so other tables in the list do not matter.
    EXPECT_NE(std::find(listed.begin(), listed.end(), entry), listed.end()) << entry;
  }
  // The deals are never counted by Check Integrity.
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "DLYDETL: DLYDETL1"), listed.end());
}

}  // namespace
}  // namespace master
