#pragma once

#include <functional>
#include <string>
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

// The rows of stocks a run computes into a result table. A row holding a number too large for its
// field is left out: one error-log line names the table, the stock, the field and the value, and
// the run goes on with the next row. Only a write the table refuses stops the run (told as
// appendRow() tells it).
class ResultRows {
 public:
  explicit ResultRows(xbase::WorkArea& area) : area_(area) {}

  // Appends the row of stock `code` holding `fields`, then `more` written into the same row.
  // True when the row was written or left out; false (told) when the table refused it.
  bool add(double code, xbase::WorkArea::FieldValues fields,
           xbase::WorkArea::FieldValues more = {});
  // The rows written and left out so far.
  int written() const { return written_; }
  int leftOut() const { return leftOut_; }
  // Commits the table; then, when rows were left out, a warning in the user's language says how
  // many (shown, or in an unattended run written to standard error and the error log). False
  // (told) when the commit failed.
  bool finish();

 private:
  // The first number of `fields` that does not fit its field: "PERCENT 3934900.00" and "N(8,2)";
  // both empty when every one fits.
  struct Misfit {
    std::string value;
    std::string room;
  };
  Misfit misfit(xbase::WorkArea::FieldValues fields);

  xbase::WorkArea& area_;
  std::string scratch_;  // a record's room for trying a value as the table would store it
  int written_ = 0;
  int leftOut_ = 0;
};

}  // namespace common
