#pragma once

// Runs of a scan with one step refused by the table engine (a test fault): the run answers "not
// completed", the user is told once which table failed, and the result table holds only whole
// rows, those written before the refused step.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/xbase/test_faults.h"

namespace testing_support {

struct RefusedStep {
  const char* name;
  const char* table;  // the table whose step is refused
  xbase::FaultOp op;
  int nth;
  const char* told;  // "Cannot write to PRN630" or "Cannot read DLYSUMY"
  size_t rowsLeft;   // live rows of the result table afterwards
};

// `Base` is a scan fixture (boxTexts(), result(), ui_).
template <class Base>
class RefusedStepsFixture : public Base {
 protected:
  // For each step: the run with the fault armed, then the checks. `fields` of the result table
  // must all be filled in a whole row.
  void expectEachStops(const std::function<bool()>& run, const std::string& resultTable,
                       const std::vector<std::string>& fields,
                       const std::vector<RefusedStep>& steps) {
    for (const RefusedStep& step : steps) {
      SCOPED_TRACE(step.name);
      this->ui_->boxes.clear();
      xbase::ScopedFault fault(step.table, step.op, step.nth);
      EXPECT_FALSE(run());
      EXPECT_TRUE(fault.fired());
      const std::vector<std::string> boxes = this->boxTexts();
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(std::string(step.told) + ", the run is not completed !"),
                std::string::npos)
          << boxes[0];
      const auto rows = this->result(resultTable, fields);
      EXPECT_EQ(rows.size(), step.rowsLeft);
      for (const auto& row : rows) {
        for (const std::string& value : row) {
          EXPECT_FALSE(value.empty()) << "a part-written row";
        }
      }
    }
    this->ui_->boxes.clear();
  }
};

}  // namespace testing_support
