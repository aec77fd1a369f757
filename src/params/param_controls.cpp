#include "params/param_controls.h"

#include "platform/kit/table_open.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace params::controls {

std::unique_ptr<kit::Window> editorWindow(const kit::FormScreen& editor, kit::GridRect rect) {
  auto w = kit::TBBRWNEW(rect, kit::WindowType::kForm, editor.table());
  w->W_TITLE = editor.EnvId;
  w->W_MENUHIDDEN = true;
  w->ShowMessageArea = false;
  w->ShowToolBar = false;
  w->W_MOUSEMETHOD = 258;
  w->W_COLORARRAY = {"B+/G", "B+/G", "RB+/B*", "W+/BG"};
  return w;
}

bool keyFieldCheck(kit::FormScreen& editor, int moment) {
  if (moment == 1) {
    return editor.cState != "m";  // the key of a row never changes
  }
  if (moment == 2 || moment == 3) {
    // The editor's table is open while the editor runs: selecting it does not fail.
    (void)xbase::Workspace::active().select(editor.table());
    return kit::DDPKCHK(1, kit::TBPKEXP(*editor.oWin), texts::GETMG("Record Duplicate"),
                        editor.cState);
  }
  return true;
}

}  // namespace params::controls
