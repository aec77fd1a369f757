/*
 * Prints the Top Something report from the display table PRN602. The page header shows the page
 * number, description, trade date and column headings. The body gives two lines per stock in Seq
 * order: the English name on the first line and the Chinese name under it. The footer prints
 * m_count as the total. STM602REXE opens the shared report object.
 */
#include "platform/kit/generated_screen.h"
#include "platform/xbase/date.h"
#include "scans/common/result_report.h"
#include "scans/movers/mover_screens.h"
#include "texts/keyed_texts.h"

namespace scans::movers {
namespace {

using texts::GETMG;

// STM602R "Top Something Report" over PRN602: two lines per stock in rank order.
class Stm602r : public ResultReport {
 public:
  Stm602r() : ResultReport("STM602R", "PRN602", 7, "Top Something Report", 2) {}

 protected:
  void PAGEHEADER() override {
    kit::DFPRINT(0, 65, GETMG("Page"));
    kit::DFPRINT(0, 70, ":");
    kit::DFPRINT(0, 72, kit::DFPRNPAGE(), "9999");
    kit::DFPRINT(2, 1, GETMG("Description"));
    kit::DFPRINT(2, 13, ":");
    print(2, 15, "Descript", std::string(30, 'X'));
    kit::DFPRINT(3, 1, GETMG("Trade Date"));
    kit::DFPRINT(3, 13, ":");
    print(3, 15, "TxDate", "99/99/9999");
    // Each heading sits at or near the column its BODY field prints at, so changing one means
    // changing the other.
    const std::pair<int, const char*> headings[] = {
        {0, "Pos"},     {4, "Code"},    {10, "Name"},        {32, "%"},
        {38, "DlyClo"}, {46, "PreClo"}, {57, "Share trade"}, {75, "Turnover$"}};
    for (const auto& [col, words] : headings) {
      kit::DFPRINT(5, col, words);
    }
    // The rule is drawn in two parts of 65 and 20 dashes, 85 columns in all.
    kit::DFPRINT(6, 0, std::string(65, '-'));
    kit::DFPRINT(6, 65, std::string(20, '-'));
  }
  void BODY() override {
    print(0, 0, "Seq", "9999");
    print(0, 4, "StCode", "99999");
    print(0, 10, "StEngName", std::string(20, 'X'));
    // @Z prints a zero as blanks, so ways 3 and 4, whose Percent is 0, show no percent figure.
    print(0, 30, "Percent", "@Z 9999.99");
    kit::DFPRINT(0, 36, "%");
    print(0, 38, "DlyClo", "@Z 999.999");
    print(0, 46, "PreClo", "@Z 999.999");
    print(0, 54, "ShaTrade", "@Z 999,999,999,999");
    print(0, 70, "TurnOver", "@Z 999,999,999,999");
    print(1, 10, "StChiName", std::string(20, 'X'));
  }
  void REPORTFOOTER() override {
    kit::DFPRINT(1, 9, GETMG("Total"));
    kit::DFPRINT(1, 15, ":");
    // The footer counts the stocks printed.
    kit::DFPRINT(1, 17, m_count, "9,999");
    kit::DFPRINT(3, 0, GETMG("End Of Report"));
  }
};

}  // namespace

bool STM602REXE() {
  return kit::screenObject<Stm602r>().EXE();
}

}  // namespace scans::movers
