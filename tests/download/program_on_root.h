#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/xbase/value.h"
#include "platform/xbase/work_area.h"
#include "test_support.h"

namespace testing_support {

// Helpers of the tests that run the built program on a root of their own, without a display.

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of the download's test fixtures.
inline std::string downloadFixture(const std::string& name) {
  return readBytes(std::string(TOLVO_TEST_FIXTURES) + "/download/" + name);
}

// Runs the program on `root` with `args`, its output (both streams) into `output`; with `clock`
// ("@2024-03-07 20:00:00") the run's clock is set from outside. The exit status.
inline int runProgramOnRoot(const std::string& root, const std::vector<std::string>& args,
                            std::string* output, const std::string& clock = {}) {
  std::vector<std::string> argv = {
      "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
  if (!clock.empty()) {
    argv.insert(argv.end(), {"faketime", "-f", clock});
  }
  argv.insert(argv.end(), {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", TOLVO_PROGRAM, "--root", root});
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, output);
}

// The first row of `table` gets `value` in `field`.
inline void setFirstRowField(const std::string& table, const std::string& field,
                             const std::string& value) {
  auto area = xbase::WorkArea::open(table, xbase::ShareMode::kExclusive);
  ASSERT_TRUE(area.ok()) << area.status().message();
  ASSERT_TRUE((*area)->goTop().ok());
  ASSERT_FALSE((*area)->eof()) << table;
  ASSERT_TRUE((*area)->replace(field, xbase::Value(value)).ok()) << table << " " << field;
  ASSERT_TRUE((*area)->commit().ok());
}

}  // namespace testing_support
