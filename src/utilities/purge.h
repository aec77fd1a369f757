#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/kit/param_form.h"

namespace utilities {

// Deletion of old daily data: removes, for all stocks, the rows of DLYDETL (XSTM528) or DLYSUMY
// (XSTM529) whose TxDate lies in a range the user gives, then packs the table and rebuilds its
// index, all under one exclusive open, so that no other copy can take the table between the
// pack and the rebuild. The job runs only when the free space of the program's folder is at
// least twice the size of the table and its index. Both dates must be given.

// The free bytes of the file system that holds `folder`. Tests replace it.
std::function<uint64_t(const std::string& folder)>& freeSpaceSource();

// A size text: megabytes with two decimals, no leading blanks, then "Mb" (1536 -> "1536.00Mb").
std::string sizeText(double megabytes);

void XSTM528();
void XSTM529();

// STM528F and STM529F, the range forms: the From and To dates to delete, with the sizes, the
// free space and the stored range shown. Neither date may be left empty.
class PurgeForm : public kit::ParamForm {
 public:
  PurgeForm(std::string id, std::string titleKey, std::string sizeKey)
      : ParamForm(std::move(id)), m_titleKey(std::move(titleKey)), m_sizeKey(std::move(sizeKey)) {}

  xbase::Value sPackFmDate{xbase::Date()};
  xbase::Value sPackToDate{xbase::Date()};

  // The field checks of the two dates: an empty date is refused when it is left and at OK.
  bool SFMDATE(int moment);
  bool STODATE(int moment);

 protected:
  std::vector<Param> params() override;
  std::unique_ptr<kit::Window> build() override;

 private:
  std::string m_titleKey;
  std::string m_sizeKey;
};

class Stm528f : public PurgeForm {
 public:
  Stm528f() : PurgeForm("STM528F", "Delete Daily Detail Data", "Detail Data") {}
};
class Stm529f : public PurgeForm {
 public:
  Stm529f() : PurgeForm("STM529F", "Delete Daily Summary Data", "Summary Data") {}
};
Stm528f& STM528F();
Stm529f& STM529F();

}  // namespace utilities
