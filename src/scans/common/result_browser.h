#pragma once

#include <string>

#include "platform/kit/generated_screen.h"

namespace scans {

// The shape of the scans' result browsers: a read-only list window (full screen unless the
// screen gives another place) over one result table in the table's first order (record order
// when it has no index), with the menu File (which only says "Undefined action !"), Chart (F9,
// action "new": the chart of the current row's stock, handed the table's stocks in browse order)
// and Exit (Esc). A screen supplies its columns.
class ResultBrowser : public kit::ListScreen {
 public:
  struct Setup {
    std::string id;        // screen id, "STM606B"
    std::string table;     // "PRN602"
    std::string titleKey;  // "Top Something Browser"
    int mouseMethod;       // 498 both scroll bars, 434 the vertical one only
    std::string fileItemId;
    std::string chartItemId;
    // The window's place on the 25 by 80 grid, and whether it is opened to fill the screen.
    kit::GridRect rect{0, 0, 23, 79};
    bool fullScreen = true;
    // Whether the menu offers Chart.
    bool chart = true;
  };
  explicit ResultBrowser(Setup setup) : ListScreen(setup.id), m_setup(std::move(setup)) {}

  std::string table() const override { return m_setup.table; }
  // The chart of the current row, with the browse's stocks as its list.
  void chart();

 protected:
  // Opens the table; the window is then built anew, so that its texts follow the table and the
  // language of this opening.
  bool DBF() override;
  std::unique_ptr<kit::Window> build() override;
  virtual void addColumns(kit::Window& w) = 0;
  // Menu entries of a browser beyond Chart (under File), added before Exit.
  virtual void addMenuEntries(kit::Window& /*w*/) {}

  // Column helpers: a field of the table under a heading, with a picture and an optional footer.
  void column(kit::Window& w, const std::string& field, std::string heading, int width,
              std::string picture, std::function<std::string()> footer = {});
  // A footer of a keyed label, a colon and the text of `value`.
  std::function<std::string()> labelled(const std::string& key,
                                        std::function<std::string()> value) const;
  // The current row's value of a field as footer text: a date as dd/mm/yyyy, a text as stored.
  std::function<std::string()> fieldText(const std::string& field) const;

 private:
  Setup m_setup;
};

}  // namespace scans
