#pragma once

namespace texts {

// Points the form kit's text hooks at the texts: stdMsg at the shown texts of table 1
// (shownMessage1), stdMsg1 at DFSTDMSG1 (table 2), word at kitWordText. From then on the kit's
// boxes carry the titles "Error", "Warning" and "Request" (table 2: 230, 240, 250) and its question
// window the buttons of table 1 (3, 4), and its print menu its words, in the language of pSysLang
// at the moment each box opens; the language hook tells the kit pSysLang, so that windows built in
// the other language are built again.
// The common services' look-up windows take their keyed prompts from GETMG.
void installMessageHooks();

}  // namespace texts
