#pragma once

#include <functional>
#include <string_view>

#include "platform/xbase/status.h"
#include "platform/xbase/work_area.h"

namespace common {

// Writes of runs that fill or change tables (scans, searches, checks, deletions, stamps), and
// the walks that feed them: each step either succeeds or the run stops at it and tells why.
// The telling is one error box in the user's language naming the table, the engine's reason on
// its second line; an unattended run's boxes go to the error log, and any error box makes its
// job end with exit status 1. Every function answers true when the step was done and false
// (after telling) when the run must stop, so that a caller writes
//   if (!common::appendRow(prn, {...})) return false;

// Tells that writing to `table` failed; false.
bool tellWriteFailed(std::string_view table, const xbase::Status& why);
// Tells that reading `table` (a skip or seek of a walk) failed; false.
bool tellReadFailed(std::string_view table, const xbase::Status& why);

// `step`, the result of a change to `area` (a replace, delete, commit, zap): true when done,
// else told.
bool written(const xbase::WorkArea& area, const xbase::Status& step);
// `step`, the result of a skip or seek of `area`: true when done, else told.
bool walked(const xbase::WorkArea& area, const xbase::Status& step);

// Appends a row holding `fields` (the others blank). The row enters the table whole or not at
// all: when the engine refuses part of it, a row already added is deleted again.
bool appendRow(xbase::WorkArea& area, xbase::WorkArea::FieldValues fields);
// Appends a blank row and fills it with `fill` (replaces of the new current row, answering the
// first failure); when the append or `fill` fails the row is deleted again.
bool appendRow(xbase::WorkArea& area, const std::function<xbase::Status()>& fill);
// Replaces fields of the current row at once (none is written when one is refused).
bool replaceFields(xbase::WorkArea& area, xbase::WorkArea::FieldValues fields);
// Writes the table's buffered rows and its indexes.
bool commitTable(xbase::WorkArea& area);

}  // namespace common
