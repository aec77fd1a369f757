#include "common/table_access.h"

#include <filesystem>
#include <functional>

#include "common/app_state.h"
#include "common/language.h"
#include "platform/kit/context.h"
#include "platform/kit/kit_calls.h"
#include "platform/kit/table_open.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/workspace.h"

namespace common {
namespace {

using namespace kit::literals;

enum class TryResult { kDone, kConflict, kFailed };

// The pause after a failed try. With a person at the screen it is a key wait that a key ends
// early; without one it is the kit's pause, so that another copy has time to let go.
void pauseBetweenTries() {
  kit::TONE(100, 0.1);
  if (kit::ui().interactive()) {
    kit::DFINKEY(0.5);
  } else {
    kit::ui().pause(0.5);
  }
}

// The retry scheme around `attempt`. `warnAt999` is the SNETUSE-only rule for the count 999.
bool retry(int tries, const std::function<TryResult()>& attempt,
           const std::function<bool()>& askAgain, const std::function<void()>& warnAt999) {
  const int saved = tries;
  const bool endless = tries == 0;
  int left = tries;
  while (endless || left > 0) {
    switch (attempt()) {
      case TryResult::kDone:
        return true;
      case TryResult::kFailed:
        return false;
      case TryResult::kConflict:
        break;
    }
    if (warnAt999 && left == 999) {
      warnAt999();
      return false;
    }
    pauseBetweenTries();
    --left;
    if (left == 0 && !endless) {
      if (!askAgain()) {
        return false;
      }
      left = saved;
    }
  }
  return false;
}

xbase::WorkArea* currentArea() {
  return xbase::Workspace::active().current();
}

}  // namespace

bool openWithFirstIndex(const std::vector<std::pair<std::string, bool>>& tables, int tries,
                        std::vector<std::string>* opened) {
  for (const auto& [name, exclusive] : tables) {
    if (!SNETUSE(tablePath(name), exclusive, tries)) {
      return false;
    }
    opened->push_back(name);
    xbase::WorkArea* area = xbase::Workspace::active().current();
    area->clearIndexes();
    if (xbase::Status s = area->addIndex(name + "1"); !s.ok()) {
      kit::DBMSGERR(s.message());
      return false;
    }
  }
  return true;
}

std::string tablePath(const std::string& name) {
  std::string folder = kit::tableFolder();
  if (!folder.empty() && folder.back() != '/') {
    folder += '/';
  }
  return folder + name;
}

namespace {

// The table as the user knows it: its bare name in capitals ("DLYSUMY"), without folder or
// extension.
std::string tableName(const std::string& file) {
  std::string name = std::filesystem::path(file).stem().string();
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return name;
}

}  // namespace

bool SNETUSE(const std::string& file, bool exclusive, int tries) {
  const std::string name = tableName(file);
  auto attempt = [&]() {
    auto area = xbase::Workspace::active().open(
        file, exclusive ? xbase::ShareMode::kExclusive : xbase::ShareMode::kShared);
    if (area.ok()) {
      (*area)->clearIndexes();
      return TryResult::kDone;
    }
    if (area.status().isLocked()) {
      return TryResult::kConflict;
    }
    kit::DBMSGERR(area.status().message());
    return TryResult::kFailed;
  };
  auto ask = [&]() {
    std::string text = common::engChi("File " + name + " in use, retry ?",
                                      "檔案 "_b5 + name + " 使用中, 再試  ?"_b5);
    return kit::DFALERT(
               text, {common::engChi(" Yes ", " 是 "_b5), common::engChi(" NO ", " 否 "_b5)}) == 1;
  };
  auto warn = [&]() {
    kit::DBMSGW(common::engChi("File " + name + " in use, try later !",
                               "檔案 "_b5 + name + " 使用中, 稍後再試 !"_b5));
  };
  return retry(tries, attempt, ask, warn);
}

namespace {

bool askLockAgain(const std::string& english, const std::string& chinese) {
  return kit::DFALERT(common::engChi(english, chinese),
                      {common::engChi("Yes", "是"_b5), common::engChi("NO", "否"_b5)}) == 1;
}

std::string currentAlias() {
  xbase::WorkArea* area = currentArea();
  return area != nullptr ? area->alias() : std::string();
}

}  // namespace

bool SRECLOCK(int tries) {
  auto attempt = []() {
    xbase::WorkArea* area = currentArea();
    if (area == nullptr) {
      return TryResult::kFailed;
    }
    xbase::Status s = area->lockRecord();
    return s.ok() ? TryResult::kDone : (s.isLocked() ? TryResult::kConflict : TryResult::kFailed);
  };
  auto ask = []() {
    std::string a = currentAlias();
    return askLockAgain("Record in " + a + " used by another user, retry ?",
                        "Record in " + a + " 使用中, 再試  ?"_b5);
  };
  return retry(tries, attempt, ask, nullptr);
}

bool SADDREC(int tries, xbase::Status* failure) {
  auto attempt = [failure]() {
    xbase::WorkArea* area = currentArea();
    if (area == nullptr) {
      return TryResult::kFailed;
    }
    // The new record's lock is taken before the append, so that a file lock held by another
    // copy stops the append.
    auto count = area->recCount();
    if (!count.ok()) {
      return TryResult::kFailed;
    }
    uint32_t expected = *count + 1;
    xbase::Status s = area->lockRecord(expected);
    if (!s.ok()) {
      return s.isLocked() ? TryResult::kConflict : TryResult::kFailed;
    }
    if (s = area->append(); !s.ok()) {
      area->unlockRecord(expected);
      if (s.isLocked()) {
        return TryResult::kConflict;  // another copy's append holds the table a while
      }
      if (failure != nullptr) {
        *failure = s;
      }
      return TryResult::kFailed;
    }
    if (area->recno() != expected) {  // another copy appended in between
      area->unlockRecord(expected);
      // This open has just appended the record; no other copy has had reason to lock it.
      (void)area->lockRecord();
    }
    return TryResult::kDone;
  };
  auto ask = []() {
    std::string a = currentAlias();
    return askLockAgain("File " + a + " used by another user, retry ?",
                        "File " + a + " 使用中, 再試  ?"_b5);
  };
  return retry(tries, attempt, ask, nullptr);
}

bool SFILLOCK(int tries) {
  auto attempt = []() {
    xbase::WorkArea* area = currentArea();
    if (area == nullptr) {
      return TryResult::kFailed;
    }
    xbase::Status s = area->lockFile();
    return s.ok() ? TryResult::kDone : (s.isLocked() ? TryResult::kConflict : TryResult::kFailed);
  };
  auto ask = []() {
    std::string a = currentAlias();
    return askLockAgain("File " + a + " used by another user, retry ?",
                        "File " + a + " 使用中, 再試  ?"_b5);
  };
  return retry(tries, attempt, ask, nullptr);
}

void CLEARINKEY() {
  kit::Context& context = kit::Context::current();
  context.clearKeys();
  context.pushKey(255);
  kit::DFINKEY(0.1);
}

}  // namespace common
