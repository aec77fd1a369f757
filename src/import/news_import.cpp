/*
 * Imports news items into DLYNEWS. NewsRun::run opens RESTDAY, borrows STMAST and DLYNEWS, and
 * shows STM106F, which sets the private variables xRet, xInFile, xCheckOnly and xIsReplace.
 * passAll reads and checks every line, collecting accepted items in m_news and refusals in
 * m_errors. doImport writes only when passAll found no error and check only is off. BorrowedTable
 * records each table's order and row before switching to the run's order, and restores them
 * afterwards; a table the run opened itself is closed instead.
 */
#include "import/news_import.h"

#include "common/language.h"
#include "common/low_level_files.h"
#include "common/table_access.h"
#include "common/text_file_lines.h"
#include "import/import_forms.h"
#include "import/import_tables.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace import {

using namespace kit::literals;
using xbase::Value;

namespace {

// The most bytes one FREADLN call reads.
constexpr int kNewsPiece = 300;

// A table of the stock master that the run uses: its order for the run, its row and order
// before, and whether the run opened it.
struct BorrowedTable {
  std::string name;
  std::string order;
  // True only when this run opened the table; it decides whether push may add the index, whether
  // pop restores anything, and whether close closes the table.
  bool opened = false;
  int orderBefore = 0;
  uint32_t recnoBefore = 0;
  bool eofBefore = false;

  xbase::WorkArea* area() const { return table(name); }
  // Opens the table shared with two tries, and only when it is not open already.
  bool open() {
    if (area() == nullptr) {
      if (!common::SNETUSE(name, /*exclusive=*/false, 2)) {
        return false;
      }
      opened = true;
    }
    return true;
  }
  // PUSHRECPOINTER and the run's order.
  bool push() {
    xbase::WorkArea* a = area();
    // Saved before the order changes so that pop can return the browse to where it was.
    orderBefore = a->order();
    recnoBefore = a->recno();
    eofBefore = a->eof();
    xbase::Status s = a->setOrder(order);
    // The index is added only to a table this run opened; a borrowed table must already have the
    // order.
    if (!s.ok() && opened) {
      s = a->addIndex(order);
    }
    if (!s.ok()) {
      kit::DBMSGERR(name + ": " + s.message());
    }
    return s.ok();
  }
  // POPRECPOINTER, then the order before.
  void pop() {
    xbase::WorkArea* a = area();
    // A table the run opened is about to be closed, so its position is not restored.
    if (a == nullptr || opened) {
      return;
    }
    if (eofBefore) {
      // Only the browse's position comes back; a read error shows at the browse's next read.
      (void)a->goBottom();
      (void)a->skip(1);
    } else {
      (void)a->goTo(recnoBefore);
    }
    (void)a->setOrder(orderBefore);
  }
  void close() {
    if (opened) {
      xbase::Workspace::active().close(name);
    }
  }
};

class NewsRun {
 public:
  void run();

 private:
  bool passAll();
  void doImport();
  bool checkSelf(int code, xbase::Date day) const;

  Value xRet{false};
  Value xInFile{std::string()};
  // The run is check only until the form says otherwise.
  Value xCheckOnly{true};
  Value xIsReplace{false};
  std::vector<NewsLine> m_news;
  std::vector<std::string> m_errors;
};

void NewsRun::run() {
  kit::PrivateScope privates{{"xRet", &xRet},
                             {"xInFile", &xInFile},
                             {"xCheckOnly", &xCheckOnly},
                             {"xIsReplace", &xIsReplace}};
  // RESTDAY with order RESTDAY1 is what isTradeDay seeks in.
  const std::vector<ImportTable> restday = {{"RESTDAY", {"RESTDAY1"}}};
  BorrowedTable stmast{"STMAST", "STMAST1"};
  BorrowedTable dlynews{"DLYNEWS", "DLYNEWS1"};
  if (openTables(restday, /*exclusive=*/false, 2) && setOrders(restday) && stmast.open() &&
      dlynews.open()) {
    STM106F().EXE("a");
    if (xRet.logical()) {
      // The name is trimmed before passAll opens it.
      xInFile = xbase::allTrim(xInFile.text());
      if (stmast.push() && dlynews.push()) {
        if (passAll()) {
          if (xCheckOnly.logical()) {
            kit::DBMSGW(common::engChi("You select check only and it is completed !",
                                       "你選擇只需檢查而檢查已完成 ! "_b5));
          } else {
            doImport();
          }
        }
      }
      // Runs whenever the form was confirmed, even when a push failed.
      stmast.pop();
      dlynews.pop();
    }
  }
  dlynews.close();
  stmast.close();
  closeTables(restday);
}

bool NewsRun::checkSelf(int code, xbase::Date day) const {
  // Only accepted lines are in m_news, so a line that repeats a refused line is not reported as a
  // duplicate.
  for (const NewsLine& n : m_news) {
    if (n.code == code && n.day == day) {
      return false;
    }
  }
  return true;
}

bool NewsRun::passAll() {
  const std::string& name = xInFile.text();
  const int handle = openTextFile(name);
  if (handle < 0) {
    return false;
  }
  kit::DBMSGON(common::engChi("Checking......", "檢查中......"_b5));
  xbase::WorkArea& stmast = *table("STMAST");
  xbase::WorkArea& dlynews = *table("DLYNEWS");
  xbase::WorkArea& restday = *table("RESTDAY");
  int number = 0;
  while (common::FILEPOS(handle) < common::FILESIZE(handle)) {
    std::string line = xbase::allTrim(common::FREADLN(handle, 1, kNewsPiece));
    // Blank lines are counted too, so the numbers in errors match the file's lines.
    ++number;
    // Only a line end that is there is removed: a last line without one keeps its text.
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) {
      line.resize(line.size() - 2);
    }
    if (xbase::allTrim(line).empty()) {
      continue;
    }
    const NewsLine n = parseNewsLine(line);
    std::string error;
    if (n.code == 0) {
      error = common::engChi("Stock code empty on line ", "股票號碼無效, 在行數 "_b5);
    } else if (!stmast.seek(codeKey(n.code)).ok() || !stmast.found()) {
      error = common::engChi("Stock code not found on line ", "找不到股票號碼, 在行數 "_b5);
    } else if (!isTradeDay(restday, n.day)) {
      error = common::engChi("Not a trade day on line ", "不是交易日, 在行數 "_b5);
    } else if (!xIsReplace.logical() && dlynews.seek(codeKey(n.code) + dateKey(n.day)).ok() &&
               dlynews.found()) {
      error = common::engChi("Duplicate with database on line ", "資料庫內資料重複, 在行數 "_b5);
    } else if (!checkSelf(n.code, n.day)) {
      error = common::engChi("Duplicate in text file on line ", "文字檔案內資料重複, 在行數 "_b5);
    }
    if (error.empty()) {
      m_news.push_back(n);
    } else {
      m_errors.push_back(error + std::to_string(number));
    }
  }
  common::FCLOSE(handle);
  kit::DBMSGOFF();
  // Any refused line means passAll returns false and nothing is written.
  SAYERRORS(m_errors, "Total:");
  return m_errors.empty();
}

void NewsRun::doImport() {
  // Reached when the file holds only blank lines.
  if (m_news.empty()) {
    kit::DBMSGERR(common::engChi("Nothing to do !", "無任何匯入  !"_b5));
    return;
  }
  xbase::Workspace& ws = xbase::Workspace::active();
  xbase::WorkArea& dlynews = *table("DLYNEWS");
  (void)ws.select("DLYNEWS");
  // A write that fails ends the import with its reason; only a run whose writes all went
  // through (items left out for a lock the user gave up on excepted) is "Import Completed !".
  auto failed = [](const xbase::Status& s) {
    kit::DBMSGERR(common::engChi("Import failed: ", "匯入失敗: "_b5) + s.message());
  };
  for (const NewsLine& n : m_news) {
    xbase::Status s = dlynews.seek(codeKey(n.code) + dateKey(n.day));
    if (!s.ok()) {
      failed(s);
      return;
    }
    if (!dlynews.found()) {
      // SADDREC returning false with an ok status leaves the item out; with a failed status it
      // ends the import.
      if (xbase::Status added; !common::SADDREC(5, &added)) {
        if (!added.ok()) {
          failed(added);
          return;
        }
        continue;  // the table is held elsewhere: the item is left out
      }
      s = dlynews.replace({{"StCode", n.code}, {"TxDate", n.day}, {"NewsDesc", n.text}});
    } else {
      if (!common::SRECLOCK(5)) {
        continue;  // the user gave up on the lock: the item is left out
      }
      // The new text follows the trimmed old text after a blank: "Profit up" and "Dividend" give
      // "Profit up Dividend".
      s = dlynews.replace("NewsDesc", xbase::allTrim(textOf(dlynews, "NewsDesc")) + " " + n.text);
    }
    if (s.ok()) {
      s = dlynews.commit();
    }
    // Unlocked after each item, whether or not the write succeeded.
    dlynews.unlockAll();
    if (!s.ok()) {
      failed(s);
      return;
    }
  }
  // Reached only when the loop ends without a failure.
  kit::DBMSGW(common::engChi("Import Completed !", "匯入完成 !"_b5));
}

}  // namespace

// A line without a bar gives all defaults: code 0, an empty date and empty text. A line with one
// bar gives a code and text but an empty date. After the second bar the text keeps any further
// bars.
NewsLine parseNewsLine(const std::string& line) {
  NewsLine n;
  const size_t first = line.find('|');
  if (first == std::string::npos) {
    return n;
  }
  const std::string code = xbase::allTrim(line.substr(0, first));
  // The code is read only when it begins with a digit, so "A12" gives 0.
  if (!code.empty() && code[0] >= '0' && code[0] <= '9') {
    n.code = static_cast<int>(xbase::val(code));
  }
  const size_t second = line.find('|', first + 1);
  if (second == std::string::npos) {
    n.text = xbase::allTrim(line.substr(first + 1));
    return n;
  }
  n.day = xbase::Date::fromText(xbase::allTrim(line.substr(first + 1, second - first - 1)));
  n.text = xbase::allTrim(line.substr(second + 1));
  return n;
}

void XSTM106() {
  NewsRun().run();
}

}  // namespace import
