/*
 * Runs the HTM link generator. XSTM520 opens STM520 and STMAST, binds the values of STM520's
 * current record to the STM520F form by name, and after the form writes one line per STMAST stock
 * whose type code appears in the typed type string. linkLine builds each line from the eight user
 * strings, trimmed, with the five-digit code before string i when its Select box is ticked and at
 * the end when Select9 is. The inputs are written back and committed when Save Input Data is
 * ticked, and every table opened is closed at the end.
 */
#include "devtools/stm520.h"

#include <cstdio>
#include <fstream>

#include "common/small_dialogs.h"
#include "common/table_access.h"
#include "common/table_writes.h"
#include "devtools/output_file.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/workspace.h"

namespace devtools {
namespace {

// Names for an index from 0: strName(0) is Str01 and selectName(0) is Select1.
std::string strName(int i) {
  return "Str0" + std::to_string(i + 1);
}
std::string selectName(int i) {
  return "Select" + std::to_string(i + 1);
}

std::string textOf(const xbase::Value& v) {
  return v.isText() ? v.text() : std::string();
}

std::array<std::string, 8> stringsOf(const std::array<xbase::Value, 8>& values) {
  std::array<std::string, 8> out;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = textOf(values[i]);
  }
  return out;
}
std::array<bool, 9> placesOf(const std::array<xbase::Value, 9>& values) {
  std::array<bool, 9> out{};
  for (size_t i = 0; i < out.size(); ++i) {
    // A value that is not logical counts as unticked.
    out[i] = values[i].isLogical() && values[i].logical();
  }
  return out;
}

}  // namespace

std::string linkLine(const std::array<std::string, 8>& strings, const std::array<bool, 9>& places,
                     const std::string& code) {
  std::string line;
  // Example: strings "A " and " B", the rest blank, only places[1] ticked, code 00005: "A", then
  // the code, then "B", giving "A00005B".
  for (size_t i = 0; i < strings.size(); ++i) {
    if (places[i]) {
      line += code;
    }
    line += xbase::allTrim(strings[i]);
  }
  // The ninth place has no string after it, so its code ends the line.
  if (places[8]) {
    line += code;
  }
  return line;
}

void XSTM520() {
  xbase::Workspace& ws = xbase::Workspace::active();
  std::vector<std::string> opened;
  // opened lists what to close at the end, and openWithFirstIndex is handed it as well, so a
  // failed second open still closes STM520.
  if (common::SNETUSE(common::tablePath("STM520"), true, 2)) {
    opened.push_back("STM520");
    if (common::openWithFirstIndex({{"STMAST", true}}, 2, &opened)) {
      xbase::WorkArea& inputs = *ws.find("STM520");
      xbase::Value xRet(false);
      xbase::Value xNeedSave(true);
      // The type string starts as SEC-GEM each time; it is neither read from nor saved to the
      // table.
      xbase::Value xTypeCode(std::string("SEC-GEM"));
      xbase::Value xOutFile = inputs.field("OutFile").value();
      std::array<xbase::Value, 8> xStr;
      std::array<xbase::Value, 9> xSelect;
      for (int i = 0; i < 8; ++i) {
        xStr[static_cast<size_t>(i)] = inputs.field(strName(i)).value();
      }
      for (int i = 0; i < 9; ++i) {
        xSelect[static_cast<size_t>(i)] = inputs.field(selectName(i)).value();
      }
      {
        kit::PrivateScope scope{
            {"xRet", &xRet},           {"xNeedSave", &xNeedSave}, {"xTypeCode", &xTypeCode},
            {"xOutFile", &xOutFile},   {"xStr01", &xStr[0]},      {"xStr02", &xStr[1]},
            {"xStr03", &xStr[2]},      {"xStr04", &xStr[3]},      {"xStr05", &xStr[4]},
            {"xStr06", &xStr[5]},      {"xStr07", &xStr[6]},      {"xStr08", &xStr[7]},
            {"xSelect1", &xSelect[0]}, {"xSelect2", &xSelect[1]}, {"xSelect3", &xSelect[2]},
            {"xSelect4", &xSelect[3]}, {"xSelect5", &xSelect[4]}, {"xSelect6", &xSelect[5]},
            {"xSelect7", &xSelect[6]}, {"xSelect8", &xSelect[7]}, {"xSelect9", &xSelect[8]}};
        // The bound names exist only while the scope lives, so the form must run inside it.
        STM520F().EXE("a");
      }
      // refusedOutput is asked only when xRet is true; a refusal replaces the writing.
      const std::string refused =
          xRet.logical() ? refusedOutput(xbase::rTrim(textOf(xOutFile))) : "";
      if (!refused.empty()) {
        kit::DBMSGERR(refused);
      } else if (xRet.logical()) {
        // trunc empties an existing file, which is why refusedOutput first keeps the output off
        // the table folder and open files.
        std::ofstream out(xbase::rTrim(textOf(xOutFile)), std::ios::binary | std::ios::trunc);
        if (!out) {
          kit::DBMSGERR("Cannot create " + textOf(xOutFile));
        } else {
          xbase::WorkArea& stmast = *ws.find("STMAST");
          const std::string types = xbase::rTrim(textOf(xTypeCode));
          kit::DBMSGON("STM520......");
          // A failed goTop or skip ends the walk without a message, and the file keeps the lines
          // written so far.
          for (xbase::Status s = stmast.goTop(); s.ok() && !stmast.eof(); s = stmast.skip(1)) {
            auto type = stmast.field("TypeCode");
            // A substring test: with types SEC-GEM, a stock typed SEC or GEM, or any other text
            // found in the string, matches; a type field that cannot be read is skipped.
            if (!type.ok() || types.find(textOf(*type)) == std::string::npos) {
              continue;
            }
            char code[8];
            // The code is zero-padded to five digits, 5 becoming 00005; the buffer takes seven
            // characters and the ending null, so a longer number is cut.
            std::snprintf(code, sizeof code, "%05ld",
                          static_cast<long>(stmast.field("StCode").value().number()));
            kit::DBMSGUPD(code);
            out << linkLine(stringsOf(xStr), placesOf(xSelect), code) << "\r\n";
          }
          kit::DBMSGOFF();
          out.close();
          kit::DBMSGW("Result is " + xbase::allTrim(textOf(xOutFile)));
        }
      }
      // Saving does not depend on xRet: it runs after a cancel or a refused output as well, as
      // long as the box stays ticked.
      if (xNeedSave.isLogical() && xNeedSave.logical()) {
        // The first refused write is told and ends the saving.
        bool saved = common::written(inputs, inputs.replace("OutFile", xOutFile));
        for (int i = 0; saved && i < 8; ++i) {
          saved = common::written(inputs, inputs.replace(strName(i), xStr[static_cast<size_t>(i)]));
        }
        for (int i = 0; saved && i < 9; ++i) {
          saved = common::written(inputs,
                                  inputs.replace(selectName(i), xSelect[static_cast<size_t>(i)]));
        }
        // The commit runs only when all 18 replaces succeeded.
        if (saved) {
          common::written(inputs, ws.commitAll());
        }
      }
    }
  }
  // Runs in every outcome, including a failed open of STMAST.
  for (const std::string& table : opened) {
    ws.close(table);
  }
}

Stm520f& STM520F() {
  return kit::screenObject<Stm520f>();
}

Stm520f::Stm520f() : ParamForm("STM520F") {
  // The 90-space blanks match the C90 width of the Str fields.
  sStr.fill(xbase::Value(std::string(90, ' ')));
  sSelect.fill(xbase::Value(false));
}

void Stm520f::PREVIEW520() {
  // The preview shows the line with the code 00005 in place of a real stock.
  common::GRAPROMPT2(linkLine(stringsOf(sStr), placesOf(sSelect), "00005"));
}

std::vector<kit::ParamForm::Param> Stm520f::params() {
  std::vector<Param> list = {{"OutFile", &sOutFile, std::string(50, ' ')},
                             {"TypeCode", &sTypeCode, std::string(15, ' ')},
                             {"NeedSave", &sNeedSave, true}};
  for (int i = 0; i < 8; ++i) {
    list.push_back({strName(i), &sStr[static_cast<size_t>(i)], std::string(90, ' ')});
  }
  for (int i = 0; i < 9; ++i) {
    list.push_back({selectName(i), &sSelect[static_cast<size_t>(i)], false});
  }
  return list;
}

std::unique_ptr<kit::Window> Stm520f::build() {
  auto w = paramWindow(kit::GridRect{0, 0, 23, 79}, "Generate HTM link");
  auto state = stateBlock();
  // Each box writes true or false into its variable and shares the form's state block.
  auto box = [&](const std::string& id, int row, int col, xbase::Value* var) {
    return kit::controls::check(id, row, col, "", var, xbase::Value(true), xbase::Value(false),
                                state);
  };
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0045", 0, 2, "Usage :"));
  cs.push_back(text("say0046", 0, 10, "Generate HTM link with user define string and stock code"));
  cs.push_back(text("say0047", 1, 10,
                    "The output can be editing for other usage such as download web link"));
  cs.push_back(text("say0048", 3, 2, "Output file with full path :"));
  cs.push_back(text("say0024", 5, 2, "Stock Type :"));
  cs.push_back(text("say0050", 5, 57, "Save Input Data"));
  cs.push_back(text("say0052", 6, 6, "Format :"));
  cs.push_back(text("say0053", 6, 15, "(SEC-GEM-FUN)"));
  cs.push_back(text("say0043", 8, 1, "User define string"));
  cs.push_back(text("say0044", 8, 52, "Stock code position-->"));
  cs.push_back(okButton("Ok", 17, 3, 21, 12));
  cs.push_back(cancelButton("Cancel", 17, 17, 21, 26));
  kit::Control preview =
      kit::controls::button("but0022", 18, 48, 20, 60, "Preview", state, "iam", "");
  preview.run = [this] { PREVIEW520(); };
  cs.push_back(preview);
  // @S46 shows 46 characters of the 50-character field, scrolling the rest.
  cs.push_back(
      edit("OutFile", &sOutFile, 3, 31, "@S46 " + std::string(50, 'X'), {}, "output file"));
  // The '!' picture turns what is typed into capitals.
  cs.push_back(edit("TypeCode", &sTypeCode, 5, 15, std::string(15, '!'), {}, "type code string"));
  for (int i = 0; i < 8; ++i) {
    cs.push_back(
        edit(strName(i), &sStr[static_cast<size_t>(i)], 9 + i, 1, "@S73 " + std::string(90, 'X')));
  }
  for (int i = 0; i < 9; ++i) {
    cs.push_back(
        box("ckb00" + std::to_string(34 + i), 8 + i, 75, &sSelect[static_cast<size_t>(i)]));
  }
  // The NeedSave box sits just left of its "Save Input Data" label.
  cs.push_back(box("ckb0049", 5, 53, &sNeedSave));
  return w;
}

}  // namespace devtools
