/*
 * Runs a report over a table. A Walk moves through the main table within the key prefix, filter
 * and break condition. A Pager lays the printed bands out on pages, each page starting with the
 * page header. renderReport points the thread-local tPrint at its state, so that DFPRINT and
 * DFPRNPAGE reach the band and page in progress, and it prints group headers and footers when
 * group keys change. DFPRNSTART renders the pages and sends them to a file, the preview or a
 * printer. On success it keeps the print setup under the environment id, for the next DFPRNCFG.
 */
#include "platform/kit/report.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/kit/browse.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/report_output.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/picture.h"
#include "platform/xbase/workspace.h"

namespace kit {
namespace {

// A function-local static, so the map exists on first use. Setups live for the whole run, keyed by
// environment id.
std::map<std::string, PrintSetup>& keptSetups() {
  static std::map<std::string, PrintSetup> setups;
  return setups;
}

std::string inTableFolder(const std::string& name) {
  const std::string& folder = tableFolder();
  if (folder.empty()) {
    return name;
  }
  // Joins with exactly one slash: folder "data" or "data/" with "R.TXT" both give "data/R.TXT".
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The band being printed: DFPRINT writes its rows.
struct BandRows {
  std::vector<ReportLine> rows;
};

// The print in progress on this thread: the band being printed and the page number.
struct PrintState {
  BandRows* band = nullptr;
  int page = 0;
};
// renderReport saves and restores this, so a report rendered inside another leaves the outer
// report's state as it was.
thread_local PrintState* tPrint = nullptr;

// The walk of the main table within the run's key scope, filter and break condition.
class Walk {
 public:
  Walk(xbase::WorkArea& area, const DataDefinition& vr) : a_(area), vr_(vr) {}

  bool first() {
    // A positive run order wins over the main file's order. Order 0 and orders 1 to indexCount are
    // set; any other value leaves the current order.
    int order = vr_.order > 0 ? vr_.order : vr_.main.order;
    if (order >= 0 && order <= a_.indexCount()) {
      // The order is one of the table's (checked above): setting it does not fail.
      (void)a_.setOrder(order);
    }
    // Seeks the key only when an index is active; otherwise it starts at the top, and inRange then
    // skips the key test.
    xbase::Status s = vr_.key && a_.order() > 0 ? a_.seek(vr_.key()) : a_.goTop();
    return s.ok() && settle();
  }
  bool next() { return a_.skip(1).ok() && settle(); }

 private:
  // Moves on to the first accepted row from here; false at the end of the range.
  bool settle() {
    // Rows that fail the filter are skipped, but the first row outside the range ends the walk.
    while (inRange()) {
      if (!vr_.filter || vr_.filter()) {
        return true;
      }
      if (!a_.skip(1).ok()) {
        return false;
      }
    }
    return false;
  }
  bool inRange() const {
    if (a_.eof()) {
      return false;
    }
    if (vr_.key && a_.order() > 0) {
      std::string key = vr_.key();
      std::string rowKey = a_.indexKey(a_.order()).key(a_.recordBytes().data(), a_.recno());
      // Prefix match: key "AB" accepts row key "AB12" but not "AC01".
      if (rowKey.compare(0, key.size(), key) != 0) {
        return false;
      }
    }
    // When a break condition is set, the range ends at the first row for which it is true.
    return !(vr_.breakCond && vr_.breakCond());
  }

  xbase::WorkArea& a_;
  const DataDefinition& vr_;
};

// Lays the bands out on pages.
class Pager {
 public:
  Pager(const ReportBuffer& buffer, PrintState& state) : buffer_(buffer), state_(state) {
    // A negative header count becomes 0, and a page holds at least one line after the header:
    // header 5 with page length 3 gives 6 lines.
    headerLines_ = std::max(buffer.pageHeaderLines, 0);
    pageLines_ = std::max(buffer.setup.pageLines, headerLines_ + 1);
  }

  // The first page and its header.
  void start() { newPage(); }

  // Prints a band of `declared` lines (0: as many as it prints).
  void band(const Band& routine, int declared) {
    if (!routine) {
      return;
    }
    // A band whose declared height does not fit starts a new page, unless the page holds only its
    // header, where a new page would not help.
    if (declared > 0 && declared > room() && hasBody()) {
      newPage();
    }
    place(render(routine), declared);
  }

  std::vector<ReportPage> finish() { return std::move(pages_); }

 private:
  int room() const { return pageLines_ - static_cast<int>(pages_.back().lines.size()); }
  bool hasBody() const { return static_cast<int>(pages_.back().lines.size()) > headerLines_; }

  BandRows render(const Band& routine) {
    BandRows rows;
    BandRows* outer = state_.band;
    // While the routine runs, DFPRINT writes into this fresh buffer; the previous band is restored
    // afterwards.
    state_.band = &rows;
    routine();
    state_.band = outer;
    return rows;
  }

  void place(const BandRows& rows, int declared) {
    // The height is the declared count or the printed count, whichever is larger: declared 3 and
    // printed 5 give 5. Missing lines become blank lines.
    int height = std::max(declared, static_cast<int>(rows.rows.size()));
    if (height > room() && hasBody()) {
      newPage();
    }
    for (int i = 0; i < height; ++i) {
      // A band taller than the room left continues on the next page, after that page's header.
      if (room() <= 0) {
        newPage();
      }
      pages_.back().lines.push_back(i < static_cast<int>(rows.rows.size())
                                        ? rows.rows[static_cast<size_t>(i)]
                                        : ReportLine{});
    }
  }

  void newPage() {
    // Pages are numbered from 1. The number is set before the header renders, so DFPRNPAGE inside
    // the header gives this page.
    pages_.push_back(ReportPage{static_cast<int>(pages_.size()) + 1, {}});
    state_.page = pages_.back().number;
    BandRows header = buffer_.pageHeader ? render(buffer_.pageHeader) : BandRows{};
    // The header takes at least headerLines lines, padded with blank lines, or more if it printed
    // more.
    for (int i = 0; i < headerLines_ || i < static_cast<int>(header.rows.size()); ++i) {
      pages_.back().lines.push_back(i < static_cast<int>(header.rows.size())
                                        ? header.rows[static_cast<size_t>(i)]
                                        : ReportLine{});
    }
  }

  const ReportBuffer& buffer_;
  PrintState& state_;
  int headerLines_ = 0;
  int pageLines_ = 0;
  std::vector<ReportPage> pages_;
};

void call(const std::function<void()>& routine) {
  if (routine) {
    routine();
  }
}

std::vector<xbase::Value> groupKeys(const DataDefinition& vr) {
  std::vector<xbase::Value> keys;
  for (const ReportGroup& g : vr.groups) {
    // A group without a key routine gets a default Value for its key.
    keys.push_back(g.key ? g.key() : xbase::Value());
  }
  return keys;
}

}  // namespace

void DFVRADDFLE(DataDefinition& vr, ReportFile file) {
  vr.main = std::move(file);
}

void DFGRPCREATE(DataDefinition& vr, ReportGroup group) {
  vr.groups.push_back(std::move(group));
}

void DFUPDVR(DataDefinition& vr, int order, std::function<std::string()> key,
             std::function<bool()> filter, std::function<bool()> breakCond) {
  vr.order = order;
  vr.key = std::move(key);
  vr.filter = std::move(filter);
  vr.breakCond = std::move(breakCond);
}

PrintSetup keptPrintSetup(const std::string& envId) {
  auto kept = keptSetups().find(envId);
  if (kept != keptSetups().end()) {
    return kept->second;
  }
  PrintSetup setup;
  setup.fileName = inTableFolder(envId + ".TXT");
  setup.pdfFile = inTableFolder(envId + ".PDF");
  return setup;
}

void keepPrintSetup(const std::string& envId, const PrintSetup& setup) {
  keptSetups()[envId] = setup;
}

ReportBuffer DFPRNCFG(const std::string& envId, const std::string& subId) {
  ReportBuffer buffer;
  buffer.EnvId = envId;
  buffer.SubId = subId;
  buffer.setup = keptPrintSetup(envId);
  return buffer;
}

bool DFPRNMENU(ReportBuffer& buffer) {
  std::optional<PrintSetup> chosen = ui().printMenu(buffer.title, buffer.setup);
  if (!chosen) {
    return false;
  }
  buffer.setup = *chosen;
  return true;
}

std::vector<ReportPage> renderReport(const ReportBuffer& buffer) {
  PrintState state;
  PrintState* outer = tPrint;
  tPrint = &state;
  Pager pager(buffer, state);
  const DataDefinition& vr = *buffer.vr;
  xbase::WorkArea* area = xbase::Workspace::active().find(vr.main.alias);
  std::optional<Walk> walk;
  if (area != nullptr) {
    walk.emplace(*area, vr);
  }
  // When no work area has the alias, or no row is accepted, the report holds only the page header
  // and the report footer.
  bool more = walk && walk->first();
  pager.start();  // on the first row
  call(vr.main.clear);
  std::vector<xbase::Value> keys;
  if (more) {
    keys = groupKeys(vr);
    for (const ReportGroup& g : vr.groups) {
      call(g.clear);
    }
    for (const ReportGroup& g : vr.groups) {
      pager.band(g.header, g.headerLines);
    }
  }
  // Footers print innermost first, from the last group down to `from`, each only when its
  // footerWhen is unset or returns true.
  auto footers = [&](size_t from) {
    for (size_t i = vr.groups.size(); i-- > from;) {
      const ReportGroup& g = vr.groups[i];
      if (!g.footerWhen || g.footerWhen()) {
        pager.band(g.footer, g.footerLines);
      }
    }
  };
  // The record number of the last printed row; it stays 0 while no row has been printed, and then
  // no closing footers print.
  uint32_t previous = 0;
  while (more) {
    pager.band(vr.main.body, vr.main.bodyLines);
    call(vr.main.add);
    previous = area->recno();
    if (!walk->next()) {
      break;
    }
    std::vector<xbase::Value> now = groupKeys(vr);
    size_t changed = 0;
    // Finds the outermost group whose key changed. Keys (A,1) followed by (A,2) give changed 1, so
    // group 1 and every group inside it close and open again, while group 0 goes on.
    while (changed < now.size() && now[changed] == keys[changed]) {
      ++changed;
    }
    if (changed < now.size()) {
      uint32_t current = area->recno();
      // The footers show the group that ended. A record that cannot be read shows as a read
      // error of the report's next record.
      (void)area->goTo(previous);
      footers(changed);
      (void)area->goTo(current);
      // The clears run before the headers, for the changed group and every group inside it.
      for (size_t i = changed; i < vr.groups.size(); ++i) {
        call(vr.groups[i].clear);
      }
      for (size_t i = changed; i < vr.groups.size(); ++i) {
        pager.band(vr.groups[i].header, vr.groups[i].headerLines);
      }
    }
    keys = std::move(now);
  }
  if (previous != 0) {
    // The last group's footers; a record that cannot be read leaves them on the current one.
    (void)area->goTo(previous);
    footers(0);
  }
  // The report footer has no declared height; it takes as many lines as it prints.
  pager.band(buffer.reportFooter, 0);
  tPrint = outer;
  return pager.finish();
}

bool DFPRNSTART(ReportBuffer& buffer) {
  if (buffer.vr == nullptr) {
    return false;
  }
  // Every page is rendered first; the job is then handed to the chosen device.
  PrintJob job = makePrintJob(buffer.title, renderReport(buffer), buffer.setup.pageLines,
                              buffer.setup.pdfFile);
  xbase::Status s;
  switch (buffer.setup.device) {
    case PrintDevice::kFile:
      s = writeReportFile(job, buffer.setup.fileName);
      break;
    case PrintDevice::kPreview:
      // The preview returns no status; s keeps its default value.
      ui().previewReport(job);
      break;
    case PrintDevice::kPrinter: {
      std::string where;
      s = pagePrinter() != nullptr ? pagePrinter()->print(job, &where)
                                   : xbase::Status::NotFound("No printer is available");
      break;
    }
  }
  if (!s.ok()) {
    DBMSGERR(s.message());
    return false;
  }
  // Only a successful print keeps the setup, so the next DFPRNCFG for this EnvId starts from it.
  keepPrintSetup(buffer.EnvId, buffer.setup);
  return true;
}

void DFPRINT(int row, int column, const xbase::Value& value, std::string_view picture,
             int attribute) {
  // Ignored outside a band's render and for negative rows.
  if (tPrint == nullptr || tPrint->band == nullptr || row < 0) {
    return;
  }
  std::vector<ReportLine>& rows = tPrint->band->rows;
  // The rows grow to the highest row printed, and the rows in between stay blank: printing only
  // row 2 gives three lines.
  if (rows.size() <= static_cast<size_t>(row)) {
    rows.resize(static_cast<size_t>(row) + 1);
  }
  // The value is formatted by the picture, and the marking flag is true only for attribute 1.
  rows[static_cast<size_t>(row)].print(column, xbase::transform(value, picture), attribute == 1);
}

int DFPRNPAGE() {
  return tPrint != nullptr ? tPrint->page : 0;
}

// ---- Report ------------------------------------------------------------------------------------

bool Report::EXE(int order, std::function<std::string()> key, std::function<bool()> filter,
                 std::function<bool()> breakCond) {
  // Each run starts from a fresh buffer that carries the setup kept for EnvId.
  buffer = DFPRNCFG(EnvId, SubId);
  if (RDBF()) {
    if (vr.empty()) {
      DFCREATEGVR(vr);
    }
    DFUPDVR(vr, order, std::move(key), std::move(filter), std::move(breakCond));
    if (REPINI()) {
      DFPRNSTART(buffer);
    }
  }
  // The tables opened for the run are closed whether or not it printed, and EXE returns true
  // either way.
  DFCLOSE(openStack, true, true);
  return true;
}

bool Report::RDBF() {
  return DFUSE(table_, 1, openStack);
}

bool Report::REPINI() {
  for (;;) {
    buffer.title = title();
    buffer.vr = &vr;
    buffer.pageHeader = [this] { PAGEHEADER(); };
    buffer.pageHeaderLines = pageHeaderLines_;
    buffer.reportFooter = [this] { REPORTFOOTER(); };
    bool print = DFPRNMENU(buffer);
    // The loop repeats only when file output was chosen and is refused. A cancelled menu, any
    // other device, or allowed file output returns at once.
    if (!print || buffer.setup.device != PrintDevice::kFile || fileOutputAllowed()) {
      return print;
    }
    DBMSGW(kitWord(KitWord::kFileOutputRefused));
    if (!ui().interactive()) {
      return false;  // nobody to choose again
    }
  }
}

xbase::Value Report::field(std::string_view name) const {
  return fieldValue(table_, name);
}

}  // namespace kit
