/*
 * Fills in the result report's hooks: a keyed title, file output only in develop mode, a data
 * definition that ties BODY and the record count to the table, and helpers that print a field or
 * the date and page header.
 */
#include "scans/common/result_report.h"

#include "common/app_state.h"
#include "platform/xbase/date.h"
#include "texts/keyed_texts.h"

namespace scans {

std::string ResultReport::title() const {
  return texts::GETMG(m_titleKey);
}

bool ResultReport::fileOutputAllowed() const {
  return common::app().pIsDevelop;
}

// clear sets m_count back to 0 at each printing and add counts each record.
void ResultReport::DFCREATEGVR(kit::DataDefinition& definition) {
  kit::DFVRADDFLE(definition, {.alias = table(),
                               .body = [this] { BODY(); },
                               .bodyLines = m_bodyLines,
                               .clear = [this] { m_count = 0; },
                               .add = [this] { ++m_count; }});
}

void ResultReport::printDateAndPage() const {
  // Each label sits at column 63, its colon at 68 and its value at 70.
  kit::DFPRINT(0, 63, texts::GETMG("Date"));
  kit::DFPRINT(0, 68, ":");
  kit::DFPRINT(0, 70, xbase::Date::today(), "99/99/9999");
  kit::DFPRINT(1, 63, texts::GETMG("Page"));
  kit::DFPRINT(1, 68, ":");
  kit::DFPRINT(1, 70, kit::DFPRNPAGE(), "9999");
}

void ResultReport::print(int row, int col, std::string_view name, std::string_view picture) const {
  kit::DFPRINT(row, col, field(name), picture);
}

}  // namespace scans
