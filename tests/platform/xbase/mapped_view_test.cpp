// Views of files read through mappings kept from one view of a file to the next.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xbase/os_file.h"
#include "test_support.h"

namespace xbase {
namespace {

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// What a fresh view of the file reads.
std::string viewed(const std::string& path) {
  auto file = OsFile::open(path, /*writable=*/false);
  EXPECT_TRUE(file.ok()) << file.status().toString();
  MappedView view;
  Status s = view.remap(*file);
  EXPECT_TRUE(s.ok()) << s.toString();
  return std::string(view.data() == nullptr ? "" : view.data(), view.size());
}

std::string processMaps() {
  std::ifstream in("/proc/self/maps");
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// Each view reads the file as it stands when the view is made, whatever mapping of it an
// earlier view left: after bytes are written in place, after it grows, after it is cut short,
// after another file takes its name, and after it is emptied.
TEST(MappedViewTest, AFreshViewReadsTheFileAsItStandsNow) {
  testing_support::TempDir dir;
  const std::string path = dir.file("T.DBF");
  const std::string first(10000, 'a');
  writeFile(path, first);
  ASSERT_EQ(viewed(path), first);

  std::string changed = first;
  {
    auto file = OsFile::open(path, /*writable=*/true);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file->writeAt(5000, "XYZ", 3).ok());
    changed.replace(5000, 3, "XYZ");
  }
  EXPECT_EQ(viewed(path), changed);

  const std::string grown = changed + std::string(20000, 'g');
  writeFile(path, grown);
  EXPECT_EQ(viewed(path), grown);

  const std::string cut = grown.substr(0, 3000);
  {
    auto file = OsFile::open(path, /*writable=*/true);
    ASSERT_TRUE(file.ok());
    ASSERT_TRUE(file->truncate(3000).ok());
  }
  EXPECT_EQ(viewed(path), cut);

  const std::string other(7000, 'n');
  writeFile(dir.file("NEW.DBF"), other);
  std::filesystem::rename(dir.file("NEW.DBF"), path);
  EXPECT_EQ(viewed(path), other);

  writeFile(path, "");
  EXPECT_EQ(viewed(path), "");
}

// A kept mapping does not hold the space of a file that is gone: it is let go when the next
// mapping is made.
TEST(MappedViewTest, TheMappingOfADeletedFileIsLetGo) {
  testing_support::TempDir dir;
  const std::string gone = dir.file("GONE.DBF");
  writeFile(gone, std::string(8192, 'x'));
  ASSERT_EQ(viewed(gone).size(), 8192u);
  ASSERT_NE(processMaps().find(gone), std::string::npos);  // kept after its view went

  std::filesystem::remove(gone);
  writeFile(dir.file("NEXT.DBF"), std::string(4096, 'y'));
  ASSERT_EQ(viewed(dir.file("NEXT.DBF")).size(), 4096u);
  EXPECT_EQ(processMaps().find(gone), std::string::npos);
}

// Only a few mappings are kept once no view uses them; those in use all stay.
TEST(MappedViewTest, FewIdleMappingsAreKept) {
  testing_support::TempDir dir;
  const size_t n = kKeptIdleMappings + 5;
  std::vector<OsFile> files;
  std::vector<std::unique_ptr<MappedView>> views;
  for (size_t i = 0; i < n; ++i) {
    const std::string path = dir.file("F" + std::to_string(i) + ".DBF");
    writeFile(path, std::string(4096, static_cast<char>('a' + i)));
    auto file = OsFile::open(path, /*writable=*/false);
    ASSERT_TRUE(file.ok());
    files.push_back(std::move(*file));
    views.push_back(std::make_unique<MappedView>());
    ASSERT_TRUE(views.back()->remap(files.back()).ok());
  }
  EXPECT_GE(keptMappingCount(), n);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(views[i]->data()[4095], static_cast<char>('a' + i));
  }
  views.clear();
  EXPECT_LE(keptMappingCount(), kKeptIdleMappings);
}

}  // namespace
}  // namespace xbase
