/*
 * Reads and writes the daily news of a stock in the DLYNEWS work area, taking the day from the bar
 * that the read-out hit test finds under the mouse x. readNews checks the day's news mark in the
 * loaded daily rows, then matches the loaded news array by day and either opens each match in the
 * news editor or shows one text gathered from the table. writeNews asks for a line, seeks the code
 * and day, and appends a row only when the seek finds none. The field readers turn a missing or
 * wrongly typed field into empty text, 0 or a blank date, so a malformed row does not stop a walk.
 */
#include "chart/window/chart_news.h"

#include "chart/engine/readouts.h"
#include "common/date_helpers.h"
#include "common/language.h"
#include "common/table_writes.h"
#include "editors/edbdlyn.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"

namespace chart {
namespace {

using namespace kit::literals;

// The code as number text five wide with no decimals: the leading part of every DLYNEWS seek key.
std::string codeKey(int code) {
  return xbase::str(code, 5, 0);
}

// Each reader gives a neutral value when the field cannot be read or holds another type, so
// callers need no error path.
std::string fieldText(xbase::WorkArea& a, const char* name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() && v->isText() ? v->text() : std::string();
}
double fieldNumber(xbase::WorkArea& a, const char* name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() && v->isNumber() ? v->number() : 0;
}
xbase::Date fieldDate(xbase::WorkArea& a, const char* name) {
  xbase::Result<xbase::Value> v = a.field(name);
  return v.ok() && v->isDate() ? v->date() : xbase::Date();
}

// The day of the bar the read-out shows for x (the read-out's own hit test).
std::optional<size_t> clickedRow(const ChartState& s, double x) {
  // With no daily rows no bar can be hit.
  if (s.xDlyAry.empty()) {
    return std::nullopt;
  }
  std::optional<size_t> row = hitBar(s, x);
  // The row must index both arrays, because callers take the date from the bar row and the news
  // mark from the daily row.
  if (!row || *row >= s.xBarAry.size() || *row >= s.xDlyAry.size()) {
    return std::nullopt;
  }
  return row;
}

}  // namespace

void chartPrompt(const std::string& english, const std::string& chinese) {
  kit::ui().box(kit::BoxKind::kInfo, common::engChi("Prompt ", "提示 "_b5),
                common::engChi(english, chinese), {"OK"}, 1);
}

std::string dayNewsText(const ChartState& s, int code, xbase::Date day) {
  std::string text;
  xbase::WorkArea* news = xbase::Workspace::active().find("DLYNEWS");
  // The seek stands on the first row with the code key, and the loop reads on while StCode still
  // equals code, so only rows of one code that follow each other are read.
  if (news != nullptr && news->seek(codeKey(code)).ok()) {
    while (!news->eof() && static_cast<int>(fieldNumber(*news, "StCode")) == code) {
      xbase::Date from = fieldDate(*news, "TxDate");
      // An item matches only when it starts or ends on the day; days between its two dates are not
      // matched.
      if (day == from || day == fieldDate(*news, "TxDateTo")) {
        text += "<----   " + from.toText() + " " + fieldText(*news, "NewsSeq") + "   ---- >\r\n" +
                xbase::allTrim(fieldText(*news, "NewsDesc")) + " ";
      }
      // A failed skip ends the walk and keeps the text gathered so far.
      if (!news->skip().ok()) {
        break;
      }
    }
  }
  // Only the first own trade of the day is used: 1000 shares at 12.5 give "1000 x $12.500" after
  // the in/out text.
  if (s.xIsTlTrade) {
    for (const TlTradeAryRow& t : s.xTlTradeAry) {
      if (t.date == day) {
        std::string trade = t.inOut + " " + xbase::allTrim(xbase::str(t.shares, 12, 0)) + " x $" +
                            xbase::allTrim(xbase::str(t.price, 7, 3)) +
                            "\r\nStatus:" + xbase::allTrim(t.status) + "\r\n" +
                            xbase::allTrim(t.remarks);
        // The trade goes in front of the news, split from it by a dashed line.
        text = trade + "\r\n--------------\r\n" + text;
        break;
      }
    }
  }
  return text;
}

void readNews(const ChartState& s, int code, double x) {
  std::optional<size_t> row = clickedRow(s, x);
  // The caller passes code 0 when no code has been loaded yet.
  if (!row || !s.xDlyAry[*row].news || code == 0) {
    chartPrompt("No news on this day ! ", "這天沒有新聞 ! "_b5);
    return;
  }
  xbase::Date day = s.xBarAry[*row].date;
  // When no item in the news array starts or ends on the day, nothing is shown and no prompt is
  // given.
  for (const NewsAryRow& item : s.xNewsAry) {
    if (item.from != day && item.to != day) {
      continue;
    }
    // In POPUP mode every matching item opens the editor in turn, keyed by code, start day and
    // sequence; otherwise the first match shows the whole day's text once and the method returns.
    if (s.xNewsSayType == "POPUP") {
      std::string key = editors::newsItemKey(code, item.from, item.newsSeq);
      editors::EDBDLYNEXE("i", 1, [key] { return key; });
      continue;
    }
    std::string title = day.toText() + " (" + common::DOWSTR(day) + ") #" + std::to_string(code);
    kit::ui().showText(title, dayNewsText(s, code, day));
    return;
  }
}

bool writeNews(const ChartState& s, int code, double x) {
  std::optional<size_t> row = clickedRow(s, x);
  if (!row || code == 0) {
    return false;
  }
  xbase::Date day = s.xBarAry[*row].date;
  kit::Ui::InputRequest request;
  request.title = "#" + std::to_string(code) + "  " + day.toText() + " (" + common::DOWSTR(day) +
                  ")  " + common::engChi("Input News", "輸入新聞"_b5);
  // The box starts with one blank, and a cancelled box also gives a blank; both trim to empty and
  // end with false.
  request.value = " ";
  request.maxLength = 200;
  request.width = s.xInnerX2 - 2 * s.xInnerX1;  // the panels less the left margin
  std::string text = xbase::allTrim(kit::ui().inputLine(request).value_or(" "));
  if (text.empty()) {
    return false;
  }
  xbase::WorkArea* news = xbase::Workspace::active().find("DLYNEWS");
  if (news == nullptr) {
    return false;
  }
  // The key joins the code key with the day's date text as descendText gives it, so found() below
  // tells whether a row for this code and day already exists.
  if (!common::walked(*news, news->seek(codeKey(code) + xbase::descendText(day.dtos())))) {
    return false;
  }
  // A day that already has an item is never given a second one here.
  if (news->found()) {
    chartPrompt("Already has news, please use Tree Master to amend !",
                "這天已有新聞, 請在樹木庫畫面修改 !"_b5);
    return false;
  }
  // One append with every field: a refused write leaves no blank news row behind (and is told).
  if (!common::appendRow(*news, {{"StCode", code}, {"TxDate", day}, {"NewsDesc", text}}) ||
      !common::commitTable(*news)) {
    return false;
  }
  chartPrompt("Save Success", "成功儲存"_b5);
  return true;
}

}  // namespace chart
