#pragma once

// A small parameter form for the kit's tests: a date range taken over from the caller and a row
// limit that always starts at the form's own default.

#include "platform/kit/kit_calls.h"
#include "platform/kit/param_form.h"

namespace kit {

// A parameter form of a date range and a row limit. The dates come from the caller; the limit
// always starts at the form's own default of 20. Neither date may be left empty.
class RangeForm : public ParamForm {
 public:
  RangeForm() : ParamForm("TSTRANGF") {}

  xbase::Value sFmDate{xbase::Date()};
  xbase::Value sToDate{xbase::Date()};
  xbase::Value sLimit{0};

  bool SFMDATE(int moment) { return filled(sFmDate, moment); }
  bool STODATE(int moment) { return filled(sToDate, moment); }

 protected:
  std::vector<Param> params() override {
    return {{"FmDate", &sFmDate, xbase::Date()},
            {"ToDate", &sToDate, xbase::Date()},
            {"Limit", &sLimit, 20, /*fromCaller=*/false}};
  }
  std::unique_ptr<Window> build() override {
    auto w = paramWindow(GridRect{6, 20, 16, 60}, "Date Range");
    w->W_CONTROL.push_back(text("say0001", 2, 3, "From  :"));
    w->W_CONTROL.push_back(edit("FmDate", &sFmDate, 2, 11, "99/99/9999",
                                [this](int moment) { return SFMDATE(moment); }));
    w->W_CONTROL.push_back(text("say0002", 4, 3, "To    :"));
    w->W_CONTROL.push_back(edit("ToDate", &sToDate, 4, 11, "99/99/9999",
                                [this](int moment) { return STODATE(moment); }));
    w->W_CONTROL.push_back(text("say0003", 6, 3, "Limit :"));
    w->W_CONTROL.push_back(edit("Limit", &sLimit, 6, 11, "9999"));
    w->W_CONTROL.push_back(okButton("OK", 8, 3, 8, 10));
    w->W_CONTROL.push_back(cancelButton("Cancel", 8, 17, 8, 26));
    return w;
  }

 private:
  static bool filled(const xbase::Value& date, int moment) {
    if (moment == 1 || !date.date().isEmpty()) {
      return true;
    }
    DBMSGERR("Cannot Empty ! ");
    return false;
  }
};

}  // namespace kit
