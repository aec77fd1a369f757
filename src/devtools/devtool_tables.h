#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"

namespace devtools {

// STM520 (alias Stm520), the saved inputs of the link list generator, one record, no index:
// OutFile C50 the link list file, Str01..Str08 C90 the user strings, Select1..Select9 L the
// places of the stock code among them.
// Declares it in `dictionary`; a table already declared there is left as it is.
xbase::Status registerTables(xbase::DataDictionary& dictionary);

// Gives STM520 in `folder` its one record (blank, no code place chosen) when it holds no live
// record, when `wanted` (when given) is true for "STM520".
xbase::Status seedTables(const std::string& folder,
                         const std::function<bool(std::string_view table)>& wanted = {});

}  // namespace devtools
