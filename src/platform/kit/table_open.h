#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit {

// The folder where the dictionary's tables live (the program's folder); "" is the current
// folder.
void setTableFolder(std::string folder);
const std::string& tableFolder();

// What a screen's DFUSE calls opened or found open, so that DFCLOSE can undo it.
struct OpenStackEntry {
  std::string alias;
  bool opened = false;  // opened by this DFUSE (else it was open before)
  int order = 0;        // order and record of a table that was open before
  uint32_t recno = 0;
};
using OpenStack = std::vector<OpenStackEntry>;

// DFUSE: makes the table of `alias` usable in the active workspace: opens it shared through the
// data dictionary, with all its index files, unless it is open already, and makes it the current
// area in `order` (0: the dictionary's first order, or the order it had when already open).
// Records what it did on the stack. A failure is told in an error box and gives false.
bool DFUSE(const std::string& alias, int order, OpenStack& stack);
// DFCLOSE: closes what the stack's DFUSE calls opened, newest first; tables that were open
// before get their order back (and their record when asked). Empties the stack.
void DFCLOSE(OpenStack& stack, bool restoreOrder = true, bool restoreRecord = false);

// DFNET on the current work area: "rec" locks the current record, "app" appends a blank record
// and locks it, "unl" releases the locks. Tries go on for the kit's lock time (lockRetrySeconds),
// the windows painting; a refused "rec" or "app" is told in an error box ("Unable to lock Record
// nº." and the number, "Unable to append Record"), but "app" held by another copy asks "File <a>
// used by another user, retry ?" (Yes: once more). "rec" at the end of the table: false, no box.
bool DFNET(const std::string& what);
// DDFILELOCK: "lok" locks the whole table of `alias` (a refusal is told in an error box,
// "Unable to lock File :" and the alias), "unl" releases that lock.
bool DDFILELOCK(const std::string& what, const std::string& alias);
void setLockRetrySeconds(double seconds);
double lockRetrySeconds();

// DDPKCHK: false when `key` is empty (blank) or already on another record of index `index` of
// the current work area (any record in state "a"); then it has told the user, with `message`
// when given, else with the kit's duplicate-key box.
bool DDPKCHK(int index, const std::string& key, const std::string& message,
             const std::string& state);

// The delete routines of the tables, by alias (any case, blanks around it ignored): the kit's
// table window calls the one of its table; a routine takes the lock flag and answers whether it
// deleted. A later registration under the same alias replaces the earlier.
using DeleteRoutine = std::function<bool(bool lock)>;
void registerDeleteRoutine(const std::string& alias, DeleteRoutine routine);
const DeleteRoutine* findDeleteRoutine(const std::string& alias);

}  // namespace kit
