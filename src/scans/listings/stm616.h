#pragma once

namespace scans::listings {

// Monitor Level reload: after "Confirm Reload ?" (No by default) PRN617 is rebuilt from the
// stocks of STMAST that carry a monitor level (Suggest 1 to 9) and the browser STM617 opens on
// it, level 9 first. Answered No, or with a table that cannot be had, the list stays as it was
// and no browser opens. True when the list was rebuilt.
bool XSTM616();

}  // namespace scans::listings
