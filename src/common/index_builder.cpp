#include "common/index_builder.h"

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "common/app_state.h"
#include "common/low_level_files.h"
#include "platform/kit/kit_calls.h"
#include "platform/xbase/blanks.h"
#include "platform/xbase/file_names.h"
#include "platform/xbase/key_expression.h"
#include "platform/xbase/ntx_index.h"
#include "platform/xbase/work_area.h"
#include "platform/xbase/workspace.h"

namespace common {
namespace {

// Appended to the caller's key for the build: the engine calls BUILDINDEX at every key
// evaluation, and the empty text it returns leaves the key as it was.
constexpr char kBuildMark[] = "+BuildIndex()";
constexpr int kBuildMarkLength = sizeof kBuildMark - 1;
// NTX header: the key expression text starts at byte 22.
constexpr int64_t kNtxExpressionOffset = 22;

// The progress of the build running in this thread.
struct BuildState {
  std::string xBuildMsg;
  int64_t xIdxTot = 0;  // records of the table, deleted ones included
  int64_t xIdxCt = 1;   // number of the key evaluation about to be counted
  int64_t xPerCent = 0;
  std::optional<int64_t> xPerCentTag;  // percentage last shown; none before the first
};

thread_local BuildState* tBuild = nullptr;

class BuildScope {
 public:
  explicit BuildScope(BuildState* state) : previous_(tBuild) { tBuild = state; }
  ~BuildScope() { tBuild = previous_; }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;

 private:
  BuildState* previous_;
};

// The folder of the tables and indexes: the program's folder, or the current folder while that
// is not set.
std::string folder() {
  std::string f = app().pExePath;
  if (!f.empty() && f.back() != '/') {
    f += '/';
  }
  return f;
}

// Writes the index file of `area`'s table with the marked key. The engine evaluates the key
// once for every record, deleted ones included, in record order.
xbase::Status buildMarked(xbase::WorkArea& area, const std::string& indexName,
                          const std::string& key) {
  const xbase::KeyFunctionTable functions = {
      {"BuildIndex", [] { return xbase::Value(BUILDINDEX()); }}};
  auto expression = xbase::KeyExpression::parse(key + kBuildMark, area.schema(), &functions);
  if (!expression.ok()) {
    return expression.status();
  }
  if (xbase::Status s = area.commit(); !s.ok()) {
    return s;
  }
  const std::string path = xbase::resolveFileName(folder() + indexName, ".NTX");
  return xbase::NtxIndex::build(path, area.table(), *expression, /*unique=*/false);
}

}  // namespace

std::string BUILDINDEX() {
  BuildState* b = tBuild;
  if (b == nullptr) {
    return {};
  }
  b->xPerCent = b->xIdxTot > 0 ? b->xIdxCt * 100 / b->xIdxTot : 100;
  if (b->xPerCent != b->xPerCentTag) {
    b->xPerCentTag = b->xPerCent;
    kit::DBMSGUPD(b->xBuildMsg + " " + std::to_string(b->xPerCent) + "%");
  }
  ++b->xIdxCt;
  return {};
}

void ZNQINDEX(const std::string& message, const std::string& table, const std::string& indexName,
              const std::string& key) {
  BuildState state;
  state.xBuildMsg = message;

  auto opened = xbase::WorkArea::open(folder() + table, xbase::ShareMode::kExclusive);
  if (!opened.ok()) {
    kit::DBMSGERR(opened.status().isLocked() ? "Cannot lock file " + table
                                             : opened.status().message());
    return;
  }
  std::unique_ptr<xbase::WorkArea> area = std::move(opened.value());
  if (indexName.find('.') != std::string::npos) {
    kit::DBMSGERR("Index parameter error " + indexName);
    return;
  }
  auto count = area->recCount();
  if (!count.ok()) {
    kit::DBMSGERR(count.status().message());
    return;
  }
  state.xIdxTot = *count;
  state.xIdxCt = 1;

  kit::DBMSGON(" ");
  xbase::Status built;
  {
    BuildScope scope(&state);
    built = buildMarked(*area, xbase::allTrim(indexName), key);
  }
  kit::DBMSGOFF();
  if (xbase::Status committed = xbase::Workspace::active().commitAll(); !committed.ok()) {
    kit::DBMSGERR(committed.message());
  }
  area->unlockAll();
  area.reset();
  if (!built.ok()) {
    kit::DBMSGERR(built.message());
    return;
  }
  CLEARINDEXMARK(indexName, static_cast<int>(key.size()));
}

void CLEARINDEXMARK(const std::string& indexName, int keyLength) {
  const std::string path =
      xbase::resolveFileName(folder() + xbase::allTrim(indexName) + ".NTX", ".NTX");
  const int handle = FOPEN(path, kFoWrite);
  if (handle < 0) {
    kit::DBMSGERR("Cannot open index, DOS error=" + std::to_string(FERROR()));
    return;
  }
  const std::string blanks(kBuildMarkLength, ' ');
  // On the disk before the rebuild counts as done.
  if (FSEEK(handle, kNtxExpressionOffset + keyLength, kFsSet) < 0 ||
      FWRITE(handle, blanks) != kBuildMarkLength || ::fdatasync(handle) != 0) {
    kit::DBMSGERR("Cannot write index !");
  }
  FCLOSE(handle);
}

}  // namespace common
