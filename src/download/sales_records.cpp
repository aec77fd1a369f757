/*
 * Stores a day's sales-record tokens in the STM900 work table and turns them into the detail data
 * file. generateDay empties the table, then hooks a SalesCollector into the run's salesLine and
 * salesSectionStart callbacks while generateSummary runs. The collector appends each token of a
 * stock as one row. When the summary is written and detail is wanted, generateDetail walks the
 * rows in record order and uses judgeToken to tell deals from time-of-day marks. It then writes
 * each deal through a DataFileWriter with a sequence number counted per stock. The first storing
 * error stops all further appends and keeps the detail file from being made.
 */
#include "download/sales_records.h"

#include <algorithm>

#include "common/error_log.h"
#include "common/language.h"
#include "common/table_access.h"
#include "download/report_text.h"
#include "master/table_fields.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/number_text.h"
#include "platform/xbase/record_codec.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"

namespace download {
namespace {

using namespace kit::literals;
using xbase::Status;

// The width of TransStr. generateDay() leaves longer tokens out beforehand and append() refuses
// them, so a token is never cut to fit.
constexpr int kTokenWidth = 40;

}  // namespace

// Declares STM900 with the two fields that append() and walk() use. TransStr is as wide as
// kTokenWidth.
Status registerWorkTable(xbase::DataDictionary& dictionary) {
  xbase::TableDecl t;
  t.fileName = "STM900";
  t.alias = "Stm900";
  t.fields = {master::field("StCode", xbase::FieldType::kNumeric, 5),
              master::field("TransStr", xbase::FieldType::kCharacter, kTokenWidth)};
  return dictionary.addMissing({t});
}

SalesWorkTable::~SalesWorkTable() {
  close();
}

bool SalesWorkTable::open() {
  // Any table already open is closed first, so a second open() does not leave the first alias
  // open.
  close();
  if (!common::SNETUSE("STM900", /*exclusive=*/true, 2)) {
    return false;
  }
  m_area = xbase::Workspace::active().current();
  // The alias is kept before the null check so that close() can use it. A table lacking either
  // field is logged and closed again, and the object stays unopened.
  m_alias = m_area != nullptr ? m_area->alias() : std::string();
  if (m_area == nullptr) {
    return false;
  }
  m_codeField = m_area->fieldIndex("StCode");
  m_tokenField = m_area->fieldIndex("TransStr");
  if (m_codeField < 0 || m_tokenField < 0) {
    common::SAYANDKEEPERROR(8, "STM900 Error:STM900 lacks the field StCode or TransStr");
    close();
    return false;
  }
  return true;
}

void SalesWorkTable::close() {
  // m_area is cleared, so a second close() does nothing.
  if (m_area != nullptr) {
    xbase::Workspace::active().close(m_alias);
    m_area = nullptr;
  }
}

Status SalesWorkTable::zap() {
  return m_area != nullptr ? m_area->zap() : Status::IoError("STM900 is not open");
}

Status SalesWorkTable::append(int code, std::string_view token) {
  if (m_area == nullptr) {
    return Status::IoError("STM900 is not open");
  }
  // Too long a token is refused with InvalidArgument, not cut. E.g. a 41-byte token fails.
  if (token.size() > static_cast<size_t>(kTokenWidth)) {
    return Status::InvalidArgument("STM900: a sales-record token is longer than " +
                                   std::to_string(kTokenWidth) + " bytes: " + std::string(token));
  }
  // The record is written once, with both fields.
  return m_area->appendAt(
      {{m_codeField, xbase::Value(code)}, {m_tokenField, xbase::Value(std::string(token))}});
}

Status SalesWorkTable::walk(const std::function<void(int, std::string_view)>& each) {
  if (m_area == nullptr) {
    return Status::IoError("STM900 is not open");
  }
  // Pending appends are committed first, so that the raw record bytes read below include every row
  // written so far.
  if (Status s = m_area->commit(); !s.ok()) {
    return s;
  }
  // The rows are read in place, in record order, skipping what a walk in record order skips.
  xbase::Result<uint32_t> count = m_area->recCount();
  if (!count.ok()) {
    return count.status();
  }
  const xbase::FieldDescriptor& code = m_area->schema().field(m_codeField);
  const xbase::FieldDescriptor& token = m_area->schema().field(m_tokenField);
  // Fields are decoded straight from each record buffer through the schema's descriptors, not by
  // moving the area's current record. Deleted rows are skipped only while deleted rows are hidden.
  const bool skipDeleted = xbase::deletedHidden();
  for (uint32_t recno = 1; recno <= *count; ++recno) {
    xbase::Result<const char*> record = m_area->table().record(recno);
    if (!record.ok()) {
      return record.status();
    }
    if (skipDeleted && (*record)[0] == xbase::kRecordDeleted) {
      continue;
    }
    // StCode is read as a number and cut to int. TransStr is trimmed of its pad blanks at both
    // ends.
    each(static_cast<int>(xbase::val(xbase::fieldBytes(code, *record))),
         blanksTrimmed(xbase::fieldBytes(token, *record)));
  }
  // On success the area is left one past the last record.
  return m_area->goTo(*count + 1);
}

void SalesCollector::add(const SalesLine& line) {
  // Only a stock's first line carries the code; its later lines reuse m_code. A code of zero or
  // less, which is also the state after startSection(), resets m_code to 0 and drops the line's
  // tokens.
  if (line.first) {
    m_code = line.code;
  }
  if (m_code <= 0) {
    m_code = 0;
    return;
  }
  for (std::string_view token : line.tokens) {
    m_store(m_code, token);
  }
}

// A leading trade-type letter (C, M, U, Y, D, P or X) moves into `type` and is stripped; every
// other token keeps type "0". A remaining token that starts with 1-9 is a deal. E.g. "1,000-12.5"
// gives shares 1000 and price 12.5, while "12.5" with no dash gives price 12.5 and shares 0. A
// token starting with "0" is never a deal.
SalesToken judgeToken(std::string_view raw) {
  SalesToken t;
  std::string_view token = blanksTrimmed(raw);
  if (!token.empty()) {
    switch (token[0]) {
      case 'C':
      case 'M':
      case 'U':
      case 'Y':
      case 'D':
      case 'P':
      case 'X':
        t.type[0] = token[0];
        token.remove_prefix(1);
        break;
      default:
        break;
    }
  }
  if (!token.empty() && token[0] >= '1' && token[0] <= '9') {
    t.kind = SalesToken::Kind::kDeal;
    // numberOf() skips the commas.
    const auto dash = std::find(token.begin(), token.end(), '-');
    if (dash == token.end()) {
      t.price = numberOf(token);
    } else {
      const auto at = static_cast<size_t>(dash - token.begin());
      t.shares = numberOf(token.substr(0, at));
      t.price = numberOf(token.substr(at + 1));
    }
    return t;
  }
  // The checks run in this order, so a token holding both ">" and "]<" counts as "am".
  if (big5Contains(token, ">")) {
    t.mark = "am";
  } else if (big5Contains(token, "//")) {
    t.mark = "pm";
  } else if (big5Contains(token, "]<")) {
    t.mark = "af";
  }
  if (!t.mark.empty()) {
    t.kind = SalesToken::Kind::kMark;
  }
  return t;
}

bool generateDetail(SalesWorkTable& table, ReportRun& run, const std::string& mainText) {
  const std::string folder = run.dataFolder;
  DataFileWriter writer(DataFileWriter::Kind::kDetail, folder + detailWorkName(run.tradeDate),
                        folder + detailFileName(run.tradeDate));
  Status status = writer.open();
  if (!status.ok()) {
    common::SAYANDKEEPERROR(8, "STM900 Error:" + status.message());
    return false;
  }
  // The sequence restarts whenever the walked code changes, which relies on a stock's rows lying
  // together. The mark starts as "bf" for each stock, and each mark token applies to the deals
  // that follow it.
  int current = 0;
  int sequence = 0;
  bool overflowTold = false;
  std::string mark = "bf";
  long rows = 0;
  // A deal that cannot be written is left out with one line in the log; a stock with more deals
  // than the sequence can number keeps its first ones, and is told once.
  auto leaveOut = [&run](const std::string& why) {
    run.leaveOut(why + " - left out of " + detailFileName(run.tradeDate));
  };
  const std::string what = common::engChi("Process detail ", "處理買賣數據 "_b5);
  DealRecord d;  // one for all the deals, so that its texts keep their room
  d.day = run.tradeDate;
  // Once `status` has failed, the callback still counts rows and progress but writes nothing more;
  // the walk itself goes on to the end.
  Status walked = table.walk([&](int code, std::string_view token) {
    ++rows;
    run.count(what);
    if (!status.ok()) {
      return;
    }
    if (code != current) {
      current = code;
      sequence = 0;
      overflowTold = false;
      mark = "bf";
    }
    const SalesToken t = judgeToken(token);
    if (t.kind == SalesToken::Kind::kMark) {
      mark = t.mark;
      return;
    }
    if (t.kind != SalesToken::Kind::kDeal) {
      return;
    }
    if (sequence >= kMaxDealsOfStock) {
      if (!overflowTold) {
        overflowTold = true;
        leaveOut("stock " + std::to_string(code) + ": more than " +
                 std::to_string(kMaxDealsOfStock) + " deals in the day, those after the " +
                 std::to_string(kMaxDealsOfStock) + "th");
      }
      return;
    }
    d.code = code;
    d.sequence = sequence + 1;
    d.shares = t.shares;
    d.price = t.price;
    d.turnover = dealTurnover(t.shares, t.price);
    d.mark = mark;
    d.type = t.type;
    // A deal that the writer refuses without failing as a whole is logged and left out, and its
    // sequence number goes to the next deal. If the writer itself has failed, `status` stays bad
    // and ends the generation.
    status = writer.addDeal(d);
    if (status.ok()) {
      ++sequence;
    } else if (!writer.failed()) {
      leaveOut(status.message());
      status = Status::Ok();
    }
  });
  // An error from the callback comes before the walk's own status, and settle() runs only when
  // both are fine.
  if (status.ok()) {
    status = walked;
  }
  if (status.ok()) {
    status = writer.settle();
  }
  if (!status.ok()) {
    common::SAYANDKEEPERROR(8, "STM900 Error:No detail data file for " + run.tradeDate.toText() +
                                   ": " + status.message());
    return false;
  }
  const long deals = writer.count();
  // `rows` counts every row walked, while `deals` counts only the deals written. An empty day
  // still gets a finished file and a note. From 1 to 499 written deals only warns, e.g. 120 deals
  // logs the checksum warning naming mainText. Rows with no deal written give no warning.
  if (rows == 0) {
    common::SAYANDKEEPERROR(
        5, common::engChi("No detail data on ", "這天無買賣數據  "_b5) + run.tradeDate.toText());
  } else if (deals > 0 && deals < 500) {
    common::SAYANDKEEPERROR(8, "STM900 Error:Detail checksum too small today, check " + mainText);
  }
  if (Status s = writer.finish(); !s.ok()) {
    common::SAYANDKEEPERROR(8, "STM900 Error:" + s.message());
    return false;
  }
  return true;
}

bool generateDay(SalesWorkTable& table, ReportRun& run, const std::string& mainText,
                 const std::string& gemText) {
  run.readCount = 0;
  // `stored` will hold the first append error, and from then on no token is stored.
  if (Status s = table.zap(); !s.ok()) {
    common::SAYANDKEEPERROR(8, "STM900 Error:" + s.message());
    return false;
  }
  Status stored;
  SalesCollector collector([&](int code, std::string_view token) {
    if (!stored.ok()) {
      return;
    }
    if (token.size() > static_cast<size_t>(kTokenWidth)) {
      // No deal or mark is that long: the token is left out, the stock's others are kept.
      run.leaveOut("stock " + std::to_string(code) + ": a sales record of more than " +
                   std::to_string(kTokenWidth) + " bytes (" +
                   std::string(big5Prefix(token, kTokenWidth)) + "...) - left out of " +
                   detailFileName(run.tradeDate));
      return;
    }
    stored = table.append(code, token);
  });
  // The hooks capture `collector` and `stored` by reference, so they are cleared right after
  // generateSummary, before those locals go out of scope.
  run.salesLine = [&](const SalesLine& line) { collector.add(line); };
  run.salesSectionStart = [&] { collector.startSection(); };
  const bool summary = generateSummary(mainText, gemText, run);
  run.salesLine = nullptr;
  run.salesSectionStart = nullptr;
  if (!summary) {
    return false;
  }
  if (run.needDetail) {
    // A failed store skips the detail file with a logged reason, since the table holds only part
    // of the day. The result of generateDetail does not change the return value, which tells about
    // the summary alone.
    if (!stored.ok()) {
      common::SAYANDKEEPERROR(8, "STM900 Error:No detail data file for " + run.tradeDate.toText() +
                                     ": " + stored.message());
    } else {
      generateDetail(table, run, mainText);
    }
  }
  return true;
}

}  // namespace download
