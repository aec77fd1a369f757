#pragma once

#include <memory>
#include <string>

#include "platform/kit/generated_screen.h"

namespace tables {

// The index record editor: one HSINDEX row, its date (the key, refused when empty or already
// in the table; it cannot change in modify), the index closes, turnover, shares, deals, short
// turnover and its percentage. The price-band statistics of the row are neither shown nor
// touched.
class Stm103e : public kit::FormScreen {
 public:
  Stm103e() : FormScreen("STM103E") {}
  std::string table() const override { return "HsIndex"; }

  // Edit variables, named like the fields.
  xbase::Value TxDate{xbase::Date()};
  xbase::Value DlyHsi{0};
  xbase::Value PreHsi{0};
  xbase::Value TurnOver{0};
  xbase::Value ShaTrade{0};
  xbase::Value NoOfDeal{0};
  xbase::Value ShortTurn{0};
  xbase::Value Percent{0};

  // The date's check: not entered in modify; on leaving and on confirm an empty date or one
  // that another row has is refused with an error box.
  bool TXDATE(int moment);
  std::string duplicateMessage() const override { return "~Record Duplicate"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

// The HSI Index browse: HSINDEX newest day first, with the weekday, the change from the
// previous close (blue when up, red otherwise), the average price per share, the market
// figures, the short selling and the price-band percentages (falling red, rising blue); Date,
// Week, Daily HSI and Compare stay in view when the list scrolls sideways. Insert and Modify go
// through the index record editor, Delete through HSINDEXDID after the question.
class Stm103 : public kit::ListWithEditor<Stm103e> {
 public:
  Stm103() : ListWithEditor("STM103") {}
  std::string table() const override { return "HsIndex"; }

 protected:
  std::unique_ptr<kit::Window> build() override;
};

Stm103& STM103();
bool STM103EXE();
Stm103e& STM103E();
bool STM103EEXE(const std::string& state = "i");

}  // namespace tables
