/*
 * Tests the two message tables and the hooks that read them. Table 1 is read through XLANG1ENG,
 * XLANG1CHI and DFSTDMSG, and table 2 through XLANG2ENG, XLANG2CHI and DFSTDMSG1. The id sets
 * built from ranges are the expected contents; the whole-table tests sweep an id span and require
 * that exactly those ids give non-empty text. The language lives in the global
 * common::app().pSysLang, which the fixture saves and restores around each test. MessageHooksTest
 * also swaps in a ScriptedUi and installs the hooks, then restores them in reverse order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/app_state.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/scripted_ui.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "texts/message_hooks.h"
#include "texts/message_table1.h"
#include "texts/message_table2.h"

namespace {

using texts::DBDESTATE;
using texts::DFSTDMSG;
using texts::DFSTDMSG1;
using texts::XLANG1CHI;
using texts::XLANG1ENG;
using texts::XLANG2CHI;
using texts::XLANG2ENG;

// Lets expectations be written as readable UTF-8 literals while comparing against the Big5 bytes
// the Chinese tables return.
std::string b5(const char* utf8) {
  return kit::utf8ToBig5(utf8);
}

// Id ranges as "first-last" pairs.
using Ranges = std::vector<std::pair<int, int>>;

// Expands inclusive ranges into one set: {{1, 3}, {5, 5}} gives {1, 2, 3, 5}. Overlapping ranges
// merge, and a pair whose first is above its last adds nothing.
std::set<int> idsOf(const Ranges& ranges) {
  std::set<int> ids;
  for (auto [first, last] : ranges) {
    for (int id = first; id <= last; ++id) {
      ids.insert(id);
    }
  }
  return ids;
}

const std::set<int>& table1Ids() {
  // Built once, on the first call. The ranges add up to 660 ids (193 + 244 + 14 + 54 + 17 + 87 + 5
  // + 25 + 10 + 2 + 9), the count Table1HoldsExactlyItsIds expects.
  static const std::set<int> ids = idsOf({{1, 193},
                                          {195, 438},
                                          {446, 459},
                                          {494, 547},
                                          {554, 570},
                                          {572, 658},
                                          {660, 664},
                                          {669, 693},
                                          {703, 712},
                                          {800, 801},
                                          {1000, 1008}});
  return ids;
}

// Ids of table 1 whose Chinese text is written in Chinese.
const std::set<int>& table1ChineseIds() {
  // These 34 ranges add up to the 198 ids Table1ChineseTextsAreBig5 checks. They must stay a
  // subset of table1Ids().
  static const std::set<int> ids =
      idsOf({{1, 4},     {51, 58},   {95, 95},   {97, 102},  {118, 119},   {122, 127},  {129, 131},
             {144, 145}, {148, 148}, {166, 181}, {183, 183}, {188, 190},   {207, 211},  {250, 258},
             {265, 293}, {301, 303}, {305, 305}, {313, 315}, {336, 336},   {340, 352},  {357, 361},
             {363, 385}, {397, 398}, {402, 408}, {427, 427}, {626, 626},   {639, 651},  {653, 658},
             {660, 664}, {671, 673}, {680, 681}, {683, 687}, {1000, 1003}, {1005, 1008}});
  return ids;
}

const std::set<int>& table2Ids() {
  // Adds up to 177 ids. The last ranges go up to 100172, which is why the table 2 sweep runs up to
  // 100200.
  static const std::set<int> ids = idsOf(
      {{1, 40},          {50, 53},        {60, 62},   {70, 82},   {90, 100},      {110, 110},
       {120, 120},       {130, 133},      {140, 167}, {170, 191}, {200, 200},     {210, 217},
       {230, 230},       {240, 240},      {250, 250}, {260, 264}, {270, 274},     {291, 291},
       {294, 295},       {300, 303},      {310, 312}, {320, 320}, {10022, 10027}, {100140, 100141},
       {100150, 100155}, {100170, 100172}});
  return ids;
}

// Ids of table 2 whose Chinese text is written in Chinese.
const std::set<int>& table2ChineseIds() {
  // Adds up to the 49 ids checked in Table2EnglishIsAsciiAndChineseIsBig5. Every other table 2 id
  // must have Chinese text equal to its English text.
  static const std::set<int> ids = idsOf({{1, 1},
                                          {16, 21},
                                          {40, 40},
                                          {50, 53},
                                          {70, 82},
                                          {90, 90},
                                          {92, 92},
                                          {96, 97},
                                          {110, 110},
                                          {130, 130},
                                          {200, 200},
                                          {210, 217},
                                          {230, 230},
                                          {240, 240},
                                          {250, 250},
                                          {10022, 10027}});
  return ids;
}

// An empty string counts as ASCII. A Big5 text has lead bytes of 0x80 or more, so it fails this
// check.
bool isAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) {
      return false;
    }
  }
  return true;
}

// Each search restarts one byte after the previous hit, so overlapping hits are counted: "////"
// holds "//" three times.
size_t countOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Every test runs with its own language and gives the previous one back.
class MessageTablesTest : public ::testing::Test {
 protected:
  // Puts back the language read when the fixture was built, so a test that leaves "CHI" set does
  // not affect the next test.
  void TearDown() override { common::app().pSysLang = savedLang_; }
  static void useLanguage(const std::string& lang) { common::app().pSysLang = lang; }

 private:
  // Initialised in the constructor, before SetUp and before any test body changes the language.
  std::string savedLang_ = common::app().pSysLang;
};

// One id asked for in both languages; the Chinese text is given in UTF-8.
struct BothLanguages {
  // A double, because the table functions take doubles. Cases such as 1000.0 check that a
  // whole-number double finds the same row as the integer.
  double id;
  std::string english;
  const char* chinese;
};

// Checks the direct lookups first, then DFSTDMSG under each language. It leaves the language at
// "CHI"; the fixture's TearDown restores it.
void expectTable1(const BothLanguages& c) {
  SCOPED_TRACE(testing::Message() << "table 1 id " << c.id);
  EXPECT_EQ(XLANG1ENG(c.id), c.english);
  EXPECT_EQ(XLANG1CHI(c.id), b5(c.chinese));
  common::app().pSysLang = "ENG";
  EXPECT_EQ(DFSTDMSG(c.id), c.english);
  common::app().pSysLang = "CHI";
  EXPECT_EQ(DFSTDMSG(c.id), b5(c.chinese));
}

void expectTable2(const BothLanguages& c) {
  SCOPED_TRACE(testing::Message() << "table 2 id " << c.id);
  EXPECT_EQ(XLANG2ENG(c.id), c.english);
  EXPECT_EQ(XLANG2CHI(c.id), b5(c.chinese));
  common::app().pSysLang = "ENG";
  EXPECT_EQ(DFSTDMSG1(c.id), c.english);
  common::app().pSysLang = "CHI";
  EXPECT_EQ(DFSTDMSG1(c.id), b5(c.chinese));
}

// ---------------------------------------------------------------------------------------------
// Table 1: chosen texts

TEST_F(MessageTablesTest, Table1RowsOfTheProgramsOwnScreens) {
  // Ids 1005 and 1006 share one Chinese text, so the Chinese side cannot be used to tell them
  // apart.
  const BothLanguages cases[] = {
      {1, "ENGLISH", "中文"},
      {3, "^Yes", "  是  "},
      {4, "^No", "  否  "},
      {56, " is empty !!", "  是空的 !"},
      {57, "Beginning of : ", "已經到頂部 : "},
      {58, "End of : ", "已經到底部 : "},
      {1000, "Confirm RECORD deletion !", "確認刪除資料 !"},
      {1001, "No records to modify !", "沒有記錄修改 !"},
      {1002, "No records to delete !", "沒有記錄刪除 !"},
      {1003, "Can not leave field empty", "不能留空"},
      {1004, "RESTRICT integrity. Unable to delete RECORD",
       "RESTRICT integrity. Unable to delete RECORD"},
      {1005, "Undefined action !", "功能無效 !"},
      {1006, "Undefined Function !", "功能無效 !"},
      {1007, "Exit", "退出"},
      {1008, "Save", "儲存"},
      {1000.0, "Confirm RECORD deletion !", "確認刪除資料 !"},
  };
  for (const BothLanguages& c : cases) {
    expectTable1(c);
  }
}

// The English texts are what is left once the frame byte is dropped, so the words in 202 run
// together. The Chinese side keeps its own spacing.
TEST_F(MessageTablesTest, Table1EnglishLosesEveryFrameByteAndChineseKeepsItsOwnText) {
  const BothLanguages cases[] = {
      {52, "View", "觀看"},
      {202, "Enter file name.F10=AcceptEsc=Abort", "Enter file name. F10=Accept Esc=Abort"},
      {126, "  Index    RecordExpression", "  索引     記錄   表達式"},
      {131, "Space=Pause  Reindexing files !", "Space=暫停   重建索引中 !"},
      {379, "Space=Modify  ", "Space=修改   "},
  };
  for (const BothLanguages& c : cases) {
    expectTable1(c);
  }
}

TEST_F(MessageTablesTest, Table1KeepsTheOtherCodePageBytesInBothLanguages) {
  // Byte-exact texts: "º" is 167, "°" 248, "■" 254, "è" 138, "─" 196 in code page 437.
  const std::pair<int, std::string> english[] = {
      {192, "Unable to lock Record n\247."},
      {353, "2\370 control. Duplicated code !//Insertion aborted !!"},
      {262, "\376 Tables \376"},
      {508, "Alt+\212"},
      {326, std::string(27, '\304')},
      {320, std::string(30, '\304') + "//"},
  };
  for (const auto& [id, text] : english) {
    SCOPED_TRACE(id);
    EXPECT_EQ(XLANG1ENG(id), text);
  }
  // For these two ids the Chinese lookup keeps the same code-page bytes. Other ids, such as 320
  // and 508, get ASCII replacements on the Chinese side instead.
  EXPECT_EQ(XLANG1CHI(192), XLANG1ENG(192));
  EXPECT_EQ(XLANG1CHI(353), XLANG1ENG(353));
}

TEST_F(MessageTablesTest, Table1HotKeyMarksAreEnglishOnly) {
  EXPECT_EQ(XLANG1ENG(3), "^Yes");
  EXPECT_EQ(XLANG1ENG(4), "^No");
  // Only ids whose Chinese text is written in Chinese are checked. Every other id returns the
  // English text, which may contain '^'.
  for (int id : table1ChineseIds()) {
    SCOPED_TRACE(id);
    EXPECT_EQ(XLANG1CHI(id).find('^'), std::string::npos);
  }
}

TEST_F(MessageTablesTest, Table1IdsOutsideTheTableGiveEmptyText) {
  // 194 and 659 fall in gaps between ranges. 438.999 must not be truncated to the valid id 438,
  // and 1000.5 must not become 1000. NaN, infinity, negative values and values beyond int range
  // must also give empty text rather than some row.
  const double ids[] = {0,
                        194,
                        1009,
                        1000.5,
                        -1,
                        438.999,
                        659,
                        1e12,
                        -0.0,
                        2.5e9,
                        std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()};
  for (double id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(XLANG1ENG(id), "");
    EXPECT_EQ(XLANG1CHI(id), "");
    useLanguage("ENG");
    EXPECT_EQ(DFSTDMSG(id), "");
    useLanguage("CHI");
    EXPECT_EQ(DFSTDMSG(id), "");
  }
}

// Each state is a single lowercase letter. The DBDESTATE captions for "i" and "m" match table 1 id
// 52 and the hooks' wording.
TEST_F(MessageTablesTest, DbdestateCaptionsInBothLanguages) {
  struct Case {
    const char* letter;
    const char* english;
    const char* chinese;
  };
  const Case cases[] = {
      {"i", "View", "觀看"},   {"a", "Insert", "增加"}, {"m", "Modify", "修改"},
      {"d", "Delete", "刪除"}, {"c", "Copy", "複製"},   {"q", "Query", "查詢"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    useLanguage("ENG");
    EXPECT_EQ(DBDESTATE(c.letter), c.english);
    useLanguage("CHI");
    EXPECT_EQ(DBDESTATE(c.letter), b5(c.chinese));
  }
}

TEST_F(MessageTablesTest, DbdestateRefusesEveryOtherText) {
  for (const char* lang : {"ENG", "CHI"}) {
    useLanguage(lang);
    // The match is exact and case-sensitive: "I" is refused, any padding with spaces is refused,
    // and an empty or longer string finds nothing.
    for (const char* state : {"I", "", "am", "x", "cc", " i", "i "}) {
      SCOPED_TRACE(testing::Message() << lang << " [" << state << "]");
      EXPECT_EQ(DBDESTATE(state), "");
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The language rule of both hooks

TEST_F(MessageTablesTest, OnlyExactlyEngPicksEnglish) {
  // Anything other than exactly "ENG" selects Chinese, including lowercase, padded, empty and
  // longer spellings.
  for (const char* lang : {"eng", "ENG ", "", "CHI", "Eng", " ENG", "ENGLISH"}) {
    SCOPED_TRACE(testing::Message() << "[" << lang << "]");
    useLanguage(lang);
    for (int id : {1, 52, 202, 1000, 1007}) {
      EXPECT_EQ(DFSTDMSG(id), XLANG1CHI(id)) << "table 1 id " << id;
    }
    for (int id : {1, 16, 230, 10022}) {
      EXPECT_EQ(DFSTDMSG1(id), XLANG2CHI(id)) << "table 2 id " << id;
    }
  }
  useLanguage("ENG");
  EXPECT_EQ(DFSTDMSG(1007), "Exit");
  EXPECT_EQ(DFSTDMSG1(230), "Error");
}

// Switching the language between calls takes effect at once, so neither hook may cache the
// language or its table.
TEST_F(MessageTablesTest, EachCallReadsTheLanguageAfresh) {
  useLanguage("ENG");
  EXPECT_EQ(DFSTDMSG(1008), "Save");
  useLanguage("CHI");
  EXPECT_EQ(DFSTDMSG(1008), b5("儲存"));
  EXPECT_EQ(DFSTDMSG1(240), b5("警告"));
  useLanguage("ENG");
  EXPECT_EQ(DFSTDMSG1(240), "Warning");
}

// ---------------------------------------------------------------------------------------------
// Table 1: the whole table

TEST_F(MessageTablesTest, Table1HoldsExactlyItsIds) {
  // Presence means non-empty English text. The span from -5 to 1100 reaches past both ends of the
  // table, and each id must be empty or non-empty in both languages together.
  std::set<int> present;
  for (int id = -5; id <= 1100; ++id) {
    if (!XLANG1ENG(id).empty()) {
      present.insert(id);
    }
    EXPECT_EQ(XLANG1CHI(id).empty(), XLANG1ENG(id).empty()) << "id " << id;
  }
  EXPECT_EQ(present, table1Ids());
  EXPECT_EQ(present.size(), 660u);
}

TEST_F(MessageTablesTest, Table1EnglishTextsAreSingleByteWithoutFrames) {
  // Single-byte text: ASCII plus the code-page-437 characters of the table, all but the frame
  // byte 179, which no English result keeps.
  const std::set<unsigned char> codePage = {196, 254, 138, 149, 133, 151, 141, 167, 248};
  for (int id : table1Ids()) {
    SCOPED_TRACE(id);
    const std::string text = XLANG1ENG(id);
    for (unsigned char c : text) {
      EXPECT_TRUE(c < 0x80 || codePage.count(c)) << "byte " << int{c};
    }
  }
}

TEST_F(MessageTablesTest, Table1ChineseTextsAreBig5) {
  for (int id : table1ChineseIds()) {
    SCOPED_TRACE(id);
    const std::string chinese = XLANG1CHI(id);
    const std::string english = XLANG1ENG(id);
    EXPECT_FALSE(isAscii(chinese));
    // Requiring no '?' after conversion means no text in this set may hold a '?', whether literal
    // or produced by a byte that could not be converted.
    const std::string utf8 = kit::big5ToUtf8(chinese);
    EXPECT_EQ(utf8.find('?'), std::string::npos) << utf8;
    // The Chinese text must keep the same number of "//" separators and of %VER% and %FILE%
    // placeholders as the English one.
    EXPECT_EQ(countOf(chinese, "//"), countOf(english, "//")) << utf8;
    EXPECT_EQ(countOf(chinese, "%VER%"), countOf(english, "%VER%"));
    EXPECT_EQ(countOf(chinese, "%FILE%"), countOf(english, "%FILE%"));
  }
  EXPECT_EQ(table1ChineseIds().size(), 198u);
}

TEST_F(MessageTablesTest, Table1OtherChineseTextsAreTheEnglishOnes) {
  // The Chinese table's ASCII stand-ins for code-page-437 characters.
  const std::pair<int, std::string> replaced[] = {
      {202, "Enter file name. F10=Accept Esc=Abort"},
      {262, " Tables "},
      {320, std::string(30, '-') + "//"},
      {326, std::string(27, '-')},
      {328, std::string(30, '-')},
      {362, std::string(31, '-') + "//"},
      {508, "Alt+?"},
      {520, "Alt+?"},
      {521, "Alt+?"},
      {523, "Alt+?"},
      {545, "Alt+?"},
      {582, "Options:   /?/h = This info"},
  };
  std::set<int> replacedIds;
  for (const auto& [id, text] : replaced) {
    SCOPED_TRACE(id);
    replacedIds.insert(id);
    EXPECT_EQ(XLANG1CHI(id), text);
    // Also checks the English side differs, so each entry records a real replacement and not a
    // copy of the English text.
    EXPECT_NE(XLANG1ENG(id), text);
  }
  // Every remaining id, neither written in Chinese nor replaced, must give the English bytes
  // unchanged.
  for (int id : table1Ids()) {
    if (table1ChineseIds().count(id) == 0 && replacedIds.count(id) == 0) {
      EXPECT_EQ(XLANG1CHI(id), XLANG1ENG(id)) << "id " << id;
    }
  }
}

TEST_F(MessageTablesTest, Table1PlaceholdersStayInBothLanguages) {
  EXPECT_NE(XLANG1ENG(669).find("%VER%"), std::string::npos);
  EXPECT_EQ(XLANG1ENG(679), "Check file (%FILE%)");
  EXPECT_EQ(XLANG1CHI(669), XLANG1ENG(669));
  EXPECT_EQ(XLANG1CHI(679), XLANG1ENG(679));
}

// ---------------------------------------------------------------------------------------------
// Table 2: chosen texts

TEST_F(MessageTablesTest, Table2BoxTitles) {
  const BothLanguages cases[] = {
      {230, "Error", "錯誤"},
      {240, "Warning", "警告"},
      {250, "Request", "請選擇"},
      {230.0, "Error", "錯誤"},
  };
  for (const BothLanguages& c : cases) {
    expectTable2(c);
  }
  // Ids are numbered per table: 230 means "Error" in table 2 but "Move window" in table 1.
  EXPECT_EQ(XLANG1ENG(230), "Move window");
}

TEST_F(MessageTablesTest, Table2TextsKeptInEnglishForBothLanguages) {
  // Table 2 ids outside table2ChineseIds return the English text in both languages, typos
  // included.
  const std::pair<double, const char*> cases[] = {
      {60, "Calendar"},
      {61, "Today"},
      {62, "Exit"},
      {91, "Print &on"},
      {99, "Unable to print on//"},
      {100, "//Error accessing printer driver"},
      {5, "Bootstrap seconds : "},
      {7, " secont to quit"},
      {22, "^To:"},
      {100172.0, "The following field is empty. Send E-Mail?"},
  };
  for (const auto& [id, text] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(XLANG2ENG(id), text);
    EXPECT_EQ(XLANG2CHI(id), text);
  }
}

TEST_F(MessageTablesTest, Table2HotKeyMarksAreEnglishOnly) {
  EXPECT_EQ(XLANG2ENG(16), "&Cancel");
  const std::string chinese = XLANG2CHI(16);
  EXPECT_FALSE(isAscii(chinese));
  EXPECT_EQ(chinese.find('&'), std::string::npos);
  for (int id : table2ChineseIds()) {
    SCOPED_TRACE(id);
    // Both hot-key marks, '&' and '^', must be absent from every Chinese text of table 2.
    EXPECT_EQ(XLANG2CHI(id).find('&'), std::string::npos);
    EXPECT_EQ(XLANG2CHI(id).find('^'), std::string::npos);
  }
}

TEST_F(MessageTablesTest, Table2IdsOutsideTheTableGiveEmptyText) {
  // 41 and 54 fall in gaps; 10021 and 10028 sit just outside 10022-10027; 100173 follows the last
  // id; -230 is the negative of a valid id.
  const double ids[] = {0,     41,   54,     10021, 10028,
                        100.5, -230, 100173, 1e12,  std::numeric_limits<double>::quiet_NaN()};
  for (double id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(XLANG2ENG(id), "");
    EXPECT_EQ(XLANG2CHI(id), "");
    useLanguage("ENG");
    EXPECT_EQ(DFSTDMSG1(id), "");
    useLanguage("CHI");
    EXPECT_EQ(DFSTDMSG1(id), "");
  }
}

// ---------------------------------------------------------------------------------------------
// Table 2: the whole table

TEST_F(MessageTablesTest, Table2HoldsExactlyItsIds) {
  std::set<int> present;
  // About 100,000 ids, each read in both languages. ADD_FAILURE reports only the ids that are
  // present in one language but not the other.
  for (int id = -5; id <= 100200; ++id) {
    if (!XLANG2ENG(id).empty()) {
      present.insert(id);
    }
    if (XLANG2CHI(id).empty() != XLANG2ENG(id).empty()) {
      ADD_FAILURE() << "id " << id << " is in one language only";
    }
  }
  EXPECT_EQ(present, table2Ids());
  EXPECT_EQ(present.size(), 177u);
}

TEST_F(MessageTablesTest, Table2EnglishIsAsciiAndChineseIsBig5) {
  for (int id : table2Ids()) {
    SCOPED_TRACE(id);
    const std::string english = XLANG2ENG(id);
    const std::string chinese = XLANG2CHI(id);
    // Unlike table 1, table 2's English texts must be pure ASCII, with no code-page bytes.
    EXPECT_TRUE(isAscii(english));
    if (table2ChineseIds().count(id) != 0) {
      EXPECT_FALSE(isAscii(chinese));
      const std::string utf8 = kit::big5ToUtf8(chinese);
      EXPECT_EQ(utf8.find('?'), std::string::npos) << utf8;
      EXPECT_EQ(countOf(chinese, "//"), countOf(english, "//")) << utf8;
    } else {
      EXPECT_EQ(chinese, english);
    }
  }
  EXPECT_EQ(table2ChineseIds().size(), 49u);
}

TEST_F(MessageTablesTest, TablesNumberTheirTextsApart) {
  // Only id 1 has the same English text in both tables.
  for (int id : table2Ids()) {
    // Where an id appears in both tables, the two English texts must differ; id 1 is the single
    // exception and is checked below.
    if (table1Ids().count(id) != 0 && id != 1) {
      EXPECT_NE(XLANG2ENG(id), XLANG1ENG(id)) << "id " << id;
    }
  }
  EXPECT_EQ(XLANG2ENG(1), XLANG1ENG(1));
}

// ---------------------------------------------------------------------------------------------
// The kit's boxes after the hooks are installed

class MessageHooksTest : public MessageTablesTest {
 protected:
  // The hooks are saved before installMessageHooks replaces them. setUi hands back the previous UI
  // for TearDown. ui_ is kept as a raw pointer because ownership moves into the kit.
  void SetUp() override {
    savedHooks_ = kit::hooks();
    auto scripted = std::make_unique<kit::ScriptedUi>();
    ui_ = scripted.get();
    savedUi_ = kit::setUi(std::move(scripted));
    texts::installMessageHooks();
  }
  // Undoes SetUp in reverse order, then lets the base class restore the language.
  void TearDown() override {
    kit::setUi(std::move(savedUi_));
    kit::hooks() = savedHooks_;
    MessageTablesTest::TearDown();
  }

  kit::ScriptedUi* ui_ = nullptr;

 private:
  kit::Hooks savedHooks_;
  std::unique_ptr<kit::Ui> savedUi_;
};

TEST_F(MessageHooksTest, BoxesCarryTheirTitlesInTheCurrentLanguage) {
  struct Case {
    const char* lang;
    std::string error;
    std::string warning;
    std::string request;
    std::vector<std::string> yesNo;
  };
  // The titles match table 2 ids 230, 240 and 250. The buttons match table 1 ids 3 and 4 in the
  // same language.
  const Case cases[] = {
      {"ENG", "Error", "Warning", "Request", {"^Yes", "^No"}},
      {"CHI", b5("錯誤"), b5("警告"), b5("請選擇"), {b5("  是  "), b5("  否  ")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    useLanguage(c.lang);
    // Cleared for each language, so indexes 0 to 2 refer only to the three boxes opened in this
    // pass.
    ui_->boxes.clear();
    kit::DBMSGERR("e");
    kit::DBMSGW("w");
    kit::DFYESNO("q");
    ASSERT_EQ(ui_->boxes.size(), 3u);
    EXPECT_EQ(ui_->boxes[0].kind, kit::BoxKind::kError);
    EXPECT_EQ(ui_->boxes[0].title, c.error);
    EXPECT_EQ(ui_->boxes[1].title, c.warning);
    EXPECT_EQ(ui_->boxes[2].title, c.request);
    EXPECT_EQ(ui_->boxes[2].buttons, c.yesNo);
  }
}

// What the kit shows of table 1: the single-byte characters read as what they are, also where
// their bytes would pair up as Big5; the tables themselves keep their bytes.
TEST_F(MessageHooksTest, KitShowsTheCharactersOfTheSingleByteTexts) {
  struct Case {
    const char* lang;
    int id;
    std::string shown;  // UTF-8
  };
  // Thirty "─" characters in UTF-8, which is what the thirty 196 bytes of English id 320 must be
  // shown as.
  std::string rule;
  for (int i = 0; i < 30; ++i) {
    rule += "─";
  }
  const Case cases[] = {
      {"ENG", 320, rule + "//"},
      {"CHI", 320, std::string(30, '-') + "//"},
      {"ENG", 192, "Unable to lock Record nº."},
      {"CHI", 192, "Unable to lock Record nº."},
      {"ENG", 353, "2° control. Duplicated code !//Insertion aborted !!"},
      {"ENG", 262, "■ Tables ■"},
      {"ENG", 508, "Alt+è"},
      {"ENG", 545, "Alt+ì"},
      {"CHI", 508, "Alt+?"},
      {"ENG", 52, "View"},
      {"CHI", 52, "觀看"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.id));
    useLanguage(c.lang);
    // Reads through the installed hook and converts its bytes with big5ToUtf8. A code-page byte
    // must still come out as its own character in either language.
    EXPECT_EQ(kit::big5ToUtf8(kit::hooks().stdMsg(c.id)), c.shown);
  }
  useLanguage("ENG");
  // The table lookup still returns the raw 196 bytes, so any change of characters happens in the
  // hook's output and not in the table.
  EXPECT_EQ(DFSTDMSG(320), std::string(30, '\304') + "//");
}

}  // namespace
