/*
 * Runs the stock name search. XSTM638 asks for a name through GETANS and repeats until GETANS
 * returns false. For each answer it empties PRN639 and fills it from STMAST's current names and
 * then from B4NAME's former names. addMatches does one table's pass and commits PRN639 at its end,
 * and the result is browsed in STM639. STM639 lists the matches with Delete and Chart entries in
 * its menu.
 */
#include "tables/stm638.h"

#include <vector>

#include "common/app_state.h"
#include "common/language.h"
#include "common/small_dialogs.h"
#include "common/table_writes.h"
#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/text/text_match.h"
#include "tables/process_tables.h"
#include "tables/result_browse.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using namespace kit::literals;
using texts::GETMG;

// Passed to openTables as its number of tries.
constexpr int kTries = 9;

const std::vector<ProcessTable>& searchTables() {
  static const std::vector<ProcessTable> kTables = {
      {"STMAST", false, {}},
      {"B4NAME", false, {}},
      {"PRN639", true, {"PRN6391"}},
  };
  return kTables;
}

// DOMAST and DOB4NAME: every record of `alias` in record order whose English or Chinese name
// holds the text gives one row; a former name's row says so. False (told) at the first step
// that failed.
bool addMatches(const char* alias, const std::string& name, bool former) {
  xbase::WorkArea* source = area(alias);
  xbase::WorkArea* prn = area("PRN639");
  // A current name's row carries a single blank as Descript. A former name's row carries engChi's
  // English or Big5 "Old Name" text.
  const std::string descript = former ? common::engChi("Old Name", "舊名稱"_b5) : std::string(" ");
  kit::DBMSGON("STM638......");
  struct MessageOff {
    ~MessageOff() { kit::DBMSGOFF(); }
  } messageOff;
  xbase::Status walk = source->goTop();
  for (; walk.ok() && !source->eof(); walk = source->skip()) {
    std::string english = text(*source, "StEngName");
    std::string chinese = text(*source, "StChiName");
    // A record matches when either its English or its Chinese name holds the text.
    if (!kit::containsText(english, name) && !kit::containsText(chinese, name)) {
      continue;
    }
    // The first failed append stops the pass with false, before the commit below.
    if (!common::appendRow(*prn, {{"StCode", number(*source, "StCode")},
                                  {"StChiName", chinese},
                                  {"StEngName", english},
                                  {"NameStart", date(*source, "NameStart")},
                                  {"Descript", descript}})) {
      return false;
    }
  }
  // The commit runs only after a walk with no error, once for each pass, so PRN639 is committed
  // after STMAST's rows and again after B4NAME's.
  return common::walked(*source, walk) && common::commitTable(*prn);
}

}  // namespace

void XSTM638() {
  // One blank is the first answer offered. When GETANS returns false the loop ends.
  std::string xStName = " ";
  while (common::GETANS(xStName)) {
    bool done = false;
    const std::vector<ProcessTable>& tables = searchTables();
    if (openTables(tables, kTries) && openIndexes(tables)) {
      // PRN639 is emptied after each successful open, so every answer starts a new result.
      if (xbase::Status z = area("PRN639")->zap(); !z.ok()) {
        kit::DBMSGERR(z.message());
      } else {
        // The former names are searched only when the current names' pass succeeded, and STM639
        // opens only when both passes did.
        done = addMatches("STMAST", xStName, false) && addMatches("B4NAME", xStName, true);
      }
    }
    // The tables are closed before the browser runs, whatever the outcome.
    closeTables(tables);
    if (done) {
      STM639EXE();
    }
  }
}

// ---- STM639 ----------------------------------------------------------------------------------

Stm639& STM639() {
  return kit::screenObject<Stm639>();
}

bool STM639EXE() {
  return STM639().EXE();
}

std::unique_ptr<kit::Window> Stm639::build() {
  auto w = results::browserWindow(table(), GETMG("Stock Name Browser"));
  const std::string alias = table();
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "StCode"), 5, "StCode", GETMG("Code"), "99999"});
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "NameStart"), 14, "NameStart", GETMG("Name Start"),
                        "99/99/99999999"});
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "StChiName"), 20, "StChiName", GETMG("Chinese"),
                        std::string(20, 'X')});
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "StEngName"), 20, "StEngName", GETMG("English"),
                        std::string(20, 'X')});
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "Descript"), 30, "Descript", GETMG("Description"),
                        std::string(30, 'X')});
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader(GETMG("File"), "", "0163000503", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "11", GETMG("Delete"), "ecr", [this] { ECR(); }, "", "0163000505", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "12", GETMG("Chart"), "new", [this] { results::chart(table()); }, "",
                         "0163000504", state));
  // Exit sets lBreak. Delete and Chart act on the current PRN639 row through ECR and
  // results::chart.
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  return w;
}

}  // namespace tables
