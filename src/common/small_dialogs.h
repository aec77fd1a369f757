#pragma once

#include <string>
#include <vector>

namespace common {

// GETONGET: the pop-up single-line entry of a form's text field, run by the field's check when
// the field is left or the form confirmed. It opens only when the form kit's pending action
// `Act` is exactly "Ada" (Alt+Down arrow); otherwise the value passes through unchanged, blanks
// included. The entry offers the value without leading and trailing blanks and takes at most 36
// characters. Enter gives the text typed and posts the action "ret" so that the form goes on as
// after Enter; Esc gives the value back untouched; the close button gives the trimmed value.
std::string GETONGET(const std::string& value);

// GETANS: the stock name question, titled "Input Stock Name" (Chinese "輸入股票名稱") over a
// one-line entry of at most 36 characters that shows `text`. Enter with a text that is not blank
// stores it, without the blanks around it, in `text` and answers true; Enter on a blank entry
// asks again; Esc or the close button answer false and leave `text` as it was.
bool GETANS(std::string& text);
// GRAPROMPT2: shows a long text in a read-only window titled "Prompt " (Chinese "提示 ") until
// the user presses Esc or closes it.
void GRAPROMPT2(const std::string& text);

// SAYERRORS: the lines of `list` in a read-only list window titled "Lose Data " (Chinese
// "遺失數據 "), each line ended by CR LF and the last line "Total:" with the count, until the user
// presses Esc or closes it. An empty list shows nothing.
void SAYERRORS(const std::vector<std::string>& list);

}  // namespace common
