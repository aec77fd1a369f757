#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"
#include "platform/xbase/work_area.h"

namespace tables {

// One table of a process: opened by name from the program's folder under its name as alias,
// shared or exclusive, with its index files in order (the first one controlling).
struct ProcessTable {
  std::string name;
  bool exclusive = false;
  std::vector<std::string> indexes;
};

// OPENDBF: opens the tables in order through SNETUSE with `tries` each; stops at the first that
// cannot be opened. True when all are open.
bool openTables(const std::vector<ProcessTable>& tables, int tries);
// OPENINDEX: each open table's order list is cleared and its index files added. False (told in
// an error box) when an index file cannot be opened.
bool openIndexes(const std::vector<ProcessTable>& tables);
// CLOSEDBF: closes each table whose work area is open.
void closeTables(const std::vector<ProcessTable>& tables);

// The work area of an open table (null when it is not open).
xbase::WorkArea* area(std::string_view alias);

// A field of the current record; 0, the empty date or "" when the table has no such field.
double number(xbase::WorkArea& a, std::string_view name);
xbase::Date date(xbase::WorkArea& a, std::string_view name);
std::string text(xbase::WorkArea& a, std::string_view name);

// a / b, and 0 when b is 0: a division by zero gives 0 throughout the system.
inline double divided(double a, double b) {
  return b == 0 ? 0 : a / b;
}

}  // namespace tables
