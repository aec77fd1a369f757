#!/usr/bin/env bash
# Builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer (clang), then runs
# every test there through CTest (headless, offline). Arguments go to CTest, e.g. -R Startup.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TOLVO_ASAN_BUILD_DIR:-$here/build-asan}
TOLVO_BUILD_DIR=$build_dir \
  TOLVO_CMAKE_ARGS="-DCMAKE_CXX_COMPILER=clang++ -DTOLVO_SANITIZE=ON -DTOLVO_BUILD_BENCH=OFF" \
  bash "$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
# A finding stops the test that made it, with the stack of where it happened.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" "$@"
