/*
 * Runs the Daily News Search. XSTM635 declares the private values and runs STM635F to edit them.
 * It then opens STMAST, DLYNEWS and PRN635 with their indexes, empties PRN635, and hands a Search
 * to PROCESS. PROCESS walks STMAST in record order and seeks each stock's items in DLYNEWS by its
 * five-column code. It keeps the items inside the period whose NewsDesc holds the text, and ADDPRN
 * writes one PRN635 row for each stock with a count. The tables are always closed, and STM637
 * browses the rows only when every step succeeded.
 */
#include "tables/stm635.h"

#include "common/language.h"
#include "common/small_dialogs.h"
#include "common/table_writes.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/text/text_match.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"
#include "tables/form_parts.h"
#include "tables/process_tables.h"
#include "tables/stm637.h"
#include "texts/keyed_texts.h"

namespace tables {
namespace {

using namespace kit::literals;
using texts::GETMG;

// Passed to openTables as its number of tries.
constexpr int kTries = 9;
// Default period: from 90 days before today up to today.
constexpr int kPeriodDays = 90;

const std::vector<ProcessTable>& searchTables() {
  static const std::vector<ProcessTable> kTables = {
      {"STMAST", false, {}},
      {"DLYNEWS", false, {"DLYNEWS1"}},
      {"PRN635", true, {"PRN6351"}},
  };
  return kTables;
}

struct Search {
  xbase::Date from;
  xbase::Date to;
  double code = 0;
  std::string text;  // trimmed
};

// The count is padded to four columns. For example, 7 with a period gives "   7 news within : from
// - to".
std::string countLine(int count, const Search& s) {
  return xbase::str(count, 4, 0) + " news within : " + s.from.toText() + " - " + s.to.toText();
}

// ADDPRN: the current stock's result row takes the count of its items and `entries` at the end
// of its memo, both in one write, so that the count line always tells what the memo holds.
// Called once a stock, so its memo is written once. False (told) when a step failed.
bool ADDPRN(xbase::WorkArea& stmast, int count, const Search& s, const std::string& entries) {
  xbase::WorkArea& prn = *area("PRN635");
  const double code = number(stmast, "StCode");
  // The seek key is the code in five columns, the same form that PROCESS uses for DLYNEWS. A
  // failed seek ends the write with false.
  if (!common::walked(prn, prn.seek(xbase::str(code, 5, 0)))) {
    return false;
  }
  // A row that exists for the code has its count line replaced and the entries appended to its
  // memo. Otherwise a new row takes the names from STMAST.
  const bool added =
      prn.found() ? common::replaceFields(prn, {{"Descript2", countLine(count, s)},
                                                {"DescMemo", text(prn, "DescMemo") + entries}})
                  : common::appendRow(prn, {{"StCode", code},
                                            {"StChiName", text(stmast, "StChiName")},
                                            {"StEngName", text(stmast, "StEngName")},
                                            {"Descript2", countLine(count, s)},
                                            {"DescMemo", entries}});
  // The commit runs only after a successful write, through the short-circuit of &&.
  return added && common::commitTable(prn);
}

// Turns the blanks of the five-column code into zeros. For example, code 5 gives "00005", the
// prefix of each memo entry.
std::string zeroPadded(double code) {
  std::string digits = xbase::str(code, 5, 0);
  for (char& c : digits) {
    if (c == ' ') {
      c = '0';
    }
  }
  return digits;
}

// The search; false (told) at the first step that failed.
bool PROCESS(const Search& s) {
  xbase::WorkArea* stmast = area("STMAST");
  xbase::WorkArea* news = area("DLYNEWS");
  // MessageOff's destructor turns the message off on every return path, the early false returns
  // included.
  kit::DBMSGON("STM635......");
  struct MessageOff {
    ~MessageOff() { kit::DBMSGOFF(); }
  } messageOff;
  xbase::Status walk = stmast->goTop();
  for (; walk.ok() && !stmast->eof(); walk = stmast->skip()) {
    const double code = number(*stmast, "StCode");
    // Code 0 processes every stock; any other code processes only that stock.
    if (s.code != 0 && s.code != code) {
      continue;
    }
    int count = 0;
    std::string entries;  // the stock's memo entries, two lines an item, newest first
    // Items are sought by code and walked while StCode stays equal, so this depends on DLYNEWS1
    // keeping a stock's items together.
    xbase::Status items = news->seek(xbase::str(code, 5, 0));
    for (; items.ok() && !news->eof() && number(*news, "StCode") == code; items = news->skip()) {
      xbase::Date day = date(*news, "TxDate");
      if (day < s.from || day > s.to) {
        continue;
      }
      std::string desc = text(*news, "NewsDesc");
      if (!kit::containsText(desc, s.text)) {
        continue;
      }
      ++count;
      // Entries are collected only when a text was given, so a blank search gives rows that carry
      // just the count line. Each entry is the padded code, the text, "->", the date, ">>" and the
      // trimmed description, then a line of 34 asterisks, each line ending in CRLF.
      if (!s.text.empty()) {
        entries += zeroPadded(code) + " " + s.text + "->" + day.toText() + ">>" +
                   xbase::allTrim(desc) + "\r\n" + std::string(34, '*') + "\r\n";
      }
    }
    // A failed DLYNEWS walk or a failed write stops the whole search. A stock with no counted item
    // gets no row.
    if (!common::walked(*news, items) || (count > 0 && !ADDPRN(*stmast, count, s, entries))) {
      return false;
    }
  }
  // The last status of the STMAST walk decides the result.
  return common::walked(*stmast, walk);
}

}  // namespace

void XSTM635() {
  const xbase::Date today = xbase::Date::today();
  xbase::Value xRet{false};
  xbase::Value xTreeFm{today.addDays(-kPeriodDays)};
  xbase::Value xTreeTo{today};
  // Blank: every item of the period counts. It is as wide as the form's field.
  xbase::Value xSearchStr{std::string(30, ' ')};
  xbase::Value xStCode{0};
  kit::PrivateScope scope{{"xRet", &xRet},
                          {"xTreeFm", &xTreeFm},
                          {"xTreeTo", &xTreeTo},
                          {"xSearchStr", &xSearchStr},
                          {"xStCode", &xStCode}};
  bool show = false;
  // The form finds the private values declared above by name and sets xRet on OK, so the scope
  // must exist before it runs.
  STM635FEXE("a");
  const std::vector<ProcessTable>& tables = searchTables();
  // With xRet false the search is skipped, and closeTables still runs below.
  if (xRet.logical() && openTables(tables, kTries) && openIndexes(tables)) {
    // PRN635 is emptied only after the opens succeed, so a cancelled form or a failed open leaves
    // its rows as they were.
    if (xbase::Status z = area("PRN635")->zap(); !z.ok()) {
      kit::DBMSGERR(z.message());
    } else {
      // The trimmed text is written back before Search copies it, so PROCESS matches without the
      // field's padding.
      xSearchStr = xbase::allTrim(xSearchStr.text());
      show = PROCESS(Search{xTreeFm.date(), xTreeTo.date(), xStCode.number(), xSearchStr.text()});
    }
  }
  closeTables(tables);
  // show is true only when PROCESS returned true, so a search that stopped part way is not
  // browsed.
  if (show) {
    STM637EXE();
  }
}

// ---- STM635F ---------------------------------------------------------------------------------

Stm635f& STM635F() {
  return kit::screenObject<Stm635f>();
}

bool STM635FEXE(const std::string& state) {
  return STM635F().EXE(state);
}

bool Stm635f::STREEFM(int moment) {
  return parts::dateGiven(sTreeFm, moment, "Cannot empty !", "不能留空 !"_b5);
}

bool Stm635f::STREETO(int moment) {
  return parts::dateGiven(sTreeTo, moment, "Cannot empty !", "不能留空 !"_b5);
}

// Other moments leave the field as it is. The check accepts at every moment.
bool Stm635f::SSEARCHSTR(int moment) {
  if (moment == 2 || moment == 3) {
    // The pop-up takes more than the field holds: cut to the field, never inside a character.
    constexpr size_t kWidth = 30;
    sSearchStr = xbase::padRight(
        std::string(xbase::cutBig5(common::GETONGET(sSearchStr.text()), kWidth)), kWidth);
  }
  return true;
}

std::vector<kit::ParamForm::Param> Stm635f::params() {
  return {
      {"TreeFm", &sTreeFm, xbase::Date()},
      {"TreeTo", &sTreeTo, xbase::Date()},
      {"StCode", &sStCode, 0, /*fromCaller=*/false},
      {"SearchStr", &sSearchStr, std::string(30, ' ')},
  };
}

std::unique_ptr<kit::Window> Stm635f::build() {
  auto w = paramWindow(kit::GridRect{3, 14, 20, 66}, GETMG("Enter News Date"));
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0013", 1, 2, GETMG("Today")));
  cs.push_back(text("say0020", 1, 9, ":"));
  cs.push_back(text("say0017", 3, 2, GETMG("From News Date")));
  cs.push_back(text("say0021", 3, 17, ":"));
  cs.push_back(text("say0018", 4, 2, GETMG("To   News Date")));
  cs.push_back(text("say0022", 4, 17, ":"));
  cs.push_back(text("say0026", 6, 2, GETMG("Code")));
  cs.push_back(text("say0027", 6, 8, ":"));
  cs.push_back(text("say0029", 6, 17, GETMG("(Blank=All)")));
  cs.push_back(text("say0019", 8, 2, GETMG("(Stocks have news within the above date)")));
  cs.push_back(text("say0023", 10, 2, GETMG("Search String")));
  cs.push_back(text("say0025", 10, 16, ":"));
  cs.push_back(okButton(GETMG("Ok"), 11, 2, 13, 11));
  cs.push_back(cancelButton(GETMG("Cancel"), 11, 15, 13, 24));
  cs.push_back(edit(
      "TreeFm", &sTreeFm, 3, 19, "99/99/9999", [this](int m) { return STREEFM(m); },
      "Tree period from"));
  cs.push_back(edit(
      "TreeTo", &sTreeTo, 4, 19, "99/99/9999", [this](int m) { return STREETO(m); },
      "Tree period to"));
  cs.push_back(edit("StCode", &sStCode, 6, 10, "99999", {}, "Code"));
  cs.push_back(edit(
      "SearchStr", &sSearchStr, 10, 18, std::string(30, 'X'),
      [this](int m) { return SSEARCHSTR(m); }, "search str"));
  cs.push_back(parts::todayDisplay("exp0014", 1, 11));
  return w;
}

}  // namespace tables
