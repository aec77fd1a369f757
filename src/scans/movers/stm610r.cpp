/*
 * Prints the STM610R Top Suspect report from PRN610 in record order. Each row takes three lines:
 * BODY fills the first two and the third stays blank. PAGEHEADER reads the description, dates and
 * back days from the current row. BODY picks the Percent2 picture from the row's BackDay, so one
 * report can mix ratios and counts if the rows differ.
 */
#include "platform/kit/generated_screen.h"
#include "scans/common/result_report.h"
#include "scans/movers/mover_screens.h"
#include "texts/keyed_texts.h"

namespace scans::movers {
namespace {

using texts::GETMG;

// STM610R "Top Suspect Report" over PRN610 in record order: three lines per stock, the third
// blank; no count.
class Stm610r : public ResultReport {
 public:
  Stm610r() : ResultReport("STM610R", "PRN610", 8, "Top Suspect Report", 3) {}

 protected:
  void PAGEHEADER() override {
    print(0, 22, "Descript", std::string(30, 'X'));
    printDateAndPage();
    kit::DFPRINT(2, 1, "Recent Trade Date :");
    print(2, 21, "TxDate", "99/99/9999");
    kit::DFPRINT(3, 1, "Previous          :");
    print(3, 21, "PreTxDate", "99/99/9999");
    kit::DFPRINT(4, 1, "No. of Back Day   :");
    print(4, 21, "BackDay", "999");
    kit::DFPRINT(5, 55, "This Trans");
    kit::DFPRINT(5, 69, "DlyClo");
    const std::pair<int, const char*> headings[] = {
        {1, "Seq"},       {7, "Code"},      {12, "Name"},  {32, "Increase*"},
        {43, "Decrease"}, {57, "Previous"}, {69, "PreClo"}};
    for (const auto& [col, words] : headings) {
      kit::DFPRINT(6, col, words);
    }
    kit::DFPRINT(7, 1, std::string(76, '-'));
  }
  void BODY() override {
    print(0, 1, "Seq", "9999");
    print(0, 6, "StCode", "99999");
    print(0, 12, "StEngName", std::string(20, 'X'));
    // A ratio to two decimals over one back day (2.50), a whole count of days over several.
    const xbase::Value backDay = field("BackDay");
    // A BackDay that is not a number counts as one day, so the ratio picture is used. For BackDay
    // 5 and Percent2 7, the count prints as "7".
    const bool ratio = !backDay.isNumber() || backDay.number() <= 1;
    print(0, 33, "Percent2", ratio ? "@Z 9999.99" : "@Z 999,999");
    // Percent holds the ratio of a decrease run.
    print(0, 44, "Percent", "@Z 9999.99");
    print(0, 51, "ShaTrade", "@Z 999,999,999,999");
    print(0, 68, "DlyClo", "@Z 999.999");
    print(1, 12, "StChiName", std::string(20, 'X'));
    // The previous day's shares and close go on the second line, under the current day's values.
    print(1, 51, "PShaTrade", "@Z 999,999,999,999");
    print(1, 68, "PreClo", "@Z 999.999");
  }
  void REPORTFOOTER() override {
    // The footer explains the two meanings of the starred Increase column.
    kit::DFPRINT(1, 1, "* If Back Day is 1, it is the increase in that day");
    kit::DFPRINT(2, 3, "Otherwise, it is no. of top present within these Back Day");
  }
};

}  // namespace

bool STM610REXE() {
  return kit::screenObject<Stm610r>().EXE();
}

}  // namespace scans::movers
