/*
 * Assigns the text functions to the kit's hooks and to the look-up windows; the language hook
 * reads pSysLang afresh at each call, so a later change of language needs no second install.
 */
#include "texts/message_hooks.h"

#include "common/app_state.h"
#include "common/language.h"
#include "common/lookup_windows.h"
#include "platform/kit/kit_calls.h"
#include "texts/keyed_texts.h"
#include "texts/message_table1.h"
#include "texts/message_table2.h"

namespace texts {

void installMessageHooks() {
  kit::hooks().stdMsg = shownMessage1;
  kit::hooks().stdMsg1 = DFSTDMSG1;
  kit::hooks().language = [] { return common::app().pSysLang; };
  kit::hooks().word = common::kitWordText;
  common::setKeyedTextLookup(GETMG);
}

}  // namespace texts
