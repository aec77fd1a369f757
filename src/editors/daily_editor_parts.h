#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"
#include "platform/kit/window.h"

// What the editors of the daily tables share.
namespace editors::parts {

// The form window of a daily row editor at `rect`, titled with the keyed text `titleKey`, with
// no menu bar, message area or tool bar shown, in the editors' colours.
std::unique_ptr<kit::Window> editorWindow(const kit::FormScreen& editor, kit::GridRect rect,
                                          const std::string& titleKey);

// The start of an edit of a daily row editor in `state`: an add needs the stock from the
// caller's inherited values (a StCode2 that is not blank), since the stock is never typed. Without
// one the add is refused with an error box and the editor goes back to view state; false then.
bool addHasStock(kit::FormScreen& editor, const std::string& state);

// The display "exp0026" at row 2, column 10: the stock number of the scrambled code in `code`.
kit::Control stockNumber(const xbase::Value* code);

}  // namespace editors::parts
