/*
 * Runs Check Missing Daily Data. XSTM502 opens RESTDAY and FTPSRV, proposes a range ending on the
 * last trade day, and shows the STM502F form again after every confirmed check. Each confirmed
 * form becomes a Check, which builds the trading-day calendar from tradingDays and RESTDAY. It
 * then compares that calendar either with the files of a folder (folderListing and missingNames)
 * or with DLYSUMY and DLYDETL rows, and shows the gaps through SAYERRORS. Values pass between the
 * run and the form only through the named values of the private scope, and the loop depends on
 * xRet becoming true when the form is confirmed.
 */
#include "checks/stm502.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/app_state.h"
#include "common/date_helpers.h"
#include "common/language.h"
#include "common/small_dialogs.h"
#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace checks {
namespace {

using namespace kit::literals;
using texts::GETMG;

// Day-of-week numbers as dayOfWeek returns them: Sunday is 1 and Saturday is 7.
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

// A value that is not a date, such as an unset form field, becomes the empty date, and tradingDays
// turns an empty date into no days at all.
xbase::Date dateOf(const xbase::Value& v) {
  return v.isDate() ? v.date() : xbase::Date();
}

// One check of the run, over the calendar and the hand-over values.
class Check {
 public:
  // `kind` selects the check: RAW, PRE, PO1 or PO2. Any other text runs no check, but still shows
  // and clears the busy message.
  Check(const std::string& kind, xbase::Date from, xbase::Date to, double stock)
      : kind_(kind), from_(from), to_(to), stock_(stock) {}

  // The busy message is on only while the chosen check runs. In develop mode every empty folder is
  // reported first, whatever the kind.
  void run() {
    if (common::app().pIsDevelop) {
      tellEmptyFolders();
    }
    kit::DBMSGON(common::engChi("Checking...", "檢查中..."_b5));
    if (kind_ == "RAW") {
      raw();
    } else if (kind_ == "PRE") {
      pre();
    } else if (kind_ == "PO1" || kind_ == "PO2") {
      post();
    }
    kit::DBMSGOFF();
  }

 private:
  // RESTDAY is looked up on each call. A day counts as a rest day only when a seek on its
  // descending date text finds a row, so without RESTDAY open every weekday is a trading day.
  std::vector<xbase::Date> calendar() {
    xbase::WorkArea* restday = xbase::Workspace::active().find("RESTDAY");
    return tradingDays(from_, to_, [restday](xbase::Date d) {
      return restday != nullptr && restday->seek(xbase::descendText(d.dtos())).ok() &&
             restday->found();
    });
  }
  // Builds the expected names letter + yymmdd + extension, such as D<yymmdd>.DAT. These are
  // capitals like the names folderListing returns, so the two lists compare directly.
  std::vector<std::string> expected(char letter, const char* extension) {
    std::vector<std::string> names;
    for (xbase::Date d : calendar()) {
      names.push_back(letter + yymmdd(d) + extension);
    }
    return names;
  }

  // The data files. A folder without detail files is told, and the summary files are checked
  // all the same.
  void pre() {
    const std::string& folder = common::app().pDlyDatDir;
    // Both listings are taken before anything is reported, so that both empty masks can be told.
    // The check stops early only when both are empty.
    std::vector<std::string> details = folderListing(folder, 'D', ".DAT");
    std::vector<std::string> summaries = folderListing(folder, 'S', ".DAT");
    auto notFound = [&folder](const char* mask) {
      kit::DBMSGW(folder + mask + common::engChi(" not found !", " 找不到 !"_b5));
    };
    if (details.empty()) {
      notFound("D*.DAT");
    }
    if (summaries.empty()) {
      notFound("S*.DAT");
      if (details.empty()) {
        return;
      }
    }
    // An empty listing is not compared, because every expected name would then be reported
    // missing.
    if (!details.empty()) {
      common::SAYERRORS(missingNames(expected('D', ".DAT"), details));
    }
    if (!summaries.empty()) {
      common::SAYERRORS(missingNames(expected('S', ".DAT"), summaries));
    }
  }

  // Without growth-board texts, nothing is compared and nothing is said here.
  void raw() {
    const std::string& folder = common::app().pHkexTxtDir;
    std::vector<std::string> growth = folderListing(folder, 'G', ".TXT");
    if (growth.empty()) {
      return;
    }
    std::vector<std::string> main = folderListing(folder, 'M', ".TXT");
    // When the main-board texts are missing entirely, an error is shown and the growth texts are
    // not compared either.
    if (main.empty()) {
      kit::DBMSGERR(
          common::engChi("Summary Raw directory not found !", "找不到收市原數據目錄 !"_b5));
      return;
    }
    common::SAYERRORS(missingNames(expected('G', ".TXT"), growth));
    // The main-board gaps are kept because the download script is built from exactly these names.
    const std::vector<std::string> missingMain = missingNames(expected('M', ".TXT"), main);
    common::SAYERRORS(missingMain);
    if (common::app().pIsDevelop) {
      std::string script;
      if (!GENRAWHTMBAT(missingMain, folder, rawPageFolderSetting(), script)) {
        kit::DBMSGERR(common::engChi("Cannot write ", "不能寫入 "_b5) + script);
      }
    }
  }

  // Develop mode: each folder and mask that holds no file is told before the check.
  static void tellEmptyFolders() {
    const std::string& data = common::app().pDlyDatDir;
    const std::string& texts = common::app().pHkexTxtDir;
    // The entries hold references to the program's folder strings, which are valid for this call
    // only.
    const struct {
      const std::string& folder;
      char letter;
      const char* extension;
      const char* mask;
    } masks[] = {{data, 'D', ".DAT", "D*.DAT"},
                 {data, 'S', ".DAT", "S*.DAT"},
                 {texts, 'G', ".TXT", "G*.TXT"},
                 {texts, 'M', ".TXT", "M*.TXT"}};
    for (const auto& m : masks) {
      if (folderListing(m.folder, m.letter, m.extension).empty()) {
        kit::DBMSGERR("Error:" + m.folder + m.mask + " is empty !");
      }
    }
  }

  // STPARAM's raw page folder, trimmed; empty when it is not set or cannot be read.
  static std::string rawPageFolderSetting() {
    xbase::Workspace& ws = xbase::Workspace::active();
    // The area that is current right after the open is read as STPARAM and then closed by its own
    // alias, so reading the setting leaves no table open.
    if (!common::SNETUSE(common::tablePath("STPARAM"), false, 2)) {
      return {};
    }
    xbase::WorkArea* stparam = ws.current();
    std::string folder;
    // Only the first row is read. An empty table or an unreadable field gives the empty folder,
    // which GENRAWHTMBAT replaces with the script's folder.
    if (stparam != nullptr && stparam->goTop().ok() && !stparam->eof()) {
      auto v = stparam->field("RawHtmPath");
      folder = v.ok() && v->isText() ? xbase::allTrim(v->text()) : std::string();
    }
    if (stparam != nullptr) {
      ws.close(stparam->alias());
    }
    return folder;
  }

  void post() {
    xbase::Workspace& ws = xbase::Workspace::active();
    std::vector<std::string> missDetail;
    std::vector<std::string> missSummary;
    // Both tables must open. Otherwise no day is compared and nothing is listed, but both closes
    // below still run.
    if (common::SNETUSE(common::tablePath("DLYSUMY"), false, 9) &&
        common::SNETUSE(common::tablePath("DLYDETL"), false, 9)) {
      xbase::WorkArea* dlysumy = ws.find("DLYSUMY");
      xbase::WorkArea* dlydetl = ws.find("DLYDETL");
      // The DLYSUMY1 and DLYDETL1 orders are needed because the seek key is the encoded stock code
      // followed by the descending date text.
      if (dlysumy->addIndex("DLYSUMY1").ok() && dlydetl->addIndex("DLYDETL1").ok()) {
        const std::string code = common::STENCODE(stock_);
        for (xbase::Date d : calendar()) {
          const std::string key = code + xbase::descendText(d.dtos());
          // Detail rows are checked only for PO2, so PO1 lists summary gaps alone.
          if (kind_ == "PO2" && !(dlydetl->seek(key).ok() && dlydetl->found())) {
            missDetail.push_back(common::engChi("Detail ", "買賣數據 "_b5) + d.toText());
          }
          if (!(dlysumy->seek(key).ok() && dlysumy->found())) {
            missSummary.push_back(common::engChi("Summary ", "收市數據 "_b5) + d.toText());
          }
        }
      }
    }
    ws.close("DLYSUMY");
    ws.close("DLYDETL");
    // Detail gaps are shown before summary gaps, each in a list of its own.
    common::SAYERRORS(missDetail);
    common::SAYERRORS(missSummary);
  }

  std::string kind_;
  xbase::Date from_;
  xbase::Date to_;
  double stock_;
};

}  // namespace

// The eight-byte buffer holds six digits and the terminator, and year % 100 keeps two digits. For
// example, a year ending in 07, month 3 and day 5 gives "070305".
std::string yymmdd(xbase::Date date) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d%02d%02d", date.year() % 100, date.month(), date.day());
  return text;
}

namespace {

// `text` in single quotes for the shell, a quote inside written as '\''.
std::string shellQuoted(const std::string& text) {
  // For example, it's becomes 'it'\''s', so no character of a path or address can end the argument
  // early.
  std::string out = "'";
  for (char c : text) {
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return out + "'";
}

// Backslashes become slashes and one trailing slash is ensured, so file names can be appended
// directly. An empty folder stays empty.
std::string closed(std::string folder) {
  for (char& c : folder) {
    if (c == '\\') {
      c = '/';
    }
  }
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  return folder;
}

}  // namespace

std::string rawPageScriptFolder(const std::string& hkexTxtDir) {
  // Four characters or fewer give the empty folder, which makes GENRAWHTMBAT return false. For
  // example, "/data/TXT/" (10 characters) gives "/data/".
  return hkexTxtDir.size() > 4 ? hkexTxtDir.substr(0, hkexTxtDir.size() - 4) : std::string();
}

bool GENRAWHTMBAT(const std::vector<std::string>& missingMain, const std::string& hkexTxtDir,
                  const std::string& rawFolder, std::string& script) {
  const std::string folder = rawPageScriptFolder(hkexTxtDir);
  // `script` is set before any failure can happen, so the caller can name the file in its error
  // message.
  script = folder + "tempDownloadHtm.sh";
  if (folder.empty()) {
    return false;
  }
  // The pages go to the STPARAM folder when one is set, otherwise to the script's own folder,
  // always with a trailing slash.
  const std::string pages = closed(rawFolder.empty() ? folder : rawFolder);
  std::string text =
      "#!/bin/sh\n"
      "# This is auto gen by TolvoStock develop mode \"Check Missing Daily Data\"\n"
      " \n";
  for (const std::string& name : missingMain) {
    // Characters 1 to 6 of a name such as M<yymmdd>.TXT are the day's yymmdd.
    const std::string day = name.substr(1, 6);
    text += "curl -o " + shellQuoted(pages + "m" + day + "c.htm") + " " +
            shellQuoted(kMainPageHost + "/chi/stat/smstat/dayquot/d" + day + "c.htm") + "\n";
    text += "curl -o " + shellQuoted(pages + "g" + day + ".htm") + " " +
            shellQuoted(kGemPageHost + "/statistics/daily/tc_G" + day + ".htm") + "\n";
    text += " \n";
  }
  // The text goes to a side file first and replaces the script only after a successful flush and
  // rename. A failed write therefore leaves any earlier script as it was.
  const std::string temp = script + ".~part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      out.close();
      std::remove(temp.c_str());
      return false;
    }
  }
  std::error_code ec;
  // The error-code form is used, so failing to add the execute bits does not stop the script from
  // being put in place.
  std::filesystem::permissions(temp,
                               std::filesystem::perms::owner_exec |
                                   std::filesystem::perms::group_exec |
                                   std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add, ec);
  // A failed rename removes the side file, so no partly placed file is left behind.
  if (std::rename(temp.c_str(), script.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// Sunday steps back two days and Saturday one, both landing on Friday. On a weekday the time is
// compared as text, so "17:30:00" < "18:00:00" gives the day before. An empty dlTime is never
// greater than the time, so the day itself is returned. RESTDAY is not consulted here.
xbase::Date lastTradeDay(const common::ClockReading& now, std::string_view dlTime) {
  const int weekday = now.date.dayOfWeek();
  if (weekday == kSunday) {
    return now.date.addDays(-2);
  }
  if (weekday == kSaturday) {
    return now.date.addDays(-1);
  }
  return now.time < dlTime ? now.date.addDays(-1) : now.date;
}

std::vector<xbase::Date> tradingDays(xbase::Date from, xbase::Date to,
                                     const std::function<bool(xbase::Date)>& restDay) {
  std::vector<xbase::Date> days;
  // Empty bounds give no days. When `from` is after `to`, the loop never runs.
  if (from.isEmpty() || to.isEmpty()) {
    return days;
  }
  for (xbase::Date d = from; d <= to; d = d.addDays(1)) {
    const int weekday = d.dayOfWeek();
    // restDay is called only for weekdays, so weekend days cost no seek.
    if (weekday != kSunday && weekday != kSaturday && !restDay(d)) {
      days.push_back(d);
    }
  }
  return days;
}

std::vector<std::string> folderListing(const std::string& folder, char letter,
                                       std::string_view extension) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error-code iterator gives an empty listing for a missing or unreadable folder instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    // Names are upper-cased, so that lower-case files match the capital expected names.
    std::string name = xbase::toUpperAscii(entry.path().filename().string());
    // The length test requires at least one character besides the extension, and the first
    // character must be the letter.
    if (name.size() > extension.size() && name[0] == letter && name.ends_with(extension)) {
      names.push_back(std::move(name));
    }
  }
  // The listing is sorted because missingNames binary-searches it.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> missingNames(const std::vector<std::string>& expected,
                                      const std::vector<std::string>& listing) {
  std::vector<std::string> missing;
  for (const std::string& name : expected) {
    // binary_search needs `listing` sorted, as folderListing returns it, and costs a logarithmic
    // number of comparisons per expected name.
    if (!std::binary_search(listing.begin(), listing.end(), name)) {
      missing.push_back(name);
    }
  }
  return missing;
}

void XSTM502(const std::string& type) {
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::Value xType(type);
  // The form starts on the PO1 check over the last 90 days. xRet stays false unless the form is
  // confirmed.
  xbase::Value xFmDate(common::now().date.addDays(-90));
  xbase::Value xToDate(xbase::Date{});
  xbase::Value xTypeCode(std::string("PO1"));
  xbase::Value xStCode(2800.0);
  xbase::Value xHkexDir(common::app().pHkexTxtDir);
  xbase::Value xRet(false);
  kit::PrivateScope scope{{"xType", &xType},     {"xFmDate", &xFmDate},
                          {"xToDate", &xToDate}, {"xTypeCode", &xTypeCode},
                          {"xStCode", &xStCode}, {"xHkexDir", &xHkexDir},
                          {"xRet", &xRet}};
  // RESTDAY is needed for the calendar and FTPSRV for the publication time. When the second fails
  // to open, the first is closed before leaving.
  if (!common::SNETUSE(common::tablePath("RESTDAY"), false, 9)) {
    return;
  }
  if (!common::SNETUSE(common::tablePath("FTPSRV"), false, 2)) {
    ws.close("RESTDAY");
    return;
  }
  xbase::WorkArea* restday = ws.find("RESTDAY");
  (void)restday->addIndex("RESTDAY1");
  auto dlTime = ws.find("FTPSRV")->field("DlTime");
  // A missing or non-text DlTime gives the empty time, so today counts as traded on any weekday.
  xToDate = lastTradeDay(common::now(), dlTime.ok() && dlTime->isText() ? dlTime->text() : "");
  STM502F().EXE("a");
  while (xRet.logical()) {
    // The edited folder is trimmed into the program setting before the check, so Check reads it.
    // It is written back into xHkexDir so that the next form shows it.
    common::app().pHkexTxtDir = xbase::allTrim(xHkexDir.isText() ? xHkexDir.text() : "");
    Check(xTypeCode.isText() ? xTypeCode.text() : "", dateOf(xFmDate), dateOf(xToDate),
          xStCode.isNumber() ? xStCode.number() : 0)
        .run();
    // xRet is reset, so the loop ends unless the next form is confirmed again.
    xRet = false;
    xHkexDir = common::app().pHkexTxtDir;
    STM502F().EXE("a");
  }
  ws.close("RESTDAY");
  ws.close("FTPSRV");
}

Stm502f& STM502F() {
  return kit::screenObject<Stm502f>();
}

// Each param names a form field, its variable and its start value. HkexDir starts as 40 blanks to
// fill its 40-character edit picture.
std::vector<kit::ParamForm::Param> Stm502f::params() {
  return {{"TypeCode", &sTypeCode, std::string("PO1")},
          {"FmDate", &sFmDate, xbase::Date()},
          {"ToDate", &sToDate, xbase::Date()},
          {"StCode", &sStCode, 0.0},
          {"HkexDir", &sHkexDir, std::string(40, ' ')}};
}

std::unique_ptr<kit::Window> Stm502f::build() {
  auto w = paramWindow(kit::GridRect{2, 8, 23, 72}, GETMG("Check Missing Daily Data"));
  // Develop mode is read from the run's xType value whenever a develop-only control asks. Without
  // that value those controls are hidden.
  auto develop = [] {
    xbase::Value* type = kit::PrivateScope::find("xType");
    return type != nullptr && type->isText() && type->text() == "DEVELOP";
  };
  auto state = stateBlock();
  // All four radios write sTypeCode and are active only while the form state is "a" or "m".
  // onValue is the kind stored when the radio is chosen.
  auto radio = [&](const char* id, int row, const char* key, const char* value) {
    kit::Control c;
    c.kind = kit::ControlKind::kRadio;
    c.id = id;
    c.row = row;
    c.col = 6;
    c.text = GETMG(key);
    c.variable = "sTypeCode";
    c.get = [this] { return sTypeCode; };
    c.set = [this](const xbase::Value& v) { sTypeCode = v; };
    c.onValue = xbase::Value(value);
    c.active = [state] { return kit::controls::stateIn(state, "am"); };
    c.colours = {"N/G", "G+/G", "W+/BG", "W+/G"};
    return c;
  };
  auto developOnly = [&develop](kit::Control c) {
    c.shown = develop;
    return c;
  };
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0026", 1, 3, "1"));
  cs.push_back(text("say0027", 3, 3, "2"));
  cs.push_back(developOnly(text("say0028", 4, 3, "3")));
  cs.push_back(text("say0029", 6, 3, "1"));
  cs.push_back(text("say0030", 7, 3, "2"));
  cs.push_back(developOnly(text("say0031", 8, 3, "3")));
  cs.push_back(text("say0032", 1, 24, GETMG("Check Code")));
  cs.push_back(text("say0033", 1, 36, ":"));
  cs.push_back(text("say0016", 10, 3, GETMG("Today")));
  cs.push_back(text("say0025", 10, 14, ":"));
  cs.push_back(text("say0007", 12, 3, GETMG("Date From")));
  cs.push_back(text("say0023", 12, 14, ":"));
  cs.push_back(text("say0008", 13, 3, GETMG("Date To")));
  cs.push_back(text("say0024", 13, 14, ":"));
  cs.push_back(edit("StCode", &sStCode, 1, 38, "99999", {}, "Code"));
  cs.push_back(edit("FmDate", &sFmDate, 12, 16, "99/99/9999", {}, "date"));
  cs.push_back(edit("ToDate", &sToDate, 13, 16, "99/99/9999", {}, "date"));
  cs.push_back(radio("rdb0015", 1, "Post Data 1", "PO1"));
  cs.push_back(radio("rdb0037", 2, "Post Data 2", "PO2"));
  cs.push_back(radio("rdb0014", 3, "Pre Data", "PRE"));
  cs.push_back(developOnly(radio("rdb0013", 4, "Raw Data", "RAW")));
  cs.push_back(
      developOnly(edit("HkexDir", &sHkexDir, 8, 6, std::string(40, 'X'), {}, "hkex txt dir")));
  // These read-only fields are computed by their lambdas rather than stored: the program and data
  // folders, today's date and its weekday in brackets.
  cs.push_back(kit::controls::expression("exp0020", 6, 6, std::string(44, 'X'),
                                         [] { return xbase::Value(common::app().pExePath); }));
  cs.push_back(kit::controls::expression("exp0012", 7, 6, std::string(44, 'X'),
                                         [] { return xbase::Value(common::app().pDlyDatDir); }));
  cs.push_back(kit::controls::expression("exp0017", 10, 16, "99/99/9999",
                                         [] { return xbase::Value(common::now().date); }));
  cs.push_back(kit::controls::expression("exp0022", 10, 27, "XXX", [] {
    return xbase::Value("(" + common::DOWSTR(common::now().date) + ")");
  }));
  cs.push_back(okButton(GETMG("Ok"), 15, 10, 19, 22));
  cs.push_back(cancelButton(GETMG("Cancel"), 15, 30, 19, 42));
  return w;
}

}  // namespace checks
