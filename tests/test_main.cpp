// Runs the tests without windows; a test that leaves the process changed fails the run.
#include <gtest/gtest.h>

#include "test_support.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::installStateGuard();
  const int failed = RUN_ALL_TESTS();
  return failed != 0 || testing_support::stateLeaked() ? 1 : 0;
}
