/*
 * Implements the Reindex feature. A singleton form, STM450F, shows a fixed explanation and a "Need
 * Rebuild" check box. DOINDEX clears the result flags, opens the form in state "a", and calls
 * REINDEXNOW only when the user ticked the box and confirmed. REINDEXNOW rebuilds each index in
 * the data dictionary's index list in order. Around the rebuild it closes StLang and opens it
 * again on the main menu's open stack.
 */
#include "shell/reindex.h"

#include "common/app_state.h"
#include "common/index_builder.h"
#include "common/language.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/workspace.h"
#include "shell/main_menu.h"
#include "texts/keyed_texts.h"

namespace shell {
namespace {

using namespace kit::literals;

const std::array<const char*, 9> kEnglishLines = {
    "If you cannot find some records although",
    "they are really exists, you can try this one.",
    "This function will attempt to rebuild the ",
    "database and reallocate data sequence.",
    "",
    "Processing time is around 5 minutes to ",
    "over an hour according to your CPU speed ",
    "and record quantity.",
    "** Do not stop during processing ** ",
};

// Built as Big5 strings through the _b5 literal. Unlike the English table, blank lines here are ""
// and " ".
std::array<std::string, 9> chineseLines() {
  return {"如果你已經確定數據已經儲存在資料庫裡, "_b5,
          "但使用本軟件時卻找不到所需要的數據,"_b5,
          "你可以執行這個功能."_b5,
          "",
          "這功能會嘗試重整資料庫和將資料排序."_b5,
          "根據不同電腦速度和資料數量, 執行時間"_b5,
          "大約五分鐘至超過壹小時."_b5,
          " ",
          "** 執行時請勿中斷 **"_b5};
}

}  // namespace

Stm450f& STM450F() {
  static Stm450f screen;
  return screen;
}

bool STM450FEXE(const std::string& state) {
  return STM450F().run(state);
}

bool Stm450f::run(const std::string& state) {
  // The explanation is chosen only when openCount is zero. Otherwise the lines already held are
  // shown again.
  if (openCount == 0) {
    if (common::english()) {
      for (size_t i = 0; i < xMsg.size(); ++i) {
        xMsg[i] = kEnglishLines[i];
      }
    } else {
      xMsg = chineseLines();
    }
  }
  return EXE(state);
}

std::unique_ptr<kit::Window> Stm450f::build() {
  auto w = kit::TBBRWNEW(kit::GridRect{2, 12, 21, 68}, kit::WindowType::kForm);
  w->W_TITLE = texts::GETMG("Reindex Files");
  w->W_PAGELABELS = {""};
  w->W_MENUHIDDEN = true;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  w->W_FILTER = [] { return true; };
  w->W_BREAK = [] { return false; };
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->icon = 8001;
  w->W_MOUSEMETHOD = 258;
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  kit::DFMENUADD(*w, kit::menuSave(state));

  // The develop note and the progress check box are shown only while pIsDevelop is set.
  auto develop = [] { return common::app().pIsDevelop; };
  kit::Control note;
  note.kind = kit::ControlKind::kText;
  note.id = "say0014";
  note.row = 12;
  note.col = 8;
  note.text = "Use progress count in develop version";
  note.colours = {"N/G"};
  note.shown = develop;
  w->W_CONTROL.push_back(std::move(note));

  w->W_CONTROL.push_back(kit::controls::button("but0001", 13, 5, 17, 13, texts::GETMG("Ok"),
                                               stateBlock(), "am", "wri"));
  w->W_CONTROL.push_back(kit::controls::button("but0002", 13, 18, 17, 26, texts::GETMG("Cancel"),
                                               stateBlock(), "iam", "esc"));

  w->W_CONTROL.push_back(
      kit::controls::check("ckb0003", 1, 5, texts::GETMG("Need Rebuild") + std::string(20, ' '),
                           &sAction, xbase::Value("Y"), xbase::Value("N"), stateBlock()));

  for (int i = 0; i < 9; ++i) {
    kit::Control line;
    line.kind = kit::ControlKind::kExpression;
    // The id takes the line number plus 4, padded to four digits. i = 0 gives "exp0004", and i = 6
    // gives "exp0010".
    line.id = "exp" + std::string(i + 4 < 10 ? "000" : "00") + std::to_string(i + 4);
    line.row = 3 + i;
    line.col = 5;
    // Reads xMsg at each redisplay, so lines set by run() before EXE show without rebuilding the
    // window.
    line.get = [this, i] { return xbase::Value(xMsg[static_cast<size_t>(i)]); };
    line.picture = std::string(46, 'X');
    line.colours = {"GR+/G"};
    w->W_CONTROL.push_back(std::move(line));
  }

  kit::Control progressBox = kit::controls::check(
      "ckb0013", 12, 5, "", &sIsNtxBar, xbase::Value(true), xbase::Value(false), stateBlock());
  progressBox.shown = develop;
  w->W_CONTROL.push_back(std::move(progressBox));
  return w;
}

bool Stm450f::GET(const std::string& state) {
  bool result = false;
  cState = state;
  sIsNtxBar = xIsNtxBar;
  // The check box starts unticked at every call, so a reindex always needs a fresh tick.
  sAction = xbase::Value("N");
  if (cState == "a") {
    kit::TBINH(*oWin, aInh, 1);
  }
  UPW("#");
  // State "i" only displays the form and reports success without editing.
  if (cState == "i") {
    return true;
  }
  if (kit::TBGET(
          *oWin, [this] { return DCC(); }, cState)) {
    // The flags change only when TBGET confirms and the box holds "Y". A cancel leaves what
    // DOINDEX cleared.
    if (sAction == xbase::Value("Y")) {
      xDoIndex = true;
      // A progress value that is not logical counts as false.
      xIsNtxBar = sIsNtxBar.isLogical() && sIsNtxBar.logical();
    }
    if (cState == "a") {
      kit::TBINH(*oWin, aInh, 2);
    }
    result = true;
  }
  cState = "i";
  return result;
}

bool DOINDEX() {
  Stm450f& form = STM450F();
  // Cleared first, so an earlier run's choice cannot trigger a reindex.
  form.xDoIndex = false;
  form.xIsNtxBar = false;
  STM450FEXE("a");
  if (form.xDoIndex) {
    REINDEXNOW();
  }
  return true;
}

// Item 3 of 12 for index "STKIDX" gives "Reindex 3/12 STKIDX". With an empty name, allTrim removes
// the trailing space, giving "Reindex 3/12".
std::string reindexProgressText(int item, int count, const std::string& indexName) {
  const std::string prefix = common::english() ? "Reindex " : "重整資料 "_b5;
  return prefix + std::to_string(item) + "/" +
         xbase::allTrim(std::to_string(count) + " " + indexName);
}

void REINDEXNOW() {
  xbase::Workspace::active().close("StLang");
  std::vector<xbase::IndexListEntry> list;
  // The list is copied with every field trimmed before any rebuild. The count n used in the
  // progress text is therefore fixed.
  for (const xbase::IndexListEntry& e : xbase::DataDictionary::global().indexList()) {
    list.push_back(xbase::IndexListEntry{xbase::allTrim(e.table), xbase::allTrim(e.index),
                                         xbase::allTrim(e.key)});
  }
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const xbase::IndexListEntry& e = list[static_cast<size_t>(i)];
    // Items are numbered from 1 in the progress text, so the last one reads n/n.
    common::ZNQINDEX(reindexProgressText(i + 1, n, e.index), e.table, e.index, e.key);
  }
  // STLANG open again for the keyed texts; DFUSE tells the user when it cannot be opened.
  (void)kit::DFUSE("StLang", 0, menu().openStack);
}

}  // namespace shell
