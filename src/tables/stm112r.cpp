/*
 * Prints PRN112 as the short-selling listing through the kit report engine, with one static report
 * object reached by STM112R. DFCREATEGVR wires the engine. Each record prints through PRN112BODY
 * and adds into the four date totals through PRN112ADD. A group keyed on TxDate prints PRN1121F
 * for each date and calls PRN112CLEAR on the totals. The footer prints only when footersWanted
 * finds a logical xIsFooter that is true. PAGEHEADER's labels and the body share fixed column
 * positions.
 */
#include "tables/stm112r.h"

#include <string>

#include "common/date_helpers.h"
#include "platform/kit/param_form.h"
#include "platform/xbase/date.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

constexpr const char* kAmount = "@Z 999,999,999,999";
// The four fields summed for each date, in the order of totals: the field at index i adds into
// totals[i].
constexpr const char* kSummed[4] = {"ShortSha", "ShortTurn", "ShaTrade", "TurnOver"};

// A value that is not a date prints as empty text rather than being read as a date.
std::string dateText(const xbase::Value& v) {
  return v.isDate() ? v.date().toText() : std::string();
}

// The listing's footer switch while a listing runs; false when the report runs alone.
bool footersWanted() {
  // find gives null when no listing has declared xIsFooter, which is the case when the report runs
  // alone. A value that is not logical also means no footer.
  xbase::Value* footer = kit::PrivateScope::find("xIsFooter");
  return footer != nullptr && footer->isLogical() && footer->logical();
}

}  // namespace

Stm112r& STM112R() {
  static Stm112r report;
  return report;
}

bool STM112REXE(int order) {
  return STM112R().EXE(order);
}

std::string Stm112r::title() const {
  return texts::GETMG("Short Selling Listing");
}

void Stm112r::DFCREATEGVR(kit::DataDefinition& def) {
  kit::DFVRADDFLE(
      def,
      {.alias = table(), .body = [this] { PRN112BODY(); }, .add = [this] { PRN112ADD(0, false); }});
  kit::DFGRPCREATE(def, {.key = [this] { return field("TxDate"); },
                         .footer = [this] { PRN1121F(); },
                         .footerLines = 2,
                         .footerWhen = footersWanted,
                         .clear = [this] { PRN112CLEAR(1, false); }});
}

void Stm112r::PAGEHEADER() {
  kit::DFPRINT(0, 60, "Tolvo Stock Short Selling Listing");
  kit::DFPRINT(0, 134, "Date :");
  kit::DFPRINT(0, 141, xbase::Date::today().toText());
  kit::DFPRINT(1, 65, dateText(field("FmDate")));
  kit::DFPRINT(1, 76, "-");
  kit::DFPRINT(1, 78, dateText(field("ToDate")));
  kit::DFPRINT(1, 134, "Page :");
  kit::DFPRINT(1, 141, kit::DFPRNPAGE(), "9999");
  kit::DFPRINT(3, 23, "Tree");
  kit::DFPRINT(3, 29, "Forest");
  kit::DFPRINT(3, 37, "Tree");
  kit::DFPRINT(3, 43, "Forest");
  kit::DFPRINT(3, 63, "|-- Tree Short Selling --|");
  kit::DFPRINT(3, 91, "|------- Tree Total ---------|");
  kit::DFPRINT(3, 124, "|------ Forest Total -------|");
  const std::pair<int, const char*> line4[] = {
      {1, "Date"},      {16, "Code"}, {23, "Tun"},    {26, "%"},         {30, "Tun%"},
      {37, "Sha%"},     {44, "Sha%"}, {54, "HSI"},    {63, "|"},         {65, "Share"},
      {78, "Turnover"}, {88, "|"},    {91, "|"},      {94, "Share"},     {108, "Turnover"},
      {120, "|"},       {124, "|"},   {126, "Share"}, {143, "Turnover"}, {152, "|"}};
  for (const auto& [column, words] : line4) {
    kit::DFPRINT(4, column, words);
  }
  kit::DFPRINT(5, 1, std::string(71, '-'));
  kit::DFPRINT(5, 72, std::string(64, '-'));
  kit::DFPRINT(5, 136, std::string(17, '-'));
}

void Stm112r::PRN112BODY() {
  xbase::Value day = field("TxDate");
  kit::DFPRINT(0, 1, dateText(day));
  // A TxDate that is not a date gives DOWSTR an empty xbase::Date, so the call always gets a date.
  kit::DFPRINT(0, 11, "(" + common::DOWSTR(day.isDate() ? day.date() : xbase::Date()) + ")");
  kit::DFPRINT(0, 15, field("StCode"), "99999");
  kit::DFPRINT(0, 21, field("ThisToPcn"), "@Z 999.99");
  kit::DFPRINT(0, 28, field("AllToPcn"), "@Z 99.999");
  kit::DFPRINT(0, 35, field("ThisShaPcn"), "@Z 999.99");
  kit::DFPRINT(0, 42, field("AllShaPcn"), "@Z 99.999");
  kit::DFPRINT(0, 49, field("DlyHsi"), "99999.99");
  // Six amounts at 16-column steps from 58 to 138, all printed in kAmount's picture.
  const std::pair<int, const char*> amounts[] = {{58, "ShortSha"},   {74, "ShortTurn"},
                                                 {90, "ShaTrade"},   {106, "TurnOver"},
                                                 {122, "AllTotSha"}, {138, "AllTotTurn"}};
  for (const auto& [column, name] : amounts) {
    kit::DFPRINT(0, column, field(name), kAmount);
  }
}

void Stm112r::PRN1121F() {
  kit::DFPRINT(0, 59, std::string(14, '-'));
  kit::DFPRINT(0, 75, std::string(14, '-'));
  kit::DFPRINT(0, 90, std::string(15, '-'));
  kit::DFPRINT(0, 106, std::string(15, '-'));
  // The totals print under the first four body amounts (ShortSha, ShortTurn, ShaTrade, TurnOver),
  // so each date total stands beneath its own column.
  kit::DFPRINT(1, 59, totals[0], "99,999,999,999");
  kit::DFPRINT(1, 75, totals[1], "99,999,999,999");
  kit::DFPRINT(1, 90, totals[2], "999,999,999,999");
  kit::DFPRINT(1, 106, totals[3], "999,999,999,999");
}

void Stm112r::REPORTFOOTER() {
  kit::DFPRINT(1, 74, "-- End --");
}

// The report-level call does nothing. A field that is not a number adds 0. For example, ShortSha
// of 1000 and 500 on one date give totals[0] of 1500.
void Stm112r::PRN112ADD(int /*group*/, bool report) {
  if (report) {
    return;
  }
  for (int i = 0; i < 4; ++i) {
    xbase::Value v = field(kSummed[i]);
    totals[i] += v.isNumber() ? v.number() : 0;
  }
}

// Other groups and the report level leave the totals unchanged.
void Stm112r::PRN112CLEAR(int group, bool report) {
  if (!report && group == 1) {
    for (double& t : totals) {
      t = 0;
    }
  }
}

}  // namespace tables
