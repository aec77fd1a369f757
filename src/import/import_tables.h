#pragma once

#include <string>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/status.h"
#include "platform/xbase/work_area.h"

namespace import {

// The tables of the import processes, opened in the active workspace under their bare names.

// A table to open with the index files to add, the first being the controlling order, and those
// to rebuild after they are added (all of them, or none).
struct ImportTable {
  std::string name;
  std::vector<std::string> orders;
  bool rebuild = false;
  bool shared = false;  // opened shared even when the others are opened exclusively
};

// Opens the tables in their order through SNETUSE with `tries`, exclusively or shared, stopping
// at the first that cannot be opened (those opened before stay open); true when all are open.
bool openTables(const std::vector<ImportTable>& tables, bool exclusive, int tries);
// Adds the index files of each open table (and rebuilds them where asked); the first failure is
// shown in an error box and gives false.
bool setOrders(const std::vector<ImportTable>& tables);
// Closes those of the tables that are open.
void closeTables(const std::vector<ImportTable>& tables);
// The open table `name` of the active workspace, or null.
xbase::WorkArea* table(const std::string& name);

// Key parts: DESCEND(dtos(day)); str(code, 5, 0); STENCODE(code) + DESCEND(dtos(day)).
std::string dateKey(xbase::Date day);
std::string codeKey(int code);
std::string dailyKey(int code, xbase::Date day);

// Not a Saturday or a Sunday, and no row of `restday` (order RESTDAY1) for the day. The empty
// date is no trading day.
bool isTradeDay(xbase::WorkArea& restday, xbase::Date day);

// Fields of the current row: a text (blanks kept), a number, a date; blank when unreadable.
std::string textOf(xbase::WorkArea& area, const char* name);
double numberOf(xbase::WorkArea& area, const char* name);
xbase::Date dateOf(xbase::WorkArea& area, const char* name);

// Opens the text file `name` for reading; -1 after the error box "Cannot find " or
// "Cannot open " and the name.
int openTextFile(const std::string& name);

// The error window of an import's check: every refused line followed by CR LF, then
// `totalLabel` and their number, in a window of 400 x 400 pixels whose read-only text scrolls
// (the kit's list window), until Esc or the close button; nothing for an empty list.
void SAYERRORS(const std::vector<std::string>& errors, const std::string& totalLabel);

}  // namespace import
