#pragma once

#include <string>

#include "platform/kit/report.h"

namespace scans {

// The shape of the scans' result reports: one result table walked in its first order, a
// keyed title, output to a file only in develop mode, and a count of the records printed that
// starts at 0 with each printing.
class ResultReport : public kit::Report {
 public:
  ResultReport(std::string id, std::string table, int pageHeaderLines, std::string titleKey,
               int bodyLines)
      : Report(std::move(id), std::move(table), pageHeaderLines),
        m_titleKey(std::move(titleKey)),
        m_bodyLines(bodyLines) {}

 protected:
  std::string title() const override;
  bool fileOutputAllowed() const override;
  void DFCREATEGVR(kit::DataDefinition& definition) override;
  virtual void BODY() = 0;

  // A field of the current record printed at a row and column of the band through a picture.
  void print(int row, int col, std::string_view field, std::string_view picture = {}) const;

  // Today's date ("Date") on row 0 and the page number ("Page") on row 1, from column 63.
  void printDateAndPage() const;

  int m_count = 0;

 private:
  std::string m_titleKey;
  int m_bodyLines;
};

}  // namespace scans
