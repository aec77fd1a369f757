#pragma once

#include <string>
#include <string_view>

namespace integrity {

// The delete routines of the tables, one per table of the system, each known to the kit's
// registry of delete routines under its table's alias (any case, blanks around it ignored): the
// kit's table window, the screens' delete actions and the cascades reach a routine through it.
// Routine "<ALIAS>DID" of a table is the one registered under its alias.
//
// Every routine but the stock master's and GANTTCH's is the plain delete of the current record
// below; those two also delete the stock's dependent rows (STMASTDID, GANTTCHDID) and call the
// children's routines through the registry.

// The plain delete: on the current record of the table of `alias`, take the record lock when
// `lock` is true (false: the caller holds the table), mark the record deleted, release the lock.
// False when the lock was refused, or the table is not open or is past its last row; nothing is
// deleted then. The caller's selected table stays selected and the table stays on the deleted
// record.
bool deleteCurrentRecord(const std::string& alias, bool lock = true);

// The stock's delete: the current STMAST row with the stock's rows of DLYSUMY, B4NAME, DLYDETL
// and DLYNEWS (in this order, each in its first order). Before anything is deleted the four
// tables are opened through the kit (or found open), the stock's row is record-locked and read
// again when `lLock` is true, and the four tables are locked whole (in this order). When an open
// or a lock fails, or the row has been deleted meanwhile, everything taken is given back and
// nothing is deleted: false. True when all is deleted. The locks are released (the tables' file
// locks first, then the row's), the tables this call opened closed and the others given their
// order and record back; STMAST stays on the deleted row and the caller's selected table stays
// selected. A child table this program held file-locked before the call stays locked.
bool STMASTDID(bool lLock = true);
// The same for the current GANTTCH row with the DLYNEWS rows of the stock code it carries.
bool GANTTCHDID(bool lLock = true);

// Calls the routine registered for `alias` with `lock`. False when the table has none, or when
// the routine answered false.
bool DID(std::string_view alias, bool lock = true);

// Makes every routine known to the kit by alias. Running it again changes nothing.
void registerDeleteRoutines();

}  // namespace integrity
