#pragma once

// The kit's report engine.
//
// A report prints one table through bands. The report module (a Report subclass, one object per
// report id for the whole run) supplies only its constants and its bands; the engine walks the
// table, finds the group breaks, calls the bands and breaks the pages.
//
//   print configuration  ReportBuffer, made afresh by DFPRNCFG at every run for the report id
//                        (EnvId): title, page header routine and its height, report footer
//                        routine, and the PrintSetup (device, file, lines per page) that the
//                        kit keeps for that id from one run to the next.
//   data definition      DataDefinition, built once per program run by the report's
//                        DFCREATEGVR: the main table (DFVRADDFLE) with its order, body routine
//                        and lines per record, the report's clear and add routines, and its
//                        groups (DFGRPCREATE), outermost first. DFUPDVR sets how this run walks
//                        the table: order, key scope, filter, break condition.
//   bands                routines without arguments that print with DFPRINT(row within the
//                        band, column, value, picture, attribute) and read the current record.
//                        A band has a fixed height in lines when one is given (rows it leaves
//                        unprinted stay blank), else it takes the rows it prints.
//   pages                fixed-pitch lines of Big5 bytes (a Chinese character is two columns);
//                        a page holds setup.pageLines lines and starts with the page header; a
//                        band that does not fit on the rest of a page starts the next one.
//   output               DFPRNMENU asks for the device through the Ui door (printer, preview,
//                        file); without a person it keeps the configured one. DFPRNSTART renders
//                        the pages and sends them to the printer (PagePrinter; PDF where there
//                        is none), the preview (the Ui door) or a text file.
//
// The walk, for a table with rows r1..rn and groups g1 (outermost)..gk:
//   page header of page 1 (on r1); the report's clear; the clear and the header of every group
//   (on r1); then for each row: when the key of group i changed from the row before, the
//   footers of gk..gi are printed on the row before (its values, its totals), then the clears
//   and headers of gi..gk on the new row; the body; the report's add. After the last row the
//   footers of gk..g1 on that row, then the report footer. A footer with a condition prints only
//   while the condition holds.
//
// A report is then only its bands, for example a listing:
//   class Stm110r : public kit::Report {
//    public:
//     Stm110r() : Report("STM110R", "PRN110", 5) {}  // id, table, page header lines
//    protected:
//     std::string title() const override { return texts::GETMG("HSI Listing"); }
//     void DFCREATEGVR(kit::DataDefinition& vr) override {
//       kit::DFVRADDFLE(vr, {.alias = "PRN110", .body = [this] { PRN110BODY(); }});
//     }
//     void PAGEHEADER() override { kit::DFPRINT(0, 60, "Date :"); ... }
//     void PRN110BODY() { kit::DFPRINT(0, 1, field("TxDate"), "99/99/9999"); ... }
//   };
// A scan report also refuses the file device outside develop mode:
//     bool fileOutputAllowed() const override { return common::app().pIsDevelop; }

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/report_page.h"
#include "platform/kit/table_open.h"
#include "platform/xbase/value.h"

namespace kit {

using Band = std::function<void()>;

// The main table entry of a data definition (DFVRADDFLE).
// Every member has an initializer, so that a report names only what it has ({.alias = ...}).
struct ReportFile {
  std::string alias{};
  int order = 1;
  Band body{};
  int bodyLines = 1;
  std::function<void()> clear{};  // when the report starts (a total of level 0 to zero)
  std::function<void()> add{};    // after each record's body (add the record to the totals)
};

// One group level (DFGRPCREATE): a new group starts where the key's value changes.
struct ReportGroup {
  std::function<xbase::Value()> key{};
  Band header{};
  int headerLines = 0;
  Band footer{};
  int footerLines = 0;
  std::function<bool()> footerWhen{};  // empty: the footer always prints
  std::function<void()> clear{};       // when a group of this level starts
};

// What a report reads: built once, refreshed before each print.
struct DataDefinition {
  ReportFile main;
  std::vector<ReportGroup> groups;  // level 1 first
  // The walk of this run (DFUPDVR): order (0: the main entry's), key scope (rows whose index key
  // begins with it), filter, and the condition that ends the walk.
  int order = 0;
  std::function<std::string()> key;
  std::function<bool()> filter;
  std::function<bool()> breakCond;

  bool empty() const { return main.alias.empty(); }
};

void DFVRADDFLE(DataDefinition& vr, ReportFile file);
void DFGRPCREATE(DataDefinition& vr, ReportGroup group);
void DFUPDVR(DataDefinition& vr, int order = 0, std::function<std::string()> key = {},
             std::function<bool()> filter = {}, std::function<bool()> breakCond = {});

// The print configuration of one run of a report.
struct ReportBuffer {
  std::string EnvId;
  std::string SubId;
  std::string title;  // Big5
  const DataDefinition* vr = nullptr;
  Band pageHeader;
  int pageHeaderLines = 0;
  Band reportFooter;
  PrintSetup setup;
};

// DFPRNCFG: a new print configuration for the report id, with the setup kept for that id (at
// first: the printer, the files "<EnvId>.TXT" and "<EnvId>.PDF" in the table folder).
ReportBuffer DFPRNCFG(const std::string& envId, const std::string& subId = "");
// The setup kept for a report id, which DFPRNCFG starts from; DFPRNSTART keeps each run's choice
// there. Setting one configures the output of runs without a person.
PrintSetup keptPrintSetup(const std::string& envId);
void keepPrintSetup(const std::string& envId, const PrintSetup& setup);
// DFPRNMENU: the print menu; true when the user chose to print, the choice then in
// buffer.setup. Without a person the configured setup is used at once.
bool DFPRNMENU(ReportBuffer& buffer);
// DFPRNSTART: prints on the chosen device; false when nothing went out (told in an error box).
// The setup is kept for the report id afterwards.
bool DFPRNSTART(ReportBuffer& buffer);

// DFPRINT: inside a band, prints `value` through `picture` (xbase pictures; none: the value as
// it is) at the band's `row` and `column`, bold with attribute 1. Outside a print it does
// nothing.
void DFPRINT(int row, int column, const xbase::Value& value, std::string_view picture = {},
             int attribute = 0);
// DFPRNPAGE: the number of the page being printed (0 outside a print).
int DFPRNPAGE();

// The pages of a report: the walk of buffer.vr with the buffer's bands and page length.
// REQUIRES: buffer.vr is set and its main table is open in the active workspace.
std::vector<ReportPage> renderReport(const ReportBuffer& buffer);

// The skeleton of a report module (STMnnnR). A report supplies its id, table and page header
// height, its title, its data definition and its bands; EXE runs it: configuration, table,
// data definition (once), print menu, print, close.
class Report {
 public:
  Report(std::string id, std::string table, int pageHeaderLines)
      : EnvId(std::move(id)), table_(std::move(table)), pageHeaderLines_(pageHeaderLines) {}
  virtual ~Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // STMnnnREXE: the order, key scope, filter and break condition of the walk of this run (none
  // given: the whole table in order 1). Always true.
  bool EXE(int order = 0, std::function<std::string()> key = {}, std::function<bool()> filter = {},
           std::function<bool()> breakCond = {});

  const std::string EnvId;
  std::string SubId;
  OpenStack openStack;
  ReportBuffer buffer;
  DataDefinition vr;

  const std::string& table() const { return table_; }
  // A field of the main table's current record (a blank value when there is none).
  xbase::Value field(std::string_view name) const;

 protected:
  // STMnnnRDBF: opens the table through the data dictionary in order 1.
  virtual bool RDBF();
  virtual void DFCREATEGVR(DataDefinition& vr) = 0;
  // REPINI: fills the buffer (title, data definition, page header and its height, report
  // footer) and shows the print menu. A report that does not allow file output warns and shows
  // the menu again when the file is chosen; without a person to choose again it prints nothing.
  virtual bool REPINI();
  // The report's title in the current language.
  virtual std::string title() const = 0;
  // False for reports that refuse the file device (the scan reports, outside develop mode).
  virtual bool fileOutputAllowed() const { return true; }

  virtual void PAGEHEADER() = 0;
  virtual void REPORTFOOTER() {}

 private:
  std::string table_;
  int pageHeaderLines_;
};

}  // namespace kit
