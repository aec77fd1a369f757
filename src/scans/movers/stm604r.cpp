/*
 * Prints the STM604R Slow Movement report from PRN604, one line per stock. PAGEHEADER prints the
 * movement description, end date and window from the current row, followed by the column headings.
 * BODY prints each row's code, names, action days and percentage, and REPORTFOOTER prints the
 * count kept by the base report.
 */
#include "platform/kit/generated_screen.h"
#include "scans/common/result_report.h"
#include "scans/movers/mover_screens.h"
#include "texts/keyed_texts.h"

namespace scans::movers {
namespace {

using texts::GETMG;

// STM604R "Slow Movement" over PRN604: one line per stock in stock code order.
class Stm604r : public ResultReport {
 public:
  Stm604r() : ResultReport("STM604R", "PRN604", 8, "Slow Movement", 1) {}

 protected:
  void PAGEHEADER() override {
    // The title is the row's MoveDesc field, printed at column 24.
    print(0, 24, "MoveDesc", std::string(30, 'X'));
    printDateAndPage();
    kit::DFPRINT(3, 1, "End Trade Date");
    kit::DFPRINT(3, 22, ":");
    print(3, 24, "EndDate", "99/99/9999");
    kit::DFPRINT(4, 1, "Total Pass Trade Day");
    kit::DFPRINT(4, 22, ":");
    // TotalDay has room for four digits.
    print(4, 24, "TotalDay", "9999");
    kit::DFPRINT(5, 48, "Action");
    kit::DFPRINT(6, 1, "Code");
    kit::DFPRINT(6, 7, "Name");
    kit::DFPRINT(6, 49, "Day");
    kit::DFPRINT(6, 56, "Percentage");
    kit::DFPRINT(7, 1, std::string(71, '-'));
  }
  void BODY() override {
    print(0, 1, "StCode", "99999");
    print(0, 7, "StEngName", std::string(20, 'X'));
    print(0, 28, "StChiName", std::string(20, 'X'));
    print(0, 49, "ActDay", "9999");
    // With @Z a zero percentage prints as blanks; the "%" sign follows at column 64.
    print(0, 58, "Percent", "@Z 9999.99");
    kit::DFPRINT(0, 64, "%");
  }
  void REPORTFOOTER() override {
    kit::DFPRINT(1, 40, GETMG("Total"));
    kit::DFPRINT(1, 46, ":");
    // m_count is the base report's count of printed rows.
    kit::DFPRINT(1, 48, m_count, "99999");
    kit::DFPRINT(2, 1, GETMG("End Of Report"));
  }
};

}  // namespace

bool STM604REXE() {
  return kit::screenObject<Stm604r>().EXE();
}

}  // namespace scans::movers
