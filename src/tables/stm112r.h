#pragma once

#include "platform/kit/report.h"

namespace tables {

// The short-selling listing report: PRN112 one line per stock and day, 153 columns (landscape),
// grouped by trade date; after each date, while the listing's xIsFooter is true, the date's
// totals of the short and the stock's shares and turnovers. Run alone (no listing running) it
// prints the table as the last listing left it, in the code order, without footers.
class Stm112r : public kit::Report {
 public:
  Stm112r() : Report("STM112R", "PRN112", 6) {}

  // The date totals: short shares, short turnover, shares traded, turnover.
  double totals[4] = {0, 0, 0, 0};

 protected:
  std::string title() const override;
  void DFCREATEGVR(kit::DataDefinition& vr) override;
  void PAGEHEADER() override;
  void REPORTFOOTER() override;

 private:
  void PRN112BODY();
  void PRN1121F();
  void PRN112ADD(int group, bool report);
  void PRN112CLEAR(int group, bool report);
};

Stm112r& STM112R();
// `order` 1, 2 or 3: PRN1121 (by code), PRN1122 (Tree), PRN1123 (Forest); 0 the first.
bool STM112REXE(int order = 0);

}  // namespace tables
