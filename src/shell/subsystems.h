// The one place that lists the program's subsystems: whose tables make up the data dictionary,
// whose texts are shipped, whose rows a new installation needs, whose screens the menu opens and
// whose jobs the command-line switches run. Start-up calls these explicitly; nothing registers
// itself during static initialisation.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/status.h"
#include "texts/keyed_texts.h"

namespace shell {

class JobRegistry;

// Declares every subsystem's tables; tables already declared are left as they are.
xbase::Status registerAllTables(xbase::DataDictionary& dictionary);
// Adds every subsystem's keyed screen texts (once per registry: a key given twice is refused).
xbase::Status registerAllKeyedTexts(texts::KeyedTextRegistry& registry);
// Registers every subsystem's screens with kit::ScreenRegistry::global(), under the feature ids
// of the menu tree.
void registerAllScreens();
// Registers the jobs of the command-line switches.
void registerAllJobs(JobRegistry& jobs);

// All of the above on the program's registries, the first time it is called; the message hooks
// of the form kit and the tables' delete routines too.
xbase::Status registerAll();

// Which tables (by file name, in capitals) a call may fill; an empty filter stands for all.
using TableFilter = std::function<bool(std::string_view table)>;

// Fills, in the tables' folder (ending with '/'), the rows the system cannot work without: the
// one-record tables, the spread table, the stock types and the monitor levels (those of them
// that `wanted` names), and every shipped keyed text in STLANG (a text the user has written is
// never replaced; the texts belong to the program and a new version brings new keys). Each step
// changes only what is missing, so a second call changes nothing. The first failure is
// returned; the later steps still run.
xbase::Status seedAllTables(const std::string& folder, const TableFilter& wanted = {});

}  // namespace shell
