#!/usr/bin/env bash
# Sets up and builds what is missing, then runs every test through CTest (headless, offline).
# Without arguments it then runs each test binary once more as one process, in shuffled order,
# under a deep temporary folder: a test that leaves the process changed for the next, or that
# depends on the order of the tests or on the length of the temporary folder's path, fails there.
# Arguments go to CTest (and skip the second pass).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
build_dir=${TOLVO_BUILD_DIR:-$here/build}
cd "$build_dir"
ctest --output-on-failure -j "$(nproc)" "$@"
if (($#)); then
  exit 0
fi

deep=$(mktemp -d)
trap 'rm -rf "$deep"' EXIT
long="$deep/a-temporary-folder-deep-enough-to-outgrow/the-fixed-width-fields-of-any-form"
mkdir -p "$long"
pids=()
for binary in tolvo_tests tolvo_qt_tests; do
  TMPDIR="$long" "tests/$binary" --gtest_shuffle --gtest_brief=1 >"$deep/$binary.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  binary=$([ "$i" -eq 0 ] && echo tolvo_tests || echo tolvo_qt_tests)
  if wait "${pids[$i]}"; then
    echo "$binary as one process, shuffled, deep TMPDIR: passed"
  else
    echo "$binary as one process, shuffled, deep TMPDIR: FAILED"
    grep -E '^\[  (FAILED|LEAKED) |Failure|random_seed|Note: Randomizing' "$deep/$binary.log" | head -60
    status=1
  fi
done
exit "$status"
