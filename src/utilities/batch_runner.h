#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace utilities {

// The batch runner: one pass over the batch schedule BATRUN, starting in record order every
// process whose row is switched on ("Y") and whose time window holds when the pass reaches the
// row. A row names its process by a name of the fixed table below; nothing of a row is ever
// evaluated as code.

// One name a batch row can carry, with the two description lines a new schedule shows for it.
struct BatchName {
  const char* name;
  const char* description;
  const char* description2;
};
// Every name a batch row can carry, in the order a new schedule lists them.
const std::vector<BatchName>& batchNames();

// The process of a name: called with the automatic flag true and the count text ("1" for the
// imports "STM300" and "STM301" when the row writes the name in capitals, else ""); true when
// it did its work. It asks nothing and waits for nobody.
using BatchProcess = std::function<bool(bool automatic, const std::string& count)>;

// Binds `process` to `name` (a name of batchNames(), any case, blanks around it ignored); false
// and nothing bound for a name outside the table. An empty process unbinds the name. The
// program binds each name to its subsystem's process once at start; a name left unbound is one
// this version of the program does not have.
bool bindBatchProcess(std::string_view name, BatchProcess process);
// The process bound to `name`, or null.
const BatchProcess* boundBatchProcess(std::string_view name);

// TIMEPASS (with the time of day of common::now() when the pass reaches the row): whether the
// window from `from` to `to` (each "HH:MM" or blank for no bound, both bounds inclusive) holds at
// `now` ("HH:MM:SS"; only its first five characters count). A window whose start lies after its end
// never holds: it does not run past midnight.
bool TIMEPASS(std::string_view from, std::string_view to, std::string_view now);

// What a row asks to run: its name without the blanks around it, and the count text.
struct BatchCall {
  std::string name;
  std::string count;
};
BatchCall batchCallOf(std::string_view funcName);

// XSTM506: one pass. Automatic (true): BATRUN is opened exclusively with one try and closed
// again, the runner's messages show only when STPARAM's BatRunBack is "N". Interactive (false):
// the pass reads the caller's open BATRUN and puts the current work area and row back afterwards;
// its messages always show. A row whose name is not in the table, or whose process this version
// does not have, or whose process fails, is told in one line of the error log, and the pass goes
// on with the next row. True when BATRUN could be read and every due row ran and did its work.
bool XSTM506(bool automatic);

}  // namespace utilities
