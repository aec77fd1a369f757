#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/xbase/status.h"

namespace common {

// Table access with the counted retry scheme: a try, and after a failed try a short beep and a
// pause of half a second (a key pressed ends the pause and is dropped); when the count is used
// up the user is asked whether to go on. A count n > 0 gives n tries per question, 0 tries
// without end and never asks, a negative count tries nothing. None of them shows anything for a
// single failed try.

// Opens the table `file` (bare name in the current folder, or folder and name) in a new work area
// of the active workspace, exclusive or shared, under the alias of its bare file name; the new
// area becomes current, with no index open. The count 999 means one try and, on failure, the
// warning "File <f> in use, try later !". A table that cannot be opened for another reason than
// a sharing conflict (missing, damaged) is reported in an error box at once.
bool SNETUSE(const std::string& file, bool exclusive, int tries);

// Opens the tables of `tables` (name, exclusive) in order through SNETUSE with `tries`, each
// with its index "<name>1" as its only order, and stops at the first that cannot be opened.
// `opened` receives the names opened, for the caller to close. True when all are open.
bool openWithFirstIndex(const std::vector<std::pair<std::string, bool>>& tables, int tries,
                        std::vector<std::string>* opened);

// The path of the table `name` in the kit's table folder (the program's folder), for SNETUSE.
std::string tablePath(const std::string& name);

// Locks the current record of the current work area.
bool SRECLOCK(int tries);
// Appends a blank record to the table of the current work area; it becomes the current record,
// locked. When the append itself fails (not another user's lock), `failure` gets why.
bool SADDREC(int tries, xbase::Status* failure = nullptr);
// Locks the whole table of the current work area.
bool SFILLOCK(int tries);
// Empties the keyboard buffer: keys typed ahead are dropped.
void CLEARINKEY();

}  // namespace common
