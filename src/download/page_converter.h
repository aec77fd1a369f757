#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/status.h"

namespace download {

// Our page converter: one exchange page (HTML) into report text, in process.
//
// The page is parsed by libxml2's HTML parser in the charset the page declares (a meta charset
// or an XML declaration; Big5-HKSCS when it declares none; "big5" is read as Big5-HKSCS). The
// text is Big5-HKSCS with CR LF line ends:
// - pre-formatted text is kept to the byte, trailing blanks included (a line end right after
//   the opening tag is markup and dropped); tags inside it are removed and their text kept;
// - entities become one character each (&nbsp; a blank);
// - outside pre-formatted text, runs of white space are one blank, block elements and <br> end a
//   line, table cells are separated by one blank, and lines are trimmed; empty lines are kept
//   only where a <br> or a pre-formatted text makes them;
// - head, script, style and comments give nothing;
// - a character Big5-HKSCS cannot hold becomes "?" (narrow) or "??" (wide), keeping the width;
//   a byte that is no character of the page's charset becomes "?" and the page is read on.
// A page whose tags nest deeper than any quotation page's is refused (Corruption); so is a page
// with a tag left open in its pre-formatted text (its ">" on a later line), which would take the
// report's lines up to that ">" with it.
xbase::Result<std::string> convertPageText(std::string_view html);

// Converts the page file `pagePath` into the text file `textPath` (replaced whole; no file is
// left on failure).
xbase::Status convertPage(const std::string& pagePath, const std::string& textPath);

}  // namespace download
