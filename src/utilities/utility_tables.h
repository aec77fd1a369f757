#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace utilities {

// The utilities' tables:
//
//   BATRUN  (alias BatRun)  the batch schedule, read in record order (no index):
//     FuncName C12 the process's name ("STM425"), FuncDesc C30 and FuncDesc2 C30 its
//     description, NeedRun C1 ("Y": the row takes part in a pass), TimeFm C5 and TimeTo C5 the
//     time window "HH:MM" (blank: no bound).
//   NOTESTB (alias NotesTb) the note book: NoteDate D, NoteTime C8 ("HH:MM:SS"), NoteDesc C60,
//     NoteRemark M. NOTESTB1 DESCEND(dtos(NoteDate))+DESCEND(NoteTime), newest first; a date and
//     time occur once.
//
// Declares them in `dictionary`; a table already declared there is left as it is.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

// Gives BATRUN in `folder` one row per process a batch row can name, each switched off and
// without a time window, when the table holds no live row (a second call changes nothing). Only
// when `wanted` (when given) is true for "BATRUN".
xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted = {});

}  // namespace utilities
