/*
 * Gives a mover report its keyed title, file output only in develop mode, its table registered
 * with a body printer and a line counter, and printing of fields by name.
 */
#include "scans/movers/mover_report.h"

#include "common/app_state.h"
#include "texts/keyed_texts.h"

namespace scans::movers {

std::string MoverReport::title() const {
  return texts::GETMG(m_titleKey);
}

bool MoverReport::fileOutputAllowed() const {
  return common::app().pIsDevelop;
}

// m_count is zeroed when the report clears and raised on each add.
void MoverReport::DFCREATEGVR(kit::DataDefinition& definition) {
  kit::DFVRADDFLE(definition, {.alias = table(),
                               .body = [this] { BODY(); },
                               .bodyLines = m_bodyLines,
                               .clear = [this] { m_count = 0; },
                               .add = [this] { ++m_count; }});
}

void MoverReport::print(int row, int col, std::string_view name, std::string_view picture) const {
  kit::DFPRINT(row, col, field(name), picture);
}

}  // namespace scans::movers
