#!/usr/bin/env bash
# Sets up and builds what is missing, then starts the program with the given arguments.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh" >&2
exec "${TOLVO_BUILD_DIR:-$here/build}/src/tolvo-stock" "$@"
