// Runs the window tests in a QApplication without a display (the offscreen platform), unless
// TOLVO_TEST_DISPLAY asks for the real one; a test that leaves the process changed fails the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "test_support.h"

int main(int argc, char** argv) {
  if (std::getenv("TOLVO_TEST_DISPLAY") == nullptr) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  testing_support::installStateGuard();
  const int failed = RUN_ALL_TESTS();
  return failed != 0 || testing_support::stateLeaked() ? 1 : 0;
}
