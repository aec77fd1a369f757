/*
 * Keeps a mutex-guarded list of armed faults, which ScopedFault objects add on construction and
 * remove on destruction, each tagged with a fresh id. The engine's hooks call fire() with a table
 * path and an operation. fire() counts the matching calls for each fault and returns an I/O error
 * on the nth one, then marks that fault fired so it never fires again. gArmed mirrors whether the
 * list is non-empty, so hooks skip the lock while nothing is armed.
 */
#include "platform/xbase/test_faults.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/xbase/file_names.h"

namespace xbase {
namespace fault_detail {

std::atomic<bool> gArmed{false};

namespace {

struct Armed {
  int id;
  std::string table;  // upper case, no folder or extension
  FaultOp op;
  int nth;
  int seen = 0;
  bool fired = false;
};

std::mutex gMutex;
std::vector<Armed> gFaults;
int gNextId = 1;

const char* opName(FaultOp op) {
  switch (op) {
    case FaultOp::kAppend:
      return "append";
    case FaultOp::kReplace:
      return "field write";
    case FaultOp::kCommit:
      return "commit";
    case FaultOp::kSkip:
      return "skip";
    case FaultOp::kSeek:
      return "seek";
    case FaultOp::kDelete:
      return "delete";
    case FaultOp::kZap:
      return "zap";
    case FaultOp::kWrite:
      return "write";
  }
  return "operation";
}

}  // namespace

Status fire(const std::string& tablePath, FaultOp op) {
  std::lock_guard lock(gMutex);
  const std::string table = aliasFromFileName(tablePath);
  for (Armed& f : gFaults) {
    // A fired fault stays in the list until its object dies, so fired() can still report it.
    if (f.fired || f.op != op || f.table != table) {
      continue;
    }
    // Only matching calls count. With nth 2, the first matching call makes seen 1 and passes, and
    // the second makes seen 2 and fails. The return ends the loop, so faults later in the list do
    // not count that call.
    if (++f.seen == f.nth) {
      f.fired = true;
      return Status::IoError(tablePath + ": " + opName(op) + " " + std::to_string(f.nth) +
                             " refused (test fault)");
    }
  }
  return Status::Ok();
}

}  // namespace fault_detail

using namespace fault_detail;

ScopedFault::ScopedFault(std::string table, FaultOp op, int nth) {
  std::lock_guard lock(gMutex);
  id_ = gNextId++;
  gFaults.push_back(Armed{id_, aliasFromFileName(table), op, nth});
  gArmed = true;
}

ScopedFault::~ScopedFault() {
  std::lock_guard lock(gMutex);
  std::erase_if(gFaults, [this](const Armed& f) { return f.id == id_; });
  gArmed = !gFaults.empty();
}

bool ScopedFault::fired() const {
  std::lock_guard lock(gMutex);
  auto it =
      std::find_if(gFaults.begin(), gFaults.end(), [this](const Armed& f) { return f.id == id_; });
  return it != gFaults.end() && it->fired;
}

}  // namespace xbase
