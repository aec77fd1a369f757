#include "texts/message_hooks.h"

#include "platform/kit/kit_calls.h"
#include "texts/message_table1.h"
#include "texts/message_table2.h"

namespace texts {

void installMessageHooks() {
  kit::hooks().stdMsg = DFSTDMSG;
  kit::hooks().stdMsg1 = DFSTDMSG1;
}

}  // namespace texts
