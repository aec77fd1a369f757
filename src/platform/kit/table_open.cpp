#include "platform/kit/table_open.h"

#include <chrono>
#include <map>

#include "platform/kit/kit_calls.h"
#include "platform/kit/ui.h"
#include "platform/text/big5.h"
#include "platform/xbase/data_dictionary.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/workspace.h"

namespace kit {
namespace {

using namespace literals;

std::string& folder() {
  static std::string f;
  return f;
}

double& retrySeconds() {
  static double s = 3.0;
  return s;
}

std::string stdMsg(int id) {
  return hooks().stdMsg ? hooks().stdMsg(id) : std::string();
}

// The kit's texts of a refused lock: "Unable to lock File :", "Unable to lock Record nº.",
// "Unable to append Record".
constexpr int kMsgLockFile = 191;
constexpr int kMsgLockRecord = 192;
constexpr int kMsgAppend = 193;

const xbase::TableDecl* findByAlias(std::string_view alias) {
  for (const xbase::TableDecl* t : xbase::DataDictionary::global().tables()) {
    if (xbase::equalsIgnoreCase(t->alias, alias) || xbase::equalsIgnoreCase(t->fileName, alias)) {
      return t;
    }
  }
  return nullptr;
}

std::string inFolder(const std::string& name) {
  const std::string& f = folder();
  if (f.empty()) {
    return name;
  }
  return f.back() == '/' ? f + name : f + "/" + name;
}

// Tries `attempt` until it succeeds or the kit's lock time has passed. Between two tries the
// windows keep painting (the pause of the Ui), so a wait for another copy's lock does not freeze
// the screen. Gives the last try's status.
xbase::Status withRetry(const std::function<xbase::Status()>& attempt) {
  auto deadline = std::chrono::steady_clock::now() +
                  std::chrono::milliseconds(static_cast<int>(retrySeconds() * 1000));
  for (;;) {
    xbase::Status s = attempt();
    if (s.ok() || !s.isLocked() || std::chrono::steady_clock::now() >= deadline) {
      return s;
    }
    ui().pause(0.1);
  }
}

// Tells the user that a lock was refused: the kit's text for a lock held by another user, else
// the engine's reason. Gives false.
bool refused(const xbase::Status& s, const std::string& lockedText) {
  DBMSGERR(s.isLocked() ? lockedText : lockedText + "//" + s.message());
  return false;
}

// The question of an append that another copy holds past the lock time, in the words of the
// table access with retry: true for "Yes" (NO, Esc or no answer: false).
bool askInUseAgain(const std::string& alias) {
  const bool chinese = hooks().language && hooks().language() == "CHI";
  return DFALERT(chinese ? "File " + alias + " 使用中, 再試  ?"_b5
                         : "File " + alias + " used by another user, retry ?",
                 {chinese ? "是"_b5 : std::string("Yes"), chinese ? "否"_b5 : std::string("NO")}) ==
         1;
}

xbase::WorkArea* current() {
  return xbase::Workspace::active().current();
}

}  // namespace

void setTableFolder(std::string f) {
  folder() = std::move(f);
}
const std::string& tableFolder() {
  return folder();
}
void setLockRetrySeconds(double seconds) {
  retrySeconds() = seconds;
}
double lockRetrySeconds() {
  return retrySeconds();
}

bool DFUSE(const std::string& alias, int order, OpenStack& stack) {
  xbase::Workspace& ws = xbase::Workspace::active();
  if (xbase::WorkArea* open = ws.find(alias)) {
    stack.push_back(OpenStackEntry{open->alias(), false, open->order(), open->recno()});
    if (order > 0 && order <= open->indexCount()) {
      // In range (checked above): setting it does not fail.
      (void)open->setOrder(order);
    }
    // Found open a moment ago: selecting it does not fail.
    (void)ws.select(open->alias());
    return true;
  }
  const xbase::TableDecl* decl = findByAlias(alias);
  if (decl == nullptr) {
    DBMSGERR(stdMsg(5) + alias + stdMsg(6));
    return false;
  }
  auto area = ws.open(inFolder(decl->fileName), xbase::ShareMode::kShared, false, decl->alias);
  if (!area.ok()) {
    DBMSGERR(stdMsg(48) + "//" + area.status().message());
    return false;
  }
  stack.push_back(OpenStackEntry{(*area)->alias(), true, 0, 0});
  for (const xbase::IndexDecl& ix : decl->indexes) {
    if (xbase::Status s = (*area)->addIndex(inFolder(ix.name)); !s.ok()) {
      DBMSGERR(stdMsg(50) + "//" + s.message());
      return false;
    }
  }
  int use = order > 0 ? order : (decl->indexes.empty() ? 0 : 1);
  // An order of the table's declaration, on a table just opened with its indexes; a first record
  // that cannot be read shows at the caller's first read.
  (void)(*area)->setOrder(use);
  (void)(*area)->goTop();
  return true;
}

void DFCLOSE(OpenStack& stack, bool restoreOrder, bool restoreRecord) {
  xbase::Workspace& ws = xbase::Workspace::active();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (it->opened) {
      ws.close(it->alias);
    } else if (xbase::WorkArea* a = ws.find(it->alias)) {
      if (restoreOrder) {
        // The order and record the table had before: restoring them is best effort, and a read
        // error shows at the caller's next read.
        (void)a->setOrder(it->order);
      }
      if (restoreRecord) {
        (void)a->goTo(it->recno);
      }
    }
  }
  stack.clear();
}

bool DFNET(const std::string& what) {
  xbase::WorkArea* a = current();
  if (a == nullptr) {
    return false;
  }
  if (what == "rec") {
    if (a->eof()) {
      return false;
    }
    if (xbase::Status s = withRetry([a] { return a->lockRecord(); }); !s.ok()) {
      return refused(s, stdMsg(kMsgLockRecord) + " " + std::to_string(a->recno()));
    }
    return true;
  }
  if (what == "app") {
    // The new record's lock, then the append itself; the engine waits only a moment for another
    // copy's append, so the windows paint between tries. Once the lock time has passed the user
    // chooses: try for another lock time, or give up (nothing is appended).
    uint32_t next = 0;
    auto attempt = [a, &next] {
      auto count = a->recCount();
      if (!count.ok()) {
        return count.status();
      }
      next = *count + 1;
      xbase::Status s = a->lockRecord(next);
      if (s.ok() && !(s = a->append()).ok()) {
        a->unlockRecord(next);
      }
      return s;
    };
    xbase::Status s = withRetry(attempt);
    while (s.isLocked()) {
      if (!askInUseAgain(a->alias())) {
        return false;
      }
      s = withRetry(attempt);
    }
    if (!s.ok()) {
      return refused(s, stdMsg(kMsgAppend));
    }
    if (a->recno() != next) {
      a->unlockRecord(next);
      // This open has just appended the record; no other copy has had reason to lock it.
      (void)a->lockRecord();
    }
    return true;
  }
  if (what == "unl") {
    a->unlockAll();
    return true;
  }
  return false;
}

bool DDFILELOCK(const std::string& what, const std::string& alias) {
  xbase::WorkArea* a = xbase::Workspace::active().find(alias);
  if (a == nullptr) {
    return false;
  }
  if (what == "lok") {
    if (xbase::Status s = withRetry([a] { return a->lockFile(); }); !s.ok()) {
      return refused(s, stdMsg(kMsgLockFile) + " " + a->alias());
    }
    return true;
  }
  a->unlockFile();
  return true;
}

bool DDPKCHK(int index, const std::string& key, const std::string& message,
             const std::string& state) {
  xbase::WorkArea* a = current();
  if (a == nullptr || index < 1 || index > a->indexCount()) {
    return true;
  }
  bool empty = key.find_first_not_of(' ') == std::string::npos;
  bool duplicate = false;
  if (!empty) {
    int order = a->order();
    uint32_t recno = a->recno();
    bool eof = a->eof();
    // The key's index, one of the table's (its key size is read below): setting it does not fail.
    (void)a->setOrder(index);
    std::string wanted = key;
    wanted.resize(static_cast<size_t>(a->index(index).keySize()), ' ');
    if (a->seek(wanted).ok() && a->found()) {
      duplicate = state == "a" || eof || a->recno() != recno;
    }
    // The order and record of before; a read error shows at the caller's next read.
    (void)a->setOrder(order);
    (void)a->goTo(eof ? 0 : recno);
  }
  if (!empty && !duplicate) {
    return true;
  }
  if (!message.empty()) {
    DBMSGERR(message);
  } else {
    DBMSGERR(stdMsg(359) + stdMsg(357) + (empty ? stdMsg(361) : stdMsg(360)) + stdMsg(362) +
             stdMsg(363));
  }
  return false;
}

namespace {

std::map<std::string, DeleteRoutine>& routines() {
  static std::map<std::string, DeleteRoutine> r;
  return r;
}

}  // namespace

void registerDeleteRoutine(const std::string& alias, DeleteRoutine routine) {
  routines()[xbase::toUpperAscii(alias)] = std::move(routine);
}

const DeleteRoutine* findDeleteRoutine(const std::string& alias) {
  size_t first = alias.find_first_not_of(' ');
  std::string name = first == std::string::npos
                         ? std::string()
                         : alias.substr(first, alias.find_last_not_of(' ') - first + 1);
  auto it = routines().find(xbase::toUpperAscii(name));
  return it == routines().end() ? nullptr : &it->second;
}

}  // namespace kit
