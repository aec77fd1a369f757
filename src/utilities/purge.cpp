/*
 * Deletes a date range of DLYDETL or DLYSUMY rows, packs the table and rebuilds its index, with a
 * parameter form for the range. XSTM528 and XSTM529 each pick a Variant, whose table, index, key
 * expression, progress text and form drive one Purge. Purge::run opens the table exclusively and
 * measures space and the stored date range in INITVAR. It publishes its values as PRIVATE
 * variables, which the form's controls read by name through privateValue. After the form, run
 * reads xRet and the two dates from that scope. Only when xRet is true does go check the range and
 * space and then call DELETEREC, PACKDBF and REBUILDNTX in that order.
 */
#include "utilities/purge.h"

#include <sys/statvfs.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/app_state.h"
#include "common/clock.h"
#include "common/date_helpers.h"
#include "common/language.h"
#include "common/stock_code_scrambler.h"
#include "common/table_access.h"
#include "common/table_writes.h"
#include "platform/kit/form_controls.h"
#include "platform/kit/kit_calls.h"
#include "platform/text/big5.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/workspace.h"
#include "texts/keyed_texts.h"

namespace utilities {
namespace {

using namespace kit::literals;
using texts::GETMG;

// The rows visited between two progress texts of the deletion walk.
constexpr int kProgressStep = 12348;

// One purge target. The table name also serves as its alias, and form gives the range form shown
// for it.
struct Variant {
  const char* table;  // file name and alias
  const char* index;
  const char* key;
  const char* progress;
  PurgeForm& (*form)();
};

// Free bytes available to an unprivileged user (f_bavail times f_frsize). It is 0 when statvfs
// fails, which makes the space check refuse any non-empty table.
uint64_t systemFreeSpace(const std::string& folder) {
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) != 0) {
    return 0;
  }
  return static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
}

// A missing file counts as 0 bytes instead of throwing, through the error_code overload.
uint64_t fileSize(const std::string& folder, const std::string& name, const char* extension) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(xbase::resolveFileName(folder + name, extension), ec);
  return ec ? 0 : size;
}

double megabytes(uint64_t bytes) {
  return static_cast<double>(bytes) / 1024 / 1024;
}

xbase::Date dateOf(const xbase::Value& v) {
  return v.isDate() ? v.date() : xbase::Date();
}

// One job of a variant; the hand-over values are the form's PRIVATE variables.
class Purge {
 public:
  explicit Purge(const Variant& v) : v_(v) {}

  void run() {
    xbase::Value xRet(false);
    xbase::Value xPackFmDate(xbase::Date{});
    xbase::Value xPackToDate(xbase::Date{});
    // The names stay registered until run returns, so the form and its controls can read them
    // while EXE runs.
    kit::PrivateScope scope{{"xRet", &xRet},
                            {"xPackFmDate", &xPackFmDate},
                            {"xPackToDate", &xPackToDate},
                            {"xHdSize", &xHdSize},
                            {"xFileSize", &xFileSize},
                            {"xSpaceNeed", &xSpaceNeed},
                            {"xThisDrive", &xThisDrive},
                            {"xMsg", &xMsg},
                            {"xDbfFmDate", &xDbfFmDate},
                            {"xDbfToDate", &xDbfToDate}};
    if (!common::SNETUSE(common::tablePath(v_.table), true, 2)) {
      return;
    }
    xbase::WorkArea* area = xbase::Workspace::active().find(v_.table);
    // The index must open first: INITVAR seeks through it to find the stored date range.
    if (area->addIndex(v_.index).ok()) {
      INITVAR(*area);
      v_.form().EXE("a");
      // Only a true xRet leads to deletion; otherwise the table is closed untouched.
      if (xRet.logical()) {
        go(*area, dateOf(xPackFmDate), dateOf(xPackToDate));
      }
    } else {
      kit::DBMSGERR(common::engChi(std::string(v_.index) + ".NTX cannot be opened !",
                                   std::string(v_.index) + ".NTX 不能開啟 !"_b5));
    }
    xbase::Workspace::active().close(v_.table);
  }

 private:
  void INITVAR(xbase::WorkArea& area) {
    const std::string& folder = common::app().pExePath;
    xThisDrive = std::string();  // folders have no drive letter here
    xMsg = common::engChi("Process time is around 5 minutes to over an hour",
                          "需要時間可能由5分鐘至超過1小時"_b5);
    freeBytes_ = freeSpaceSource()(folder);
    fileBytes_ = fileSize(folder, v_.table, ".DBF") + fileSize(folder, v_.index, ".NTX");
    xHdSize = megabytes(freeBytes_);
    xFileSize = megabytes(fileBytes_);
    // Twice the table and index together. Example: a 300 MB table and a 212 MB index give 512, so
    // 1024.00Mb is needed.
    xSpaceNeed = megabytes(fileBytes_) * 2;
    // The newest stored date is the TxDate at an exact seek hit for STENCODE(5); without a hit it
    // stays empty.
    if (area.seek(common::STENCODE(5)).ok() && area.found()) {
      xDbfToDate = area.field("TxDate").value();
    }
    // The oldest stored date is read from the row one step before where the seek for STENCODE(6)
    // lands. It stays empty when that seek misses or the step fails.
    if (area.seek(common::STENCODE(6)).ok() && area.found() && area.skip(-1).ok()) {
      xDbfFmDate = area.field("TxDate").value();
    }
  }

  void go(xbase::WorkArea& area, xbase::Date from, xbase::Date to) {
    if (from.isEmpty() || to.isEmpty()) {
      // The form refuses empty dates; a range without both ends deletes nothing.
      kit::DBMSGERR(common::engChi("Date range error !", "日期錯誤 !"_b5));
      return;
    }
    if (from > to) {
      kit::DBMSGERR(common::engChi("Date range error !", "日期錯誤 !"_b5));
      return;
    }
    // Same rule as the shown Space Need: free space must reach twice the table plus index, as
    // measured once in INITVAR before the form.
    if (freeBytes_ < 2 * fileBytes_) {
      kit::DBMSGERR(common::engChi("Not enough harddisk space to process !", "硬碟空間不足 !"_b5));
      return;
    }
    kit::DBMSGON(v_.progress);
    if (!DELETEREC(area, from, to)) {
      // Nothing was packed: the table keeps every row and its index still describes it.
      kit::DBMSGOFF();
      return;
    }
    // Packing follows only a fully committed deletion. The index is rebuilt after the progress
    // message closes, under its own message.
    PACKDBF(area);
    kit::DBMSGOFF();
    REBUILDNTX(area);
    // The purge is done once the packed table and its new index are on the disk.
    if (xbase::Status s = area.sync(); !s.ok()) {
      kit::DBMSGERR(s.message());
    }
  }

  // Marks the rows of the range deleted. When a step fails the run stops there, the rows it
  // marked are recalled (the table is as it was) and the failure is told; false.
  bool DELETEREC(xbase::WorkArea& area, xbase::Date from, xbase::Date to) {
    // With no index active, goTop and skip follow record order. REBUILDNTX builds the index again
    // afterwards.
    area.clearIndexes();
    const uint32_t total = area.recCount().ok() ? *area.recCount() : 0;
    int counter = 0;
    std::vector<uint32_t> marked;
    // The first failure has been told; when the marks cannot all be taken back, that is told
    // too (the rows left marked are hidden until they are recalled or packed).
    auto undo = [&area, &marked] {
      xbase::Status first;
      for (uint32_t recno : marked) {
        xbase::Status s = area.goTo(recno);
        if (s.ok()) {
          s = area.recall();
        }
        if (!s.ok() && first.ok()) {
          first = s;
        }
      }
      if (xbase::Status s = area.commit(); !s.ok() && first.ok()) {
        first = s;
      }
      if (!first.ok()) {
        common::tellWriteFailed(
            area.alias(),
            xbase::Status::IoError("rows of the range stay marked deleted: " + first.message()));
      }
      return false;
    };
    xbase::Status s = area.goTop();
    for (; !area.eof() && s.ok(); s = area.skip(1)) {
      // counter climbs from 0 to 12347 between updates. The first progress text therefore appears
      // at the 12348th row visited and then every 12348 rows, so a 30000-row walk shows it twice.
      if (counter > kProgressStep - 2) {
        kit::DBMSGUPD(std::to_string(area.recno()) + "/" + std::to_string(total));
        counter = 0;
      } else {
        ++counter;
      }
      // A TxDate that is not a date is read as an empty Date. Both ends of the range are
      // inclusive.
      const xbase::Date day = dateOf(area.field("TxDate").value());
      if (day >= from && day <= to) {
        if (!common::written(area, area.deleteRecord())) {
          return undo();
        }
        // The record number is kept only after the delete is written, so undo recalls exactly the
        // rows this walk marked.
        marked.push_back(area.recno());
      }
    }
    // A failed skip ends the loop with s not ok. walked reports it, and the marks are taken back
    // just as after a failed delete.
    if (!common::walked(area, s) || !common::commitTable(area)) {
      return undo();
    }
    return true;
  }

  void PACKDBF(xbase::WorkArea& area) {
    kit::DBMSGUPD(common::app().pSysLang == "CHI" ? "正在整理DBF檔案, 請耐心等候..."_b5
                                                  : std::string("Packing data..."));
    // A pack failure is shown, and the job still goes on to rebuild the index and sync.
    if (xbase::Status s = area.pack(); !s.ok()) {
      kit::DBMSGERR(s.message());
    }
    (void)xbase::Workspace::active().commitAll();
  }

  // The index is built anew over the packed table while the table is still held exclusively.
  void REBUILDNTX(xbase::WorkArea& area) {
    const std::string message =
        common::app().pSysLang == "CHI" ? "整理NTX檔案"_b5 : std::string("Rebuild NTX");
    kit::DBMSGON(message);
    int shown = -1;
    xbase::Status s = area.createIndex(v_.index, v_.key, false, [&](uint32_t done, uint32_t total) {
      // Widened to 64 bits before multiplying: 50,000,000 rows done times 100 would not fit in 32
      // bits. An empty table reports 100%.
      const int percent = total == 0 ? 100 : static_cast<int>(uint64_t{done} * 100 / total);
      // shown starts at -1, so the first callback always updates the message. Later ones update it
      // only when the whole percent changes.
      if (percent != shown) {
        shown = percent;
        kit::DBMSGUPD(message + " " + std::to_string(percent) + "%");
      }
    });
    kit::DBMSGOFF();
    if (!s.ok()) {
      kit::DBMSGERR(s.message());
    }
  }

  const Variant& v_;
  xbase::Value xHdSize{0.0};
  xbase::Value xFileSize{0.0};
  xbase::Value xSpaceNeed{0.0};
  xbase::Value xThisDrive{std::string()};
  xbase::Value xMsg{std::string()};
  xbase::Value xDbfFmDate{xbase::Date()};
  xbase::Value xDbfToDate{xbase::Date()};
  uint64_t freeBytes_ = 0;
  uint64_t fileBytes_ = 0;
};

const Variant kDetail{"DLYDETL", "DLYDETL1", "StCode2+DESCEND(dtos(TxDate))+str(Seq2,4,0)",
                      "STM528", []() -> PurgeForm& { return STM528F(); }};
const Variant kSummary{"DLYSUMY", "DLYSUMY1", "StCode2+DESCEND(dtos(TxDate))", "STM529",
                       []() -> PurgeForm& { return STM529F(); }};

// Gives an empty Value when no PrivateScope holds the name, so the form shows blanks if it is
// opened outside Purge::run.
xbase::Value privateValue(const char* name) {
  xbase::Value* v = kit::PrivateScope::find(name);
  return v != nullptr ? *v : xbase::Value();
}

}  // namespace

std::function<uint64_t(const std::string& folder)>& freeSpaceSource() {
  // Starts as systemFreeSpace; assigning another function changes what every later INITVAR
  // measures.
  static std::function<uint64_t(const std::string&)> source = systemFreeSpace;
  return source;
}

std::string sizeText(double megabytes) {
  char text[32];
  // Always two decimals: 1536 gives "1536.00", then "1536.00Mb".
  std::snprintf(text, sizeof text, "%.2f", megabytes);
  return std::string(text) + "Mb";
}

void XSTM528() {
  Purge(kDetail).run();
}

void XSTM529() {
  Purge(kSummary).run();
}

Stm528f& STM528F() {
  return kit::screenObject<Stm528f>();
}

Stm529f& STM529F() {
  return kit::screenObject<Stm529f>();
}

bool PurgeForm::SFMDATE(int moment) {
  // Passes at every moment except 2 and 3, where the date must not be empty.
  return (moment != 2 && moment != 3) || !dateOf(sPackFmDate).isEmpty();
}

bool PurgeForm::STODATE(int moment) {
  return (moment != 2 && moment != 3) || !dateOf(sPackToDate).isEmpty();
}

std::vector<kit::ParamForm::Param> PurgeForm::params() {
  return {{"PackFmDate", &sPackFmDate, xbase::Date()}, {"PackToDate", &sPackToDate, xbase::Date()}};
}

std::unique_ptr<kit::Window> PurgeForm::build() {
  auto w = paramWindow(kit::GridRect{1, 11, 21, 69}, GETMG(m_titleKey));
  // A hand-over value of the process; a size as its size text.
  auto shown = [](const char* name) {
    // Numbers become size texts, so xHdSize 2048.5 shows as 2048.50Mb. xMsg and any other text
    // pass through unchanged.
    return [name] {
      xbase::Value v = privateValue(name);
      return v.isNumber() ? xbase::Value(sizeText(v.number())) : v;
    };
  };
  std::vector<kit::Control>& cs = w->W_CONTROL;
  cs.push_back(text("say0007", 1, 3, GETMG("Today")));
  cs.push_back(text("say0009", 1, 11, ":"));
  cs.push_back(text("say0013", 3, 4, GETMG("From")));
  cs.push_back(text("say0017", 3, 11, ":"));
  cs.push_back(text("say0014", 4, 4, GETMG("To")));
  cs.push_back(text("say0018", 4, 11, ":"));
  cs.push_back(text("say0028", 6, 4, GETMG("Exist Date")));
  cs.push_back(text("say0031", 6, 31, "-"));
  cs.push_back(text("say0026", 8, 7, GETMG(m_sizeKey)));
  cs.push_back(text("say0019", 9, 7, GETMG("Harddisk Space")));
  cs.push_back(text("say0023", 10, 7, GETMG("Space Need")));
  cs.push_back(okButton(GETMG("Ok"), 14, 3, 18, 12));
  cs.push_back(cancelButton(GETMG("Cancel"), 14, 17, 18, 26));
  cs.push_back(edit(
      "PackFmDate", &sPackFmDate, 3, 13, "99/99/9999", [this](int m) { return SFMDATE(m); },
      "date"));
  cs.push_back(edit(
      "PackToDate", &sPackToDate, 4, 13, "99/99/9999", [this](int m) { return STODATE(m); },
      "date"));
  namespace controls = kit::controls;
  cs.push_back(controls::expression("exp0008", 1, 13, "99/99/9999",
                                    [] { return xbase::Value(common::now().date); }));
  cs.push_back(controls::expression("exp0012", 1, 24, "XXXXX", [] {
    return xbase::Value("(" + common::DOWSTR(common::now().date) + ")");
  }));
  cs.push_back(controls::expression("exp0021", 9, 24, std::string(21, 'X'), shown("xHdSize")));
  cs.push_back(controls::expression("exp0024", 10, 24, std::string(21, 'X'), shown("xSpaceNeed")));
  cs.push_back(controls::expression("exp0025", 12, 4, std::string(51, 'X'), shown("xMsg")));
  cs.push_back(controls::expression("exp0027", 8, 24, std::string(21, 'X'), shown("xFileSize")));
  // Stays empty when INITVAR found no stored date.
  cs.push_back(controls::expression("exp0030", 6, 20, "99/99/9999",
                                    [] { return privateValue("xDbfFmDate"); }));
  cs.push_back(controls::expression("exp0032", 6, 33, "99/99/9999",
                                    [] { return privateValue("xDbfToDate"); }));
  return w;
}

}  // namespace utilities
