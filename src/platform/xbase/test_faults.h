#pragma once

#include <atomic>
#include <string>

#include "platform/xbase/status.h"

namespace xbase {

// Faults a test can make the engine raise, so that the paths that handle a refused write or a
// failed walk can be tried. The program never arms one: while nothing is armed each hooked
// operation costs one relaxed atomic load.
//
// kWrite is the file system's write under the engine: the file named after `table` (its DBF or
// memo file; an index by the index file's own name) takes the first half of the bytes of the nth
// write and then refuses the rest with "No space left on device", as a disk that fills up in
// the middle of a write does.
enum class FaultOp { kAppend, kReplace, kCommit, kSkip, kSeek, kDelete, kZap, kWrite };

// While it lives, the `nth` (from 1) operation `op` on the table `table` (its file name without
// folder and extension, any case) fails with an I/O error instead of doing anything; the other
// operations go on as usual. Counting starts when the fault is armed; it fires once. Faults may be
// armed side by side; each ends with its object.
class ScopedFault {
 public:
  ScopedFault(std::string table, FaultOp op, int nth = 1);
  ~ScopedFault();
  ScopedFault(const ScopedFault&) = delete;
  ScopedFault& operator=(const ScopedFault&) = delete;

  // Whether the fault has fired.
  bool fired() const;

 private:
  int id_;
};

namespace fault_detail {
extern std::atomic<bool> gArmed;
Status fire(const std::string& tablePath, FaultOp op);
}  // namespace fault_detail

inline bool faultsArmed() {
  return fault_detail::gArmed.load(std::memory_order_relaxed);
}

// The hook of an operation: Ok, or the armed fault that fires on this call. Called only when
// faultsArmed().
inline Status injectedFault(const std::string& tablePath, FaultOp op) {
  return fault_detail::fire(tablePath, op);
}

}  // namespace xbase
