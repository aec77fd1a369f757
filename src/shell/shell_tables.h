#pragma once

#include <string>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace shell {

// RUNONCE (alias "RunOnce"), the first-run flag, one record:
//   IsFirstRun C1   "Y" until start-up has done the first run's work, then "N".
// No index. Only start-up reads and writes it.
inline constexpr const char* kRunOnceTable = "RUNONCE";

// Declares RUNONCE; a table already declared is left as it is.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

// Gives RUNONCE in `folder` its one record with "Y" when it holds no live record, so that a new
// installation does the first run's work at its first start. A table with its record is not
// touched; a missing table file is created first from the global data dictionary.
xbase::Status seedTables(const std::string& folder);

}  // namespace shell
