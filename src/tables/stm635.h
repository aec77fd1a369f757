#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/param_form.h"

namespace tables {

// XSTM635: the Daily News Search. Asks a period (default the last 90 days), a stock code (0:
// all) and a text on STM635F; then PRN635 gets one row per stock of STMAST that has news items
// dated within the period (by TxDate alone) whose text holds the search text (any item when no
// text is given): the count line "nnnn news within : from - to" and, when a text was given, two
// memo lines per counted item, newest first. The result is shown in STM637. A cancelled form,
// or a table that cannot be opened, leaves PRN635 as it was.
void XSTM635();

// The Daily News Search form "Enter News Date".
class Stm635f : public kit::ParamForm {
 public:
  Stm635f() : ParamForm("STM635F") {}

  xbase::Value sTreeFm{xbase::Date()};
  xbase::Value sTreeTo{xbase::Date()};
  xbase::Value sStCode{0};
  xbase::Value sSearchStr{std::string(30, ' ')};

  bool STREEFM(int moment);
  bool STREETO(int moment);
  // Alt+Down in the text field opens the one-line pop-up entry (GETONGET).
  bool SSEARCHSTR(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;
};

Stm635f& STM635F();
bool STM635FEXE(const std::string& state = "i");

}  // namespace tables
