#!/usr/bin/env bash
# Sets up and builds what is missing, then runs every test through CTest (headless, offline).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "${TOLVO_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
