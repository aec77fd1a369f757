#pragma once

#include <memory>
#include <string>

#include "platform/kit/form_controls.h"
#include "platform/kit/generated_screen.h"
#include "platform/kit/window.h"

// What the forms of the system parameters and constant tables share: the kit's builders of the
// controls of every generated form, the window and key check of a constant table's record
// editor, and text helpers.
namespace params::controls {

using kit::controls::button;
using kit::controls::edit;
using kit::controls::StateBlock;
using kit::controls::stateIn;
using kit::controls::text;

// The window of a record editor of a constant table at `rect`: titled with the editor's id, with
// no menu bar, message area or tool bar shown, in the editors' colours.
std::unique_ptr<kit::Window> editorWindow(const kit::FormScreen& editor, kit::GridRect rect);

// The check of the key field of a constant table's record editor: the key is not entered in
// modify (moment 1); on leaving the field and on saving (moments 2 and 3) a key that is empty or
// already in the table is refused, with the keyed text "Record Duplicate".
bool keyFieldCheck(kit::FormScreen& editor, int moment);

}  // namespace params::controls
