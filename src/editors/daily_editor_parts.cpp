/*
 * Pieces shared by the daily editors: an editor window titled with a keyed text, a check that a
 * row being added names a stock, and an expression control that shows a stock code decoded through
 * STDECODE.
 */
#include "editors/daily_editor_parts.h"

#include "common/stock_code_scrambler.h"
#include "params/param_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "texts/keyed_texts.h"

namespace editors::parts {

std::unique_ptr<kit::Window> editorWindow(const kit::FormScreen& editor, kit::GridRect rect,
                                          const std::string& titleKey) {
  auto w = params::controls::editorWindow(editor, rect);
  w->W_TITLE = texts::GETMG(titleKey);
  return w;
}

bool addHasStock(kit::FormScreen& editor, const std::string& state) {
  // Only state "a" is checked. A non-blank text StCode2 must be among the editor's inherited
  // values, its name compared ignoring case. Without one, an error is shown and the state becomes
  // "i".
  if (state != "a") {
    return true;
  }
  for (const auto& [name, value] : editor.aInh) {
    if (xbase::equalsIgnoreCase(name, "StCode2") && value) {
      const xbase::Value code = value();
      if (code.isText() && !xbase::allTrim(code.text()).empty()) {
        return true;
      }
    }
  }
  kit::DBMSGERR(texts::GETMG("No stock for the row"));
  editor.cState = "i";
  return false;
}

kit::Control stockNumber(const xbase::Value* code) {
  kit::Control c;
  c.kind = kit::ControlKind::kExpression;
  c.id = "exp0026";
  c.row = 2;
  c.col = 10;
  c.picture = "99999";
  // The control keeps the pointer, not the value, so each evaluation decodes whatever *code holds
  // at that time. The pointed-to value has to outlive the control.
  c.get = [code] { return xbase::Value(common::STDECODE(code->text())); };
  c.colours = {"GR+/G"};
  return c;
}

}  // namespace editors::parts
