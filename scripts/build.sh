#!/usr/bin/env bash
# Installs what is missing, then configures and builds Whiskora into a build folder (default:
# build/). Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
dir=${WHISKORA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHISKORA_DESKTOP=ON "$@" >/dev/null
cmake --build "$dir" -j2
