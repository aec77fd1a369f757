#pragma once

#include <string>

namespace integrity {

// The delete routine of one table: on the current record of the table of `alias`, take the
// record lock when `lock` is true (false: the caller holds the table), mark the record deleted,
// release the lock. False when the lock was refused; nothing is deleted then. The caller's
// selected table stays selected and the table stays on the deleted record.
bool deleteCurrentRecord(const std::string& alias, bool lock = true);

bool STLANGDID(bool lLock = true);
// The system parameters and constant tables.
bool STPARAMDID(bool lLock = true);
bool HKEXURLDID(bool lLock = true);
bool FTPSRVDID(bool lLock = true);
bool SPREADDID(bool lLock = true);
bool STTYPEDID(bool lLock = true);
bool RESTDAYDID(bool lLock = true);
// The stock master's former names and monitor levels.
bool B4NAMEDID(bool lLock = true);
bool MONLEVDID(bool lLock = true);

// Makes the routines known to the kit by alias (its table window calls them by name).
void registerDeleteRoutines();

}  // namespace integrity
