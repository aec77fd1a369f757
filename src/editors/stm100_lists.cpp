// The four lists of the stock master: the stock's news and former names on the first page, its
// daily summary rows on the second and its deals on the third. Each runs in the first order of
// its table from the stock's key and ends before the first row of another stock, so the newest
// rows come first; Insert, Modify and Delete open the table's row editor with the stock handed
// down.
#include <cmath>

#include "common/display_helpers.h"
#include "common/stock_code_scrambler.h"
#include "editors/edbb4n.h"
#include "editors/edbdetl.h"
#include "editors/edbdlyn.h"
#include "editors/edbsumy.h"
#include "editors/stm100.h"
#include "platform/kit/browse.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace editors {
namespace {

using texts::GETMG;

// The colours of every list and of every column of one.
const std::vector<std::string> kListColours = {"N/W*", "N/G", "GR+/G", "BG/G", "W+/BG", "G+/G"};
const std::vector<std::string> kColumnColours = {"B+/W*", "BG/W*", "W+/BG"};

double number(const char* alias, const char* field) {
  xbase::Value v = kit::fieldValue(alias, field);
  return v.isNumber() ? v.number() : 0;
}

xbase::Date date(const char* alias, const char* field) {
  xbase::Value v = kit::fieldValue(alias, field);
  return v.isDate() ? v.date() : xbase::Date();
}

// The stock shown: str(StMast->StCode, 5, 0), and its scrambled code.
std::string stockKey() {
  return xbase::str(number("StMast", "StCode"), 5, 0);
}
std::string scrambledStock() {
  return common::STENCODE(number("StMast", "StCode"));
}

kit::Column column(std::function<xbase::Value()> value, int width, std::string id,
                   std::string headingKey, std::string picture) {
  kit::Column c(std::move(value), width, std::move(id),
                headingKey.empty() ? std::string() : GETMG(headingKey), std::move(picture));
  c.colours = kColumnColours;
  return c;
}

kit::Column fieldColumn(const char* alias, const char* field, int width, std::string headingKey,
                        std::string picture) {
  return column(kit::fieldBlock(alias, field), width, field, std::move(headingKey),
                std::move(picture));
}

// The day's change of a summary row.
double change() {
  return number("DlySumy", "DlyClo") - number("DlySumy", "PreClo");
}

// The day's change in per cent; 0 for a row without a previous close.
double changePercent() {
  const double previous = number("DlySumy", "PreClo");
  return previous == 0 ? 0 : change() / previous * 100;
}

}  // namespace

std::optional<kit::CellColours> SETCOLOR1(double change) {
  if (change > 0) {
    return kit::CellColours{kit::kColourBlue, kit::kColourWhite};
  }
  if (change < 0) {
    return kit::CellColours{kit::kColourRed, kit::kColourWhite};
  }
  if (change == 0) {
    return kit::CellColours{kit::kColourGreen, kit::kColourWhite};
  }
  return std::nullopt;  // not a number
}

std::string dayAndWeekday(xbase::Date day) {
  const int weekday = day.isEmpty() ? 0 : day.dayOfWeek() - 1;  // Sunday 0 .. Saturday 6
  return day.toText() + "(" + std::to_string(weekday) + ")";
}

void Stm100::addLists(kit::Window& w) {
  auto state = stateBlock();
  auto inView = [state] { return state() == "i" ? kit::kItemAvailable : kit::kItemUnavailable; };

  struct ListSpec {
    std::unique_ptr<kit::Window>* list;
    const char* id;
    const char* alias;
    kit::GridRect rect;
    int page;
    const char* titleKey;
    bool scrambled;  // the stock's code stands scrambled in StCode2
    std::function<void(const kit::InheritedValues&)> insert;
    std::function<void()> modify;
    std::function<void()> erase;
  };
  const int bottom = static_cast<int>(common::DYNAMICPOS(20));
  ListSpec specs[] = {
      {&lsb0036,
       "lsb0036",
       "DlyNews",
       {14, 0, bottom, 99},
       1,
       "News",
       false,
       [](const kit::InheritedValues& inh) { EDBDLYNEXE("a", 0, {}, {}, {}, "r", inh); },
       [] { EDBDLYNEXE("m"); },
       [] { EDBDLYNDEL(); }},
      {&lsb0011,
       "lsb0011",
       "B4Name",
       {2, 31, 8, 77},
       1,
       "Before Name",
       false,
       [](const kit::InheritedValues& inh) { EDBB4NEXE("a", inh); },
       [] { EDBB4NEXE("m"); },
       [] { EDBB4NDEL(); }},
      {&lsb0030,
       "lsb0030",
       "DlySumy",
       {5, 0, bottom, 99},
       2,
       "Daily Summary",
       true,
       [](const kit::InheritedValues& inh) { EDBSUMYEXE("a", inh); },
       [] { EDBSUMYEXE("m"); },
       [] { EDBSUMYDEL(); }},
      {&lsb0031,
       "lsb0031",
       "DlyDetl",
       {5, 0, bottom, 99},
       3,
       "Daily Detail",
       true,
       [](const kit::InheritedValues& inh) { EDBDETLEXE("a", inh); },
       [] { EDBDETLEXE("m"); },
       [] { EDBDETLDEL(); }},
  };
  for (ListSpec& spec : specs) {
    auto list = kit::TBBRWNEW(spec.rect, kit::WindowType::kListBox, spec.alias);
    kit::Window* l = list.get();
    const std::string alias = spec.alias;
    list->W_TITLE = GETMG(spec.titleKey);
    list->W_ORDER = 1;
    if (spec.scrambled) {
      list->W_KEY = scrambledStock;
      list->W_BREAK = [alias] {
        return kit::fieldValue(alias, "StCode2").text() != scrambledStock();
      };
      list->W_INHARRAY = {{"StCode2", [] { return xbase::Value(scrambledStock()); }}};
    } else {
      list->W_KEY = stockKey;
      list->W_BREAK = [alias] {
        return xbase::str(number(alias.c_str(), "StCode"), 5, 0) != stockKey();
      };
      list->W_INHARRAY = {{"StCode", [] { return kit::fieldValue("StMast", "StCode"); }}};
    }
    list->W_FILTER = [] { return true; };
    list->W_COLORARRAY = kListColours;
    list->COLORSPEC = "N/W*";
    list->W_REFRESH = alias;
    // Each action runs with the list's table current and gives the current table back.
    auto inTable = [alias](std::function<void()> action) {
      return [alias, action = std::move(action)] {
        xbase::Workspace& ws = xbase::Workspace::active();
        const std::string before = ws.current() != nullptr ? ws.current()->alias() : std::string();
        // The list's table is open while the stock master runs: selecting it does not fail.
        (void)ws.select(alias);
        action();
        if (!before.empty()) {
          (void)ws.select(before);
        }
      };
    };
    list->W_KEYBOARDMETHODS = {
        kit::MenuItem{"", inView, GETMG("Insert"), "anr",
                      inTable([this, l, insert = spec.insert] { listInsert(*l, insert); }), "", ""},
        kit::MenuItem{"", inView, GETMG("Modify"), "mcr",
                      inTable([this, l, modify = spec.modify] { listModify(*l, modify); }), "", ""},
        kit::MenuItem{"", inView, GETMG("Delete"), "ecr",
                      inTable([this, l, erase = spec.erase] { listDelete(*l, erase); }), "", ""},
    };
    *spec.list = std::move(list);

    kit::Control c;
    c.kind = kit::ControlKind::kList;
    c.id = spec.id;
    c.row = spec.rect.top;
    c.col = spec.rect.left;
    c.bottom = spec.rect.bottom;
    c.right = spec.rect.right;
    c.page = spec.page;
    c.active = [state] { return state() == "i"; };
    c.list = l;
    w.W_CONTROL.push_back(std::move(c));
  }

  kit::TBADDCOLUMN(*lsb0036, fieldColumn("DlyNews", "TxDate", 10, "From", "99/99/9999"));
  kit::TBADDCOLUMN(*lsb0036, fieldColumn("DlyNews", "NewsSeq", 5, "Seq", "!!!!!"));
  kit::TBADDCOLUMN(*lsb0036, fieldColumn("DlyNews", "TxDateTo", 10, "To", "99/99/9999"));
  kit::TBADDCOLUMN(*lsb0036, column([] { return xbase::Value(common::GETDLYNEWS(64)); }, 64,
                                    "exp00360003", "News", std::string(64, 'x')));

  kit::TBADDCOLUMN(*lsb0011, fieldColumn("B4Name", "NameStart", 10, "", "99/99/9999"));
  kit::TBADDCOLUMN(*lsb0011, fieldColumn("B4Name", "StEngName", 20, "", std::string(20, 'X')));
  kit::TBADDCOLUMN(*lsb0011, fieldColumn("B4Name", "StChiName", 20, "", std::string(20, 'X')));

  kit::Window& summary = *lsb0030;
  kit::TBADDCOLUMN(summary,
                   column([] { return xbase::Value(dayAndWeekday(date("DlySumy", "TxDate"))); }, 13,
                          "exp00300014", "Date", std::string(13, 'x')));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "DlyClo", 7, "Dly Close", "999.999"));
  kit::TBADDCOLUMN(summary, column([] { return xbase::Value(change()); }, 10, "exp00300013",
                                   "Compare", "@$ 999.999"));
  kit::TBADDCOLUMN(summary, column([] { return xbase::Value(changePercent()); }, 6, "exp00300015",
                                   "Compare", "999.9%"));
  kit::TBADDCOLUMN(summary,
                   fieldColumn("DlySumy", "ShaTrade", 14, "Share Trade", "@Z 999,999,999"));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "DlyHigh", 10, "High", "@Z 999.999"));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "DlyLow", 10, "Low", "@Z 999.999"));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "BidClo", 10, "Bid Close", "@Z 999.999"));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "AskClo", 10, "Ask Close", "@Z 999.999"));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "PreClo", 10, "Prev Close", "@Z 999.999"));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "TurnOver", 16, "Turnover", "@$ 9,999,999,999"));
  kit::TBADDCOLUMN(summary, fieldColumn("DlySumy", "IsSuspend", 8, "Suspend", "!!!!!!!!"));

  kit::Window& deals = *lsb0031;
  kit::TBADDCOLUMN(deals, fieldColumn("DlyDetl", "TxDate", 10, "Date", "99/99/9999"));
  kit::TBADDCOLUMN(deals, fieldColumn("DlyDetl", "Seq2", 4, "Seq", "9999"));
  kit::TBADDCOLUMN(deals,
                   fieldColumn("DlyDetl", "ShaTrade", 18, "Share Trade", "@Z 999,999,999,999"));
  kit::TBADDCOLUMN(deals, fieldColumn("DlyDetl", "StPrice", 10, "Price", "@Z 999.999"));
  kit::TBADDCOLUMN(deals, fieldColumn("DlyDetl", "TurnOver", 17, "Turnover", "@$ 99,999,999,999"));
  kit::TBADDCOLUMN(deals, fieldColumn("DlyDetl", "AmPm", 6, "AmPm", "!!!!!!"));
  kit::TBADDCOLUMN(deals, fieldColumn("DlyDetl", "TxType", 12, "Trade Type", "!!!!!!!!!!!!"));

  // The change columns of the summary are coloured by the day's change; the first deal of each
  // day stands out in pink in the deal columns.
  for (size_t i : {2u, 3u}) {
    summary.columns[i].colourRule = [] { return SETCOLOR1(change()); };
  }
  for (size_t i : {1u, 2u, 3u}) {
    deals.columns[i].colourRule = []() -> std::optional<kit::CellColours> {
      if (number("DlyDetl", "Seq2") == 1) {
        return kit::CellColours{kit::kColourPink, kit::kColourWhite};
      }
      return std::nullopt;
    };
  }
  // The date stays in view when the daily lists are scrolled sideways.
  kit::TBFREEZE(summary, 1);
  kit::TBFREEZE(deals, 1);
}

}  // namespace editors
