#include "platform/xbase/ntx_builder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/xbase/dbf_file.h"
#include "platform/xbase/ntx_index.h"
#include "test_support.h"

namespace xbase {
namespace {

using Entry = std::pair<std::string, uint32_t>;

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct BuildCase {
  const char* name;
  size_t rows;
  int alphabet;  // few letters give many equal keys
  bool unique;
};

// Test names carry the case's name, not its bytes (which hold an address).
void PrintTo(const BuildCase& c, std::ostream* os) {
  *os << c.name;
}

class NtxBuildTest : public testing::TestWithParam<BuildCase> {};

// An index built with a memory budget of a few keys (its keys sorted in many runs and merged)
// holds the sorted model, equal keys in record order, and is the same file, byte for byte, as
// the one built in memory. The progress callback hears of every record once, in order, and the
// folder holds only the table and the index afterwards.
TEST_P(NtxBuildTest, TinyBudgetGivesModelAndSameFileAsInMemory) {
  const BuildCase& c = GetParam();
  constexpr int kKeySize = 6;
  testing_support::TempDir dir;
  const std::string dbf = dir.file("K.DBF");
  Schema schema = Schema::make({{"K", FieldType::kCharacter, kKeySize, 0}}).value();
  ASSERT_TRUE(DbfFile::create(dbf, schema).ok());
  auto table = DbfFile::open(dbf, ShareMode::kExclusive).value();
  std::mt19937 rng(11);
  std::vector<Entry> model;
  std::string rec(static_cast<size_t>(schema.recordLength()), ' ');
  for (size_t i = 0; i < c.rows; ++i) {
    std::string key(kKeySize, ' ');
    for (size_t b = 0; b < 1 + rng() % kKeySize; ++b) {
      key[b] = static_cast<char>('A' + rng() % c.alphabet);
    }
    rec.replace(1, kKeySize, key);
    ASSERT_TRUE(table->appendRecord(rec.data()).ok());
    model.emplace_back(key, static_cast<uint32_t>(i + 1));
  }
  // Half the rows written to the file, half still buffered by the exclusive open.
  ASSERT_TRUE(table->flush().ok());
  for (size_t i = 0; i < c.rows / 2; ++i) {
    rec.replace(1, kKeySize, model[i].first);
    ASSERT_TRUE(table->appendRecord(rec.data()).ok());
    model.emplace_back(model[i].first, static_cast<uint32_t>(c.rows + i + 1));
  }
  std::stable_sort(model.begin(), model.end(),
                   [](const Entry& a, const Entry& b) { return a.first < b.first; });
  if (c.unique) {
    model.erase(std::unique(model.begin(), model.end(),
                            [](const Entry& a, const Entry& b) { return a.first == b.first; }),
                model.end());
  }
  auto expr = KeyExpression::parse("K", schema).value();

  std::vector<std::pair<uint32_t, uint32_t>> heard;
  auto progress = [&heard](uint32_t done, uint32_t total) { heard.emplace_back(done, total); };
  const std::string tiny = dir.file("TINY.NTX");
  Status s = buildNtxFile(tiny, *table, expr, c.unique, progress, {}, /*memoryBudget=*/64);
  ASSERT_TRUE(s.ok()) << s.toString();
  const auto total = static_cast<uint32_t>(c.rows + c.rows / 2);
  ASSERT_EQ(heard.size(), total);
  for (uint32_t i = 0; i < total; ++i) {
    ASSERT_EQ(heard[i], std::make_pair(i + 1, total));
  }

  const std::string whole = dir.file("WHOLE.NTX");
  ASSERT_TRUE(buildNtxFile(whole, *table, expr, c.unique, {}, {}, kNtxBuildMemoryBudget).ok());
  EXPECT_EQ(fileBytes(tiny), fileBytes(whole));

  auto ix = NtxIndex::open(tiny, ShareMode::kExclusive).value();
  auto entries = ix->entries();
  ASSERT_TRUE(entries.ok()) << entries.status().toString();
  std::vector<Entry> got;
  for (const IndexEntry& e : *entries) {
    got.emplace_back(e.key, e.recno);
  }
  EXPECT_EQ(got, model);

  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(f.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"K.DBF", "TINY.NTX", "WHOLE.NTX"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, NtxBuildTest,
                         testing::Values(BuildCase{"EmptyTable", 0, 3, false},
                                         BuildCase{"OneRow", 1, 3, false},
                                         BuildCase{"OneRowUnique", 1, 3, true},
                                         BuildCase{"ThreeLevelsManyDuplicates", 6000, 3, false},
                                         BuildCase{"ThreeLevelsUnique", 6000, 4, true}),
                         [](const testing::TestParamInfo<BuildCase>& param) {
                           return param.param.name;
                         });

// The names in `folder`, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(folder)) {
    names.push_back(f.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A build killed at any moment (sorting its keys in runs on a scratch file, or writing the index
// file) leaves the old index as it was and no file of its own behind; what a build stopped by
// earlier versions left beside the index goes at the next build.
TEST(NtxBuildKillTest, KilledBuildLeavesNoFileBehind) {
  testing_support::TempDir dir;
  const std::string dbf = dir.file("K.DBF");
  const std::string ntx = dir.file("K.NTX");
  Schema schema = Schema::make({{"K", FieldType::kCharacter, 8, 0}}).value();
  ASSERT_TRUE(DbfFile::create(dbf, schema).ok());
  {
    auto table = DbfFile::open(dbf, ShareMode::kExclusive).value();
    std::mt19937 rng(5);
    std::string rec(static_cast<size_t>(schema.recordLength()), ' ');
    for (int i = 0; i < 150000; ++i) {
      rec.replace(1, 8, std::to_string(10000000 + rng() % 90000000));
      ASSERT_TRUE(table->appendRecord(rec.data()).ok());
    }
  }
  // Within a small budget the keys are sorted in runs on the scratch file.
  auto build = [&](size_t memoryBudget = 1 << 16) {
    auto table = DbfFile::open(dbf, ShareMode::kExclusive);
    auto expr = KeyExpression::parse("K", schema);
    return table.ok() && expr.ok() ? buildNtxFile(ntx, **table, *expr, false, {}, {}, memoryBudget)
                                   : Status::IoError("cannot open " + dbf);
  };
  ASSERT_TRUE(build().ok());
  for (int delayMs : {3, 15, 40, 90}) {
    SCOPED_TRACE(delayMs);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        (void)build();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"K.DBF", "K.NTX"}));
    auto ix = NtxIndex::open(ntx, ShareMode::kShared, /*readOnly=*/true);
    ASSERT_TRUE(ix.ok()) << ix.status().toString();
    EXPECT_TRUE((*ix)->first().ok());
  }
  std::ofstream(ntx + ".tmp") << "half an index";
  std::ofstream(ntx + ".run") << "keys";
  ASSERT_TRUE(build(kNtxBuildMemoryBudget).ok());  // no scratch file of its own
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"K.DBF", "K.NTX"}));
}

}  // namespace
}  // namespace xbase
