#!/usr/bin/env bash
# Builds into build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer, then runs every
# test there through CTest (headless, offline). Arguments go to CTest, e.g. -R Startup.
# It builds with the compiler of the main build (GCC), so what the tests and CI build, this
# builds too.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${TOLVO_ASAN_BUILD_DIR:-$here/build-asan}
# A folder once set up with clang is set up anew.
if grep -qs '^CMAKE_CXX_COMPILER:.*clang' "$build_dir/CMakeCache.txt"; then
  echo "Setting up $build_dir anew: it was set up with clang"
  rm -rf "$build_dir"
fi
TOLVO_BUILD_DIR=$build_dir \
  TOLVO_CMAKE_ARGS="-DTOLVO_SANITIZE=ON -DTOLVO_BUILD_BENCH=OFF" \
  bash "$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
# A finding stops the test that made it, with the stack of where it happened.
# GCC's runtime is a shared library: the tests that run the program under faketime preload
# libfaketime ahead of it, which the runtime would refuse (verify_asan_link_order=0). Its
# tracking of threads' dynamic TLS misreads some blocks under the current glibc and crashes the
# leak check at exit (intercept_tls_get_addr=0).
asan=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1
asan+=:verify_asan_link_order=0:intercept_tls_get_addr=0
export ASAN_OPTIONS=${ASAN_OPTIONS:-$asan}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" "$@"
