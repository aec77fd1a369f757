/*
 * Exercises XSTM514, the integrity check, and writeDataDictionaryTable, which writes the DBDD
 * table from a DataDictionary. On a yes to its start question, the check takes its work list of
 * tables and indexes from DBDD and opens each one. It then writes temp.txt with one count line per
 * table and per index, marking any index whose count differs from its table's, and a final box
 * tells pass or failure. The fixture builds the tables in a temporary folder made current, and a
 * scripted UI answers the boxes and records everything shown.
 */
#include "integrity/check_integrity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/app_state.h"
#include "platform/kit/context.h"
#include "platform/kit/screen_registry.h"
#include "platform/kit/scripted_ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"
#include "scripted_session.h"
#include "test_support.h"
#include "texts/keyed_texts.h"
#include "texts/message_hooks.h"

namespace integrity {
namespace {

namespace fs = std::filesystem;
using namespace kit::literals;
using xbase::FieldType;

// Texts of the final box on a pass and on a failure; the failure text names the report file the
// tests read back.
constexpr char kPass[] = "Integrity pass !";
constexpr char kFailed[] = "Integrity error, check log file temp.txt !";
// Answers queued for the scripted boxes: kYes starts the check, kNo declines the start or a retry.
constexpr int kYes = 1;
constexpr int kNo = 2;

// Reads the whole file in binary so the report's "\r\n" ends stay as written; a file that cannot
// be opened gives an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Drops trailing blanks only, which padded character fields carry: "CiStock   " becomes "CiStock",
// and an all-blank text becomes empty because npos + 1 wraps to 0.
std::string trim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// CISTOCK: a table with two indexes; CINOTE: a table without any.
std::vector<xbase::TableDecl> stockTables() {
  xbase::TableDecl stock;
  stock.fileName = "CISTOCK";
  stock.alias = "CiStock";
  stock.fields = {{"CODE", FieldType::kNumeric, 5, 0}, {"NAME", FieldType::kCharacter, 20, 0}};
  // Each index is name, key, unique flag and look-up window; CISTOCK1 is unique with window CiWin,
  // CISTOCK2 has neither.
  stock.indexes = {{"CISTOCK1", "str(CODE,5,0)", true, "CiWin"},
                   {"CISTOCK2", "upper(NAME)", false, ""}};
  // CINOTE declares no alias, so its DBF row in DBDD shows the file name in the alias place.
  xbase::TableDecl note;
  note.fileName = "CINOTE";
  note.fields = {{"TEXT", FieldType::kCharacter, 20, 0}};
  return {stock, note};
}

// A daily-detail table under the name the check passes over.
xbase::TableDecl detailTable() {
  xbase::TableDecl t;
  t.fileName = "DLYDETL";
  t.fields = {{"STCODE2", FieldType::kCharacter, 7, 0}};
  t.indexes = {{"DLYDETL1", "STCODE2", false, ""}};
  return t;
}

// The rows of DBDD in its first order, one text per row: type, table, alias or index, then the
// field's name, type, width and decimals, or the index's key, unique flag and look-up window.
std::vector<std::string> dictionaryRows(const std::string& folder) {
  // Opened apart from any workspace and walked through DBDD1, so rows come grouped by table, and
  // within a table as DBF, FLD, then NDX, as the expected lists show.
  auto dd = xbase::WorkArea::open(folder + "/DBDD", xbase::ShareMode::kShared, true);
  EXPECT_TRUE(dd.ok());
  // A failed open is already recorded by EXPECT_TRUE; the empty list then fails the caller's
  // comparison as well.
  if (!dd.ok()) {
    return {};
  }
  EXPECT_TRUE((*dd)->addIndex("DBDD1").ok());
  std::vector<std::string> rows;
  auto text = [&](const char* name) { return trim((*dd)->field(name)->text()); };
  auto number = [&](const char* name) {
    return std::to_string(static_cast<int>((*dd)->field(name)->number()));
  };
  EXPECT_TRUE((*dd)->goTop().ok());
  while (!(*dd)->eof()) {
    // FILE_ALI is blank on field rows, which leaves two spaces after the table name, e.g. "FLD
    // CINOTE  TEXT C 20 0 #1".
    std::string row = text("RECTYP") + " " + text("FILE_NAME") + " " + text("FILE_ALI");
    if (text("RECTYP") == "FLD") {
      row += " " + text("FIELD_NAM") + " " + text("FIELD_TYP") + " " + number("FIELD_LEN") + " " +
             number("FIELD_DEC");
    } else if (text("RECTYP") == "NDX") {
      row += " " + text("IDX_KEY") + " " + ((*dd)->field("IDX_UNIQ")->logical() ? "U" : "-") + " " +
             text("IDX_WIN");
    }
    // ITEM_NO is 0 on a table's DBF row, and its fields and its indexes are each numbered from 1.
    rows.push_back(row + " #" + number("ITEM_NO"));
    EXPECT_TRUE((*dd)->skip().ok());
  }
  return rows;
}

// A folder of tables declared in a dictionary of the test's own, with the program's folder and
// the current folder set to it and deleted rows hidden, as start-up leaves them. The kit
// answers through a scripted sink.
class CheckIntegrityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saves the whole app state and the current folder so TearDown can put both back; the language
    // test changes pSysLang.
    saved_ = common::app();
    previousDir_ = fs::current_path();
    // Both the current folder and pExePath point at the temporary folder, so temp.txt and DBDD
    // land where dir_.file looks for them.
    fs::current_path(dir_.path());
    common::app().pExePath = folder() + "/";
    common::app().pSysLang = "ENG";
    texts::installMessageHooks();
    // With deleted rows hidden, the deleted third stock is left out of every count: five rows give
    // 4.
    xbase::setDeletedHidden(true);

    ASSERT_TRUE(dictionary_.addAll(stockTables()).ok());
    ASSERT_TRUE(dictionary_.add(detailTable()).ok());
    // The texts' tables join the same dictionary, so the loop below creates their files as well.
    ASSERT_TRUE(texts::registerTables(dictionary_).ok());
    for (const xbase::TableDecl* t : dictionary_.tables()) {
      ASSERT_TRUE(dictionary_.create(folder(), t->fileName).ok());
    }
    // makeStock creates CISTOCK again over the file just made, then fills it.
    makeStock();
    auto note = openIndexed("CINOTE");
    // CINOTE's row is written through an open dropped at the end of SetUp, so no table is held
    // when a test starts.
    ASSERT_TRUE(note->append().ok());
    ASSERT_TRUE(note->replace("TEXT", "a note").ok());
  }

  // CISTOCK anew with five stocks, the third deleted: four rows count.
  void makeStock() {
    // Creating again starts from an empty table, which lets the damage loop rebuild CISTOCK before
    // each case.
    ASSERT_TRUE(dictionary_.create(folder(), "CISTOCK").ok());
    auto stock = openIndexed("CISTOCK");
    const char* names[] = {"Delta", "alpha", "Gone", "charlie", "Bravo"};
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(stock->append().ok());
      // Codes are 10, 20, 30, 40 and 50; the mixed-case names put CISTOCK2's upper(NAME) order
      // apart from record order.
      ASSERT_TRUE(stock->replace("CODE", 10 * (i + 1)).ok());
      ASSERT_TRUE(stock->replace("NAME", names[i]).ok());
      // The deleted row is "Gone", record 3, so "charlie" is record 4.
      if (i == 2) {
        ASSERT_TRUE(stock->deleteRecord().ok());
      }
    }
  }

  // Appends a row to the table opened without its indexes, which then miss that row.
  void appendUnindexed(const std::string& table) {
    // Opened without addIndex, so the blank row goes into the table only and every index of it
    // misses that row.
    auto plain = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(plain.ok());
    ASSERT_TRUE((*plain)->append().ok());
  }

  void TearDown() override {
    // The check's work areas and DBDD live in context_'s workspace; closing them releases the
    // files before the folder is left.
    context_.workspace().closeAll();
    xbase::setDeletedHidden(false);
    // Going back here means dir_ is no longer the current folder when the members are destroyed.
    fs::current_path(previousDir_);
    common::app() = saved_;
  }

  std::string folder() const { return dir_.path().string(); }

  // The table opened exclusively on its own, with every declared index.
  std::unique_ptr<xbase::WorkArea> openIndexed(const std::string& table) {
    // Exclusive, so it fails while any other open holds the table; the table must be declared in
    // dictionary_, which supplies its index list.
    auto a = xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kExclusive);
    EXPECT_TRUE(a.ok()) << a.status().message();
    for (const xbase::IndexDecl& ix : dictionary_.find(table)->indexes) {
      EXPECT_TRUE((*a)->addIndex(ix.name).ok());
    }
    return std::move(a.value());
  }

  // DBDD written from the test's dictionary and open in the running context under its first
  // order, as the kit keeps it.
  xbase::WorkArea* holdDictionary() {
    // With DBDD already open under alias DBDD, the check reads it as it stands and leaves it open,
    // unlike the last test, where none is open.
    EXPECT_TRUE(writeDataDictionaryTable(folder(), dictionary_).ok());
    auto dd = context_.workspace().open(dir_.file("DBDD"), xbase::ShareMode::kShared, true, "DBDD");
    EXPECT_TRUE(dd.ok());
    EXPECT_TRUE((*dd)->addIndex("DBDD1").ok());
    // The pointer belongs to the workspace and stays valid until the workspace closes DBDD.
    return *dd;
  }

  void runCheck() {
    // Only the start question is answered; a test that expects a further box queues its own
    // answers.
    ui_->answerBoxes({kYes});
    XSTM514();
  }

  std::string report() const { return readFile(dir_.file("temp.txt")); }

  // Texts of all boxes shown so far, in order; tests that run the check more than once clear
  // ui_->boxes first.
  std::vector<std::string> boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : ui_->boxes) {
      texts.push_back(b.text);
    }
    return texts;
  }

  // True when no work area of this program holds the table: an exclusive open succeeds.
  bool tableFree(const std::string& table) {
    // The WorkArea made here is a temporary and closes at the end of the expression, so probing
    // leaves the table as it was.
    return xbase::WorkArea::open(dir_.file(table), xbase::ShareMode::kExclusive).ok();
  }

  // Built in this order: scope_ needs context_ before it, and ui_ takes its value from session_,
  // so neither may move above what it uses.
  testing_support::DeclaredTables declared_;
  testing_support::TempDir dir_;
  xbase::DataDictionary dictionary_;
  kit::Context context_;
  kit::ContextScope scope_{context_};
  testing_support::ScriptedSession<> session_;
  kit::ScriptedUi* ui_ = session_.ui();
  common::AppState saved_;
  fs::path previousDir_;
};

// One block per table in DBDD's order: a Dbf line, one Ntx line per index, then a line of one
// blank; CISTOCK and both its indexes count the four live rows.
const char kHealthyReport[] =
    "\r\nDbf:CINOTE          0"
    "\r\n "
    "\r\nDbf:CISTOCK          4"
    "\r\nNtx:CISTOCK1          4"
    "\r\nNtx:CISTOCK2          4"
    "\r\n ";

TEST_F(CheckIntegrityTest, HealthyTablesPass) {
  holdDictionary();
  runCheck();

  EXPECT_EQ(report(), kHealthyReport);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Want to start the long-time job now ?", kPass}));
  // A pass shows as a warning box; a failure shows as an error box, as the later tests check.
  EXPECT_EQ(ui_->boxes.back().kind, kit::BoxKind::kWarning);
  // Each progress text carries a number and a table name; CINOTE, which has no index, appears only
  // with 2.
  EXPECT_EQ(ui_->messages,
            (std::vector<std::string>{"Process File 1-CISTOCK", "Process File 2-CINOTE",
                                      "Process File 2-CISTOCK"}));
  EXPECT_EQ(ui_->openMessages, 0);
  EXPECT_EQ(ui_->waits, std::vector<double>{1});
  // Every checked table is closed again; the dictionary stays open as it was.
  EXPECT_EQ(context_.workspace().find("CISTOCK"), nullptr);
  EXPECT_EQ(context_.workspace().find("CINOTE"), nullptr);
  EXPECT_NE(context_.workspace().find("DBDD"), nullptr);
  // Beyond CISTOCK's absence from the workspace, an exclusive open proves no work area of this
  // program still holds it.
  EXPECT_TRUE(tableFree("CISTOCK"));
}

TEST_F(CheckIntegrityTest, StlangAndDlydetlAreNeitherOpenedNorReported) {
  // Both with an index that misses a row and held by another user: checking them would fail.
  appendUnindexed("DLYDETL");
  appendUnindexed("STLANG");
  auto holderLang = xbase::WorkArea::open(dir_.file("STLANG"), xbase::ShareMode::kExclusive);
  auto holderDetail = xbase::WorkArea::open(dir_.file("DLYDETL"), xbase::ShareMode::kExclusive);
  ASSERT_TRUE(holderLang.ok() && holderDetail.ok());
  holdDictionary();
  runCheck();

  EXPECT_EQ(report(), kHealthyReport);
  EXPECT_EQ(boxTexts().back(), kPass);
}

TEST_F(CheckIntegrityTest, IndexThatLostRecordsIsMarked) {
  // Each case rebuilds CISTOCK, damages it one way, then checks the report's three CISTOCK lines
  // by their start.
  const struct {
    const char* name;
    std::function<void()> damage;
    std::vector<std::string> lines;  // the report's lines for CISTOCK, each as its start
  } cases[] = {
      {"KeyRemovedFromSecondIndex",
       [this] {
         auto ix = xbase::NtxIndex::open(dir_.file("CISTOCK2.NTX"), xbase::ShareMode::kExclusive);
         ASSERT_TRUE(ix.ok());
         auto entries = (*ix)->entries();
         ASSERT_TRUE(entries.ok());
         // Record 4 is "charlie", code 40: removing only its key leaves CISTOCK2 with 3 of the 4
         // live rows, while the table and CISTOCK1 still count 4.
         auto charlie = std::find_if(entries->begin(), entries->end(),
                                     [](const xbase::IndexEntry& e) { return e.recno == 4; });
         ASSERT_NE(charlie, entries->end());
         ASSERT_TRUE((*ix)->remove(charlie->key, charlie->recno).ok());
       },
       {"Dbf:CISTOCK          4", "Ntx:CISTOCK1          4",
        "Ntx:CISTOCK2          3 ** Error **"}},
      {"StaleIndexesAfterAppendWithoutThem",
       [this] {
         // Two blank rows go into the table but into neither index: Dbf counts 6, and both Ntx
         // lines stay at 4 and are marked.
         appendUnindexed("CISTOCK");
         appendUnindexed("CISTOCK");
       },
       {"Dbf:CISTOCK          6", "Ntx:CISTOCK1          4 ** Error **",
        "Ntx:CISTOCK2          4 ** Error **"}},
      {"IndexFileMissing",
       [this] { fs::remove(dir_.file("CISTOCK1.NTX")); },
       {"Dbf:CISTOCK          4", "Ntx:CISTOCK1          0 ** Error ** ",
        "Ntx:CISTOCK2          4"}},
  };
  // DBDD is held once for all cases. With CISTOCK1.NTX removed, that line reads 0 with the mark
  // followed by a blank.
  holdDictionary();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    makeStock();
    c.damage();
    // Clearing keeps back() on this run's final box.
    ui_->boxes.clear();
    runCheck();

    const std::string text = report();
    // at starts on the "\r\n" before the Dbf line; each step skips those two bytes, takes the text
    // up to the next "\r\n", and leaves at there for the following line.
    size_t at = text.find("\r\nDbf:CISTOCK");
    ASSERT_NE(at, std::string::npos);
    for (const std::string& expected : c.lines) {
      at += 2;
      size_t end = text.find("\r\n", at);
      std::string line = text.substr(at, end - at);
      // Compared by start only, since a line may go on past the part given.
      EXPECT_EQ(line.substr(0, expected.size()), expected) << line;
      // Only the marked lines carry a mark.
      EXPECT_EQ(line.find("** Error **") != std::string::npos,
                expected.find("** Error **") != std::string::npos)
          << line;
      at = end;
    }
    EXPECT_EQ(boxTexts().back(), kFailed);
    EXPECT_EQ(ui_->boxes.back().kind, kit::BoxKind::kError);
    // No open made by the check outlives the run, even when an index file is missing.
    EXPECT_TRUE(tableFree("CISTOCK"));
  }
}

TEST_F(CheckIntegrityTest, AnsweringNoOpensAndWritesNothing) {
  const struct {
    const char* language;
    std::string question;
  } cases[] = {{"ENG", "Want to start the long-time job now ?"},
               {"CHI", "需時額久, 現在開始檢查 ?  "_b5},
               {"", "需時額久, 現在開始檢查 ?  "_b5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    common::app().pSysLang = c.language;
    ui_->boxes.clear();
    ui_->answerBoxes({kNo});
    XSTM514();

    ASSERT_EQ(ui_->boxes.size(), 1u);
    EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kQuestion);
    EXPECT_EQ(ui_->boxes[0].text, c.question);
    // Answering no writes no report and not even DBDD, which SetUp never made, and leaves no work
    // area current.
    EXPECT_FALSE(fs::exists(dir_.file("temp.txt")));
    EXPECT_FALSE(fs::exists(dir_.file("DBDD.DBF")));
    EXPECT_EQ(context_.workspace().current(), nullptr);
  }
}

TEST_F(CheckIntegrityTest, TableHeldByAnotherUserStopsTheCountsAndIsNotAPass) {
  // A shared open standing for another user, so the check cannot have CISTOCK and asks to retry.
  auto other = xbase::WorkArea::open(dir_.file("CISTOCK"), xbase::ShareMode::kShared);
  ASSERT_TRUE(other.ok());
  holdDictionary();
  ui_->answerBoxes({kYes, kNo});  // start; no more tries on CISTOCK
  XSTM514();

  EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                            "Want to start the long-time job now ?",
                            "File CISTOCK in use, retry ?",
                            "Integrity not checked, file CISTOCK not opened !",
                        }));
  EXPECT_EQ(ui_->boxes.back().kind, kit::BoxKind::kError);
  // The report then holds only the not-checked line with no counts, and no progress message was
  // shown.
  EXPECT_EQ(report(), "\r\nNot checked: file CISTOCK not opened");
  EXPECT_TRUE(ui_->messages.empty());
  // CINOTE, opened before CISTOCK, is closed again.
  EXPECT_EQ(context_.workspace().find("CINOTE"), nullptr);
  EXPECT_TRUE(tableFree("CINOTE"));
}

TEST_F(CheckIntegrityTest, DictionaryNotInItsFirstOrderIsToldAndTheCheckGoesOn) {
  xbase::WorkArea* dd = holdDictionary();
  // Order 0 is record order; the check tells the system error, goes on, and puts back both the
  // order and the record it found.
  ASSERT_TRUE(dd->setOrder(0).ok());
  ASSERT_TRUE(dd->goTo(3).ok());
  runCheck();

  EXPECT_EQ(boxTexts(),
            (std::vector<std::string>{"Want to start the long-time job now ?",
                                      "System error:Index order should be 1 !", kPass}));
  EXPECT_EQ(ui_->boxes[1].kind, kit::BoxKind::kError);
  EXPECT_EQ(report(), kHealthyReport);
  EXPECT_EQ(dd->order(), 0);
  EXPECT_EQ(dd->recno(), 3u);
}

TEST_F(CheckIntegrityTest, WorkListTakesIndexRowsOnlyAfterTheirTable) {
  holdDictionary();
  // Closed in the workspace so the exclusive open below can append rows; the block ends that open
  // before DBDD is opened shared again.
  context_.workspace().close("DBDD");
  {
    auto dd = xbase::WorkArea::open(dir_.file("DBDD"), xbase::ShareMode::kExclusive);
    ASSERT_TRUE(dd.ok());
    ASSERT_TRUE((*dd)->addIndex("DBDD1").ok());
    auto row = [&](const char* type, const char* table, const char* ali, int item) {
      ASSERT_TRUE((*dd)->append().ok());
      ASSERT_TRUE((*dd)->replace("RECTYP", type).ok());
      ASSERT_TRUE((*dd)->replace("FILE_NAME", table).ok());
      ASSERT_TRUE((*dd)->replace("FILE_ALI", ali).ok());
      ASSERT_TRUE((*dd)->replace("ITEM_NO", item).ok());
    };
    row("ndx", "CISTOCK", " CIEXTRA ", 3);  // any case, blanks around the index name
    // "NDX" sorts before "dbf": the index row of CIGHOST comes before its table's row.
    row("NDX", "CIGHOST", "CIGHOST1", 1);
    row("dbf", "CIGHOST", "CIGHOST", 0);
  }
  // Reopened under alias DBDD, as holdDictionary leaves it, so GETFILEARY reads these rows as they
  // are.
  auto dd = context_.workspace().open(dir_.file("DBDD"), xbase::ShareMode::kShared, true, "DBDD");
  ASSERT_TRUE(dd.ok());
  ASSERT_TRUE((*dd)->addIndex("DBDD1").ok());

  XStm514 check;
  // GETFILEARY builds the work list only; it shows no box.
  ASSERT_TRUE(check.GETFILEARY());
  std::vector<std::string> list;
  for (const auto& e : check.xFileAry) {
    std::string text = e.name + ":";
    for (const auto& ix : e.indexes) {
      text += " " + ix.name;
    }
    list.push_back(text);
  }
  // CIGHOST comes without CIGHOST1 because its index row came first; the lower-case ndx row is
  // taken with its blanks dropped, and CIEXTRA, item 3, follows CISTOCK1 and CISTOCK2.
  EXPECT_EQ(list, (std::vector<std::string>{
                      "CIGHOST:", "CINOTE:", "CISTOCK: CISTOCK1 CISTOCK2 CIEXTRA"}));
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(CheckIntegrityTest, DictionaryTableHoldsEveryTableFieldAndIndex) {
  // This dictionary has no DLYDETL and none of the texts' tables, so exactly 7 rows are expected.
  xbase::DataDictionary dictionary;
  ASSERT_TRUE(dictionary.addAll(stockTables()).ok());
  ASSERT_TRUE(writeDataDictionaryTable(folder(), dictionary).ok());

  EXPECT_EQ(dictionaryRows(folder()), (std::vector<std::string>{
                                          "DBF CINOTE CINOTE #0",
                                          "FLD CINOTE  TEXT C 20 0 #1",
                                          "DBF CISTOCK CiStock #0",
                                          "FLD CISTOCK  CODE N 5 0 #1",
                                          "FLD CISTOCK  NAME C 20 0 #2",
                                          "NDX CISTOCK CISTOCK1 str(CODE,5,0) U CiWin #1",
                                          "NDX CISTOCK CISTOCK2 upper(NAME) -  #2",
                                      }));
}

TEST_F(CheckIntegrityTest, DictionaryTableIsRewrittenInStepWithTheDeclarations) {
  xbase::DataDictionary before;
  ASSERT_TRUE(before.addAll(stockTables()).ok());
  ASSERT_TRUE(writeDataDictionaryTable(folder(), before).ok());

  // CINOTE dropped, NAME widened, CISTOCK2 on another key, a new table CINEW.
  std::vector<xbase::TableDecl> changed = stockTables();
  // pop_back drops CINOTE, the last table.
  changed.pop_back();
  changed[0].fields[1].width = 30;
  changed[0].indexes[1].key = "NAME+str(CODE,5,0)";
  xbase::TableDecl added;
  added.fileName = "CINEW";
  added.fields = {{"FLAG", FieldType::kLogical, 1, 0}};
  changed.push_back(added);
  xbase::DataDictionary after;
  ASSERT_TRUE(after.addAll(changed).ok());
  ASSERT_TRUE(writeDataDictionaryTable(folder(), after).ok());

  // Nothing of the first write remains: CINOTE's rows are gone, and NAME and CISTOCK2 show their
  // new width and key.
  EXPECT_EQ(dictionaryRows(folder()), (std::vector<std::string>{
                                          "DBF CINEW CINEW #0",
                                          "FLD CINEW  FLAG L 1 0 #1",
                                          "DBF CISTOCK CiStock #0",
                                          "FLD CISTOCK  CODE N 5 0 #1",
                                          "FLD CISTOCK  NAME C 30 0 #2",
                                          "NDX CISTOCK CISTOCK1 str(CODE,5,0) U CiWin #1",
                                          "NDX CISTOCK CISTOCK2 NAME+str(CODE,5,0) -  #2",
                                      }));
}

TEST_F(CheckIntegrityTest, DictionaryTableLeftByOthersIsReplaced) {
  const struct {
    const char* name;
    std::function<void()> make;
  } cases[] = {
      {"OtherLayoutWithRowsOfItsOwn",
       [this] {
         // A DBDD of another layout, holding a row of its own, must be replaced rather than added
         // to.
         auto old = xbase::Schema::make({{"RECTYP", FieldType::kCharacter, 3, 0},
                                         {"FILE_NAME", FieldType::kCharacter, 12, 0}});
         ASSERT_TRUE(old.ok());
         ASSERT_TRUE(xbase::DbfFile::create(dir_.file("DBDD.DBF"), *old).ok());
         auto dd = xbase::WorkArea::open(dir_.file("DBDD"), xbase::ShareMode::kExclusive);
         ASSERT_TRUE((*dd)->append().ok());
         ASSERT_TRUE((*dd)->replace("FILE_NAME", "OLDTABLE").ok());
       }},
      {"NotATable",
       [this] {
         // Files that are neither table nor index; writing must still succeed.
         std::ofstream(dir_.file("DBDD.DBF"), std::ios::binary) << "not a table";
         std::ofstream(dir_.file("DBDD1.NTX"), std::ios::binary) << "nor an index";
       }},
  };
  xbase::DataDictionary dictionary;
  ASSERT_TRUE(dictionary.addAll(stockTables()).ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are removed first so each case starts from only what its make leaves.
    fs::remove(dir_.file("DBDD.DBF"));
    fs::remove(dir_.file("DBDD1.NTX"));
    c.make();
    xbase::Status s = writeDataDictionaryTable(folder(), dictionary);
    ASSERT_TRUE(s.ok()) << s.message();

    std::vector<std::string> rows = dictionaryRows(folder());
    // Seven rows with CINOTE's first show the old content gone and the whole dictionary written.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front(), "DBF CINOTE CINOTE #0");
  }
}

TEST_F(CheckIntegrityTest, DictionaryTableHeldByAnotherUserIsLeftAsItWas) {
  xbase::DataDictionary before;
  ASSERT_TRUE(before.addAll(stockTables()).ok());
  ASSERT_TRUE(writeDataDictionaryTable(folder(), before).ok());
  const std::vector<std::string> rows = dictionaryRows(folder());

  auto holder = xbase::WorkArea::open(dir_.file("DBDD"), xbase::ShareMode::kShared, true);
  ASSERT_TRUE(holder.ok());
  // dictionary_ differs from before, holding DLYDETL and the texts' tables, so any rewrite would
  // change the rows compared at the end.
  xbase::Status s = writeDataDictionaryTable(folder(), dictionary_);
  EXPECT_TRUE(s.isLocked()) << s.message();
  // Released before reading so dictionaryRows can open DBDD.
  holder.value().reset();
  EXPECT_EQ(dictionaryRows(folder()), rows);
}

// The program's own dictionary: the check writes DBDD from it when DBDD is not open, so a DBDD
// left from other declarations is brought in step before it is read, and closed afterwards.
TEST_F(CheckIntegrityTest, CheckReadsTheProgramsDictionaryWhenNoneIsOpen) {
  // global is the program's own dictionary; declared_ adds CIGLOBAL to it.
  xbase::DataDictionary& global = xbase::DataDictionary::global();
  xbase::TableDecl t;
  t.fileName = "CIGLOBAL";
  t.fields = {{"CODE", FieldType::kNumeric, 5, 0}};
  t.indexes = {{"CIGLOBA1", "str(CODE,5,0)", false, ""}};
  ASSERT_TRUE(declared_.add(t).ok());
  // Creates the files of every table the global dictionary declares, CIGLOBAL among them; a
  // failure names its table.
  for (const auto& r : global.createOrUpgradeAll(folder())) {
    ASSERT_TRUE(r.status.ok()) << r.table << ": " << r.status.message();
  }
  // One blank row missing from CIGLOBA1: the table counts 1 and the index 0.
  appendUnindexed("CIGLOBAL");
  // DBDD as the test's own declarations left it: CISTOCK and CINOTE, no CIGLOBAL.
  ASSERT_TRUE(writeDataDictionaryTable(folder(), dictionary_).ok());

  runCheck();

  const std::string text = report();
  EXPECT_NE(text.find("\r\nDbf:CIGLOBAL          1\r\nNtx:CIGLOBA1          0 ** Error **"),
            std::string::npos)
      << text;
  // No CISTOCK line: the stale DBDD was rewritten from the global dictionary before being read.
  EXPECT_EQ(text.find("CISTOCK"), std::string::npos) << text;
  EXPECT_EQ(boxTexts().back(), kFailed);
  // DBDD, opened by the check itself, is closed again and left free.
  EXPECT_EQ(context_.workspace().find("DBDD"), nullptr);
  EXPECT_TRUE(tableFree("DBDD"));
  const std::vector<std::string> rows = dictionaryRows(folder());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "DBF CIGLOBAL CIGLOBAL #0"), rows.end());
}

TEST_F(CheckIntegrityTest, RegisteredUnderTheMenuEntryId) {
  registerScreens();
  ui_->answerBoxes({kNo});
  // The check runs from the screen registry under STM514, as the single start question shown
  // proves.
  ASSERT_TRUE(kit::ScreenRegistry::global().run("STM514"));
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_EQ(ui_->boxes[0].text, "Want to start the long-time job now ?");
}

}  // namespace
}  // namespace integrity
