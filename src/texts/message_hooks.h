#pragma once

namespace texts {

// Points the form kit's two text hooks at the message tables: stdMsg at DFSTDMSG (table 1) and
// stdMsg1 at DFSTDMSG1 (table 2). From then on the kit's boxes carry the titles "Error",
// "Warning" and "Request" (table 2: 230, 240, 250) and its question window the buttons of
// table 1 (3, 4), in the language of pSysLang at the moment each box opens; the language hook
// tells the kit pSysLang, so that windows built in the other language are built again.
// The common services' look-up windows take their keyed prompts from GETMG.
void installMessageHooks();

}  // namespace texts
