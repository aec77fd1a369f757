#pragma once

#include <string>

namespace import {

// The first run's conversion of the stock codes of DLYSUMY and DLYDETL to the current scrambled
// form (common::STENCODE, seven characters).
//
// A code in the earlier form is one of one to six characters (blanks at both ends dropped) that
// common::STDECODE turns into a whole stock number of 1 to 99999. A table that holds no such code
// is left as it is. Otherwise the table is walked in record order, without its indexes, up to
// its first code of more than six characters: an earlier-form code is replaced by the current
// form of its number; a code that names no stock (blank, or no whole number of 1 to 99999) has
// its row deleted. Rows from the first longer code on stay as they are. The indexes are not
// kept current: the first run rebuilds every index right after.

// One table ("DLYSUMY" or "DLYDETL"), opened exclusively in the active workspace with 10 tries
// and closed again; nothing is done when it cannot be opened. Shows its progress in the message
// window.
void CONVERTRTN(const std::string& tableName);

// Both tables, DLYSUMY first.
void XSTM700();

}  // namespace import
