#!/usr/bin/env bash
# Installs, only when missing, the Debian packages that the build, the tests and the program need,
# then configures and builds into build/. Safe to run again: it does nothing that is already done.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  g++ cmake ninja-build pkg-config ccache clang-format
  qt6-base-dev qt6-translations-l10n zlib1g-dev libcurl4-openssl-dev
  fonts-arphic-uming
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev qt6-base-private-dev
  libdbd-xbase-perl python3-dbfread poppler-utils libxml2-dev faketime
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

build_dir=${TOLVO_BUILD_DIR:-$here/build}
if [ ! -f "$build_dir/build.ninja" ]; then
  # TOLVO_CMAKE_ARGS: further settings of a build folder of its own (scripts/sanitize.sh).
  # shellcheck disable=SC2086
  cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${TOLVO_CMAKE_ARGS:-}
fi
cmake --build "$build_dir"
