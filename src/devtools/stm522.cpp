/*
 * Writes a text list of stocks for later upload to a web page: XSTM522 opens STMAST, HSINDEX and
 * DLYSUMY, takes the day from HSINDEX, lets STM522F edit the output file and the type codes, then
 * walks STMAST and writes one line per stock that passes the filters. CANADDNAME and
 * CUTSPECIALCHAR are the name rules the walk applies. The tables this run opened are closed at the
 * end, whether the list was written or not.
 */
#include "devtools/stm522.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/app_state.h"
#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "devtools/output_file.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/workspace.h"

namespace devtools {
namespace {

using namespace kit::literals;

// Substrings looked for anywhere in the English name, case-sensitive; one match is enough to leave
// the stock out.
const char* const kLeftOut[] = {
    "EFN ", "-OLD", " RTS", "N03", "N04", "N05", "N06", "N07",  "N08",  "N09",  "N10",  "N11",
    "N12",  "N13",  "N14",  "N15", "N16", "N17", "N19", "N33",  "N35",  "W05",  "W06",  "W07",
    "W08",  "W09",  "W11",  "B03", "B04", "B05", "B06", "B07",  "B08",  "B09",  "B10",  "B11",
    "B12",  "B13",  "B14",  "B19", "B20", "B27", "C11", "RC06", "RP06", "RC07", "RP07", "NC06",
};

// A missing field or one that holds no text reads as "", so that stock's name or type code counts
// as empty.
std::string textOf(xbase::WorkArea& a, const char* name) {
  auto v = a.field(name);
  return v.ok() && v->isText() ? v->text() : std::string();
}

// At most 20 bytes of the name, cut by cutBig5, then padded with blanks to exactly 20 so that the
// columns line up.
std::string column(const std::string& text) {
  return xbase::padRight(std::string(xbase::cutBig5(text, 20)), 20);
}

}  // namespace

bool CANADDNAME(const std::string& engName, const std::string& chiName) {
  bool add = true;
  for (const char* text : kLeftOut) {
    if (engName.find(text) != std::string::npos) {
      add = false;
      break;
    }
  }
  // The Chinese test runs only when no English substring has already left the stock out.
  if (add && chiName.find("股權"_b5) != std::string::npos) {
    add = false;
  }
  // Checked last, so "testname1234" in the English name wins over both filters above.
  return add || engName.find("testname1234") != std::string::npos;
}

std::string CUTSPECIALCHAR(const std::string& name) {
  std::string text = xbase::allTrim(name);
  // The search starts again from the front after each erase, so every occurrence goes, including
  // ones next to each other.
  for (size_t at = text.find("\xA1\x40"); at != std::string::npos; at = text.find("\xA1\x40")) {
    text.erase(at, 2);
  }
  return text;
}

void XSTM522() {
  xbase::Workspace& ws = xbase::Workspace::active();
  std::vector<std::string> opened;
  // `opened` collects the tables this call opened; only those are closed at the end, even when
  // opening fails.
  if (common::openWithFirstIndex({{"STMAST", false}, {"HSINDEX", true}, {"DLYSUMY", true}}, 2,
                                 &opened)) {
    xbase::Value xRet(false);
    // Beside the program's folder, not in it: that folder holds the tables. Blank-padded to the
    // form's field, so that a longer name can be typed over it.
    xbase::Value xOutFile(xbase::padRight(
        (std::filesystem::path(common::app().pExePath).parent_path().parent_path() / "stm522.txt")
            .string(),
        46));
    xbase::Value xTypeCode(std::string("SEC-GEM"));
    xbase::WorkArea& hsindex = *ws.find("HSINDEX");
    xbase::Date last;
    // The first HSINDEX record, in the order of the index it is opened with, gives the day. An
    // empty table or a TxDate that is no date leaves `last` empty.
    if (hsindex.goTop().ok() && !hsindex.eof()) {
      auto d = hsindex.field("TxDate");
      last = d.ok() && d->isDate() ? d->date() : xbase::Date();
    }
    {
      // While the scope lives, the form reaches these three values by their names. After it ends
      // they hold what the form left, and xRet decides whether anything is written.
      kit::PrivateScope scope{{"xRet", &xRet}, {"xOutFile", &xOutFile}, {"xTypeCode", &xTypeCode}};
      STM522F().EXE("a");
    }
    // The output name is checked only when the form was confirmed. A non-empty text is the reason
    // the file is refused.
    const std::string refused = xRet.logical() ? refusedOutput(xbase::rTrim(xOutFile.text())) : "";
    if (!refused.empty()) {
      kit::DBMSGERR(refused);
    } else if (xRet.logical()) {
      const std::string file = xbase::rTrim(xOutFile.text());
      // Binary mode keeps the "\r\n" line ends as written, and trunc replaces an older list.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      if (!out) {
        kit::DBMSGERR("Cannot create " + xOutFile.text());
      } else {
        xbase::WorkArea& stmast = *ws.find("STMAST");
        xbase::WorkArea& dlysumy = *ws.find("DLYSUMY");
        // The types text without the blanks that fill its field, which no type code is.
        const std::string types = xbase::rTrim(xTypeCode.text());
        kit::DBMSGON("STM522......");
        for (xbase::Status s = stmast.goTop(); s.ok() && !stmast.eof(); s = stmast.skip(1)) {
          const std::string eng = textOf(stmast, "StEngName");
          const std::string chi = textOf(stmast, "StChiName");
          // A plain substring test: "SEC-GEM" takes the type codes SEC and GEM. An empty type code
          // is found in any text, so it always passes.
          if (types.find(textOf(stmast, "TypeCode")) == std::string::npos ||
              !CANADDNAME(eng, chi)) {
            continue;
          }
          const double code = stmast.field("StCode").value().number();
          // Only stocks with a DLYSUMY record keyed on their encoded code and the descending text
          // of `last` are listed.
          if (!dlysumy.seek(common::STENCODE(code) + xbase::descendText(last.dtos())).ok() ||
              !dlysumy.found()) {
            continue;
          }
          char digits[8];
          // Zero-padded to five digits, e.g. code 5 gives "00005". A longer code keeps all its
          // digits, up to the seven the buffer holds.
          std::snprintf(digits, sizeof digits, "%05ld", static_cast<long>(code));
          std::string chinese = xbase::allTrim(CUTSPECIALCHAR(chi));
          const std::string english = xbase::allTrim(eng);
          if (chinese.empty()) {
            chinese = english;
          }
          kit::DBMSGUPD(digits);
          // Each line takes 53 bytes: 5 digits, a blank, 20 bytes, a blank, 20 bytes, "<br>" and
          // CR LF.
          out << digits << ' ' << column(chinese) << ' ' << column(english) << "<br>\r\n";
        }
        kit::DBMSGOFF();
        out.close();
        kit::DBMSGW("Result is " + xbase::allTrim(xOutFile.text()));
      }
    }
  }
  for (const std::string& table : opened) {
    ws.close(table);
  }
}

Stm522f& STM522F() {
  return kit::screenObject<Stm522f>();
}

std::vector<kit::ParamForm::Param> Stm522f::params() {
  return {{"OutFile", &sOutFile, std::string(46, ' ')},
          {"TypeCode", &sTypeCode, std::string(15, ' ')}};
}

std::unique_ptr<kit::Window> Stm522f::build() {
  auto w = paramWindow(kit::GridRect{2, 3, 20, 75}, "Generate stock list");
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0045", 0, 2, "Usage :"));
  cs.push_back(
      text("say0046", 0, 10, "Generate MAIN/GEM stock list so can upload to web htm later"));
  cs.push_back(text("say0054", 1, 10, "Check the source code for filter condition"));
  cs.push_back(text("say0048", 3, 2, "Output file with full path :"));
  cs.push_back(text("say0024", 7, 2, "Stock Type :"));
  cs.push_back(text("say0052", 8, 19, "Format :"));
  cs.push_back(text("say0053", 8, 27, "(SEC-GEM-FUN)"));
  cs.push_back(okButton("Ok", 12, 2, 16, 11));
  cs.push_back(cancelButton("Cancel", 12, 17, 16, 26));
  cs.push_back(edit("OutFile", &sOutFile, 4, 2, std::string(46, 'X'), {}, "output file"));
  // In the xBase picture sense, '!' turns typed letters to upper case, so the text matches
  // upper-case type codes.
  cs.push_back(edit("TypeCode", &sTypeCode, 8, 2, std::string(15, '!'), {}, "type code string"));
  return w;
}

}  // namespace devtools
