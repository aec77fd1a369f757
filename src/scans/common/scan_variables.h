#pragma once

#include "platform/kit/param_form.h"
#include "platform/xbase/value.h"

namespace scans {

// The process variables that every scan declares for one run and shares with its parameter
// form and its steps, visible by name (PRIVATE) while the object lives: the stock type filter
// (empty: every type), the band of closing prices, the form's confirmation, the unattended flag
// and the batch setting. A scan's run object derives from this and declares its own variables
// in a scope of its own, which the form finds first.
class ScanVariables {
 public:
  // Whether the scan reads the batch setting (GETBACKRUN) when it starts. Only a scan that shows
  // its unattended progress by that setting reads it; the others never open STPARAM, so they
  // never ask whether to retry it.
  enum class BatchSetting { kUnread, kRead };

  explicit ScanVariables(bool lAuto, BatchSetting batch = BatchSetting::kUnread);
  ScanVariables(const ScanVariables&) = delete;
  ScanVariables& operator=(const ScanVariables&) = delete;

  xbase::Value xTypeCode{"SEC"};
  xbase::Value xPriceFm{0};
  xbase::Value xPriceTo{999.9};
  xbase::Value xRet{false};
  xbase::Value xAuto;
  xbase::Value xBatRunBack;  // GETBACKRUN: "N" shows the progress in unattended runs too

  bool automatic() const { return xAuto.logical(); }
  // Whether this run shows its progress message: always when attended; unattended only when
  // the batch setting read is "N".
  bool progressShown() const;

 private:
  kit::PrivateScope scope_{{"xTypeCode", &xTypeCode}, {"xPriceFm", &xPriceFm},
                           {"xPriceTo", &xPriceTo},   {"xRet", &xRet},
                           {"xAuto", &xAuto},         {"xBatRunBack", &xBatRunBack}};
};

}  // namespace scans
