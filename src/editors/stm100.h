#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/generated_screen.h"
#include "platform/xbase/date.h"

namespace editors {

// Tree Master: the stock master STMAST one stock at a time, on three pages: "Stock Master" (the
// stock's data, its news and its former names), "Daily Summary" (its DLYSUMY rows) and "Daily
// Detail" (its DLYDETL deals). The code, the names and the monitor level stand on every page.
// The four lists follow the stock shown, newest rows first; their Insert, Modify and Delete open
// the row editors with the stock handed down, under the stock row's record lock.
class Stm100 : public kit::FormScreen {
 public:
  Stm100() : FormScreen("STM100") {}
  std::string table() const override { return "StMast"; }

  // Edit variables, named like the fields of STMAST.
  xbase::Value StCode{0.0};
  xbase::Value StEngName{std::string(20, ' ')};
  xbase::Value StChiName{std::string(20, ' ')};
  xbase::Value Suggest{0.0};
  xbase::Value LotSize{0.0};
  xbase::Value TypeCode{std::string(3, ' ')};
  xbase::Value NameStart{xbase::Date()};
  xbase::Value WarExpiry{xbase::Date()};
  xbase::Value IsSsps{std::string(1, ' ')};
  xbase::Value IntAnnDate{xbase::Date()};
  xbase::Value IntAnnDesc{std::string(46, ' ')};
  xbase::Value NoteStr{std::string(100, ' ')};

  // The list boxes: news, former names, daily summary rows and deals of the stock shown. They
  // are built with the window and live as long as it.
  std::unique_ptr<kit::Window> lsb0036;
  std::unique_ptr<kit::Window> lsb0011;
  std::unique_ptr<kit::Window> lsb0030;
  std::unique_ptr<kit::Window> lsb0031;

  // Field checks. STCODE: never entered in a modify; a code another stock has, and a code that
  // is not a whole number from 1 to 99999, are refused. STCHINAME and NOTESTR: the pop-up entry
  // on Alt+Down. SUGGEST and TYPECODE: look-ups in MONLEV and STTYPE (0 and blank pass).
  // NAMESTART: a date after today is refused; a weekend day is accepted after a warning.
  bool STCODE(int moment);
  bool STCHINAME(int moment);
  bool SUGGEST(int moment);
  bool TYPECODE(int moment);
  bool NAMESTART(int moment);
  bool NOTESTR(int moment);

  // Deletes the stock shown with its daily rows, deals, news and former names, after a warning
  // and (with `ask`) the delete question; the window then shows the next stock in code order
  // (the previous one after the last). False when the user declined; true otherwise, also when
  // the rows could not be locked (nothing is deleted then).
  bool DEL(bool ask = false) override;
  std::string duplicateMessage() const override;

 protected:
  std::vector<std::pair<std::string, int>> tables() const override;
  std::unique_ptr<kit::Window> build() override;

 private:
  void addControls(kit::Window& w);
  void addMenu(kit::Window& w);
  // The four lists with their columns, colours and actions (stm100_lists.cpp).
  void addLists(kit::Window& w);
  bool lookUp(const char* lookupTable, const char* field, xbase::Value* variable, std::string value,
              int moment,
              std::function<bool(int, kit::KeyBlock, kit::CondBlock, kit::CondBlock)> window);
};

Stm100& STM100();
// Opens the stock master: "i" browses STMAST, "a" and "m" run one add or modify and close.
// False when the screen is open already or one of its tables cannot be opened.
bool STM100EXE(const std::string& state = "i", kit::InheritedValues inherited = {});
bool STM100DEL(bool ask = false);

// The news import of the stock master's menu ("Import Daily News"), as the import subsystem
// installs it: it works on the window's open StMast and DlyNews and gives their records back.
// Empty while no import is installed; the menu item is greyed then.
std::function<void()>& newsImportHook();

// The colour of the change columns of the daily summary list: blue on white for a rise, red on
// white for a fall, green on white for no change.
std::optional<kit::CellColours> SETCOLOR1(double change);
// The first column of the daily summary list: the day as "dd/mm/yyyy" followed by "(d)", the
// weekday digit from 0 for Sunday to 6 for Saturday.
std::string dayAndWeekday(xbase::Date day);

}  // namespace editors
