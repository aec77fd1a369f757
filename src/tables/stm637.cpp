/*
 * Provides the Daily News Browser over PRN635 and its result editor, each as a screen object from
 * kit::screenObject. The browser shows the code, both names and the count line. Its menu routes
 * Modify to MCR, Delete to ECR, Chart to results::chart on the table, and Exit to setting lBreak.
 * The editor shows one row's code and memo. STCODE gates the code by moment and checks the primary
 * key that W_PRIMARYKEY builds.
 */
#include "tables/stm637.h"

#include <vector>

#include "params/param_controls.h"
#include "platform/kit/browse.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"
#include "tables/result_browse.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using texts::GETMG;

}  // namespace

Stm637& STM637() {
  return kit::screenObject<Stm637>();
}

bool STM637EXE() {
  return STM637().EXE();
}

Stm637e& STM637E() {
  return kit::screenObject<Stm637e>();
}

bool STM637EEXE(const std::string& state) {
  return STM637E().EXE(state);
}

std::unique_ptr<kit::Window> Stm637::build() {
  auto w = results::browserWindow(table(), GETMG("Daily News Browser"));
  const std::string alias = table();
  // Each column takes its field block from the PRN635 alias, with a width, a heading and a
  // picture.
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "StCode"), 5, "StCode", GETMG("Code"), "99999"});
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "StChiName"), 20, "StChiName", GETMG("Chinese"),
                        std::string(20, 'X')});
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "StEngName"), 20, "StEngName", GETMG("English"),
                        std::string(20, 'X')});
  kit::TBADDCOLUMN(*w, {kit::fieldBlock(alias, "Descript2"), 55, "Descript2", GETMG("Description"),
                        std::string(55, 'X')});
  auto state = stateBlock();
  kit::DFMENUADD(*w, kit::menuFileHeader(GETMG("File"), "", "0103000330", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "12", GETMG("Modify"), "mcr", [this] { MCR(); }, "", "0103000332", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "13", GETMG("Delete"), "ecr", [this] { ECR(); }, "", "0103000333", state));
  kit::DFMENUADD(*w, kit::menuEntry(
                         "14", GETMG("Chart"), "new", [this] { results::chart(table()); }, "",
                         "0103000341", state));
  kit::DFMENUADD(*w, kit::menuExit(state, [this] { lBreak = true; }));
  return w;
}

bool Stm637e::STCODE(int moment) {
  if (moment == 1) {
    // At moment 1 the code is open for entry unless the state is "m", so a row's key cannot be
    // changed in modify.
    return cState != "m";
  }
  if (moment == 2 || moment == 3) {
    // The editor's table is open while the editor runs: selecting it does not fail.
    (void)xbase::Workspace::active().select(table());
    // At moments 2 and 3 the key from W_PRIMARYKEY is checked through DDPKCHK in the editor's
    // current state.
    return kit::DDPKCHK(1, kit::TBPKEXP(*oWin), "", cState);
  }
  return true;
}

std::unique_ptr<kit::Window> Stm637e::build() {
  auto w = params::controls::editorWindow(*this, kit::GridRect{0, 0, 23, 79});
  addRecordMenu(
      *w, {"0104000334", "0104000335", "0104000336", "0104000337", "0104000338", "0104000339"});
  // The key is the code as five characters with type 'N' and length 5, built by the same str(code,
  // 5, 0) that PROCESS uses for its seeks.
  w->W_PRIMARYKEY = {kit::KeyPart{"STCODE", [this] { return xbase::str(StCode.number(), 5, 0); },
                                  'N', 5, "StCode"}};
  const std::string alias = table();
  auto state = stateBlock();
  namespace c = params::controls;
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(c::text("say0005", 1, 3, GETMG("Code")));
  cs.push_back(c::text("say0006", 1, 9, ":"));
  // OK and Cancel take part in states "a" and "m", giving the actions wri and esc.
  cs.push_back(c::button("but0001", 19, 3, 21, 11, GETMG("OK"), state, "am", "wri"));
  cs.push_back(c::button("but0002", 19, 16, 21, 24, GETMG("Cancel"), state, "am", "esc"));
  cs.push_back(c::edit(
      "StCode", alias, 1, 11, &StCode, "99999", "Stock code", [this](int m) { return STCODE(m); },
      state));
  // The memo fills rows 2 to 18 across 75 columns, showing the collected news entries.
  cs.push_back(
      kit::controls::memo("DescMemo", alias, 2, 1, 18, 75, &DescMemo, "", "desc memo", state));
  return w;
}

}  // namespace tables
