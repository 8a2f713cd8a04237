#!/usr/bin/env bash
# Installs what building and running Whiskora need that is missing, then configures a build folder
# (default: build/) without the tests and benchmarks and builds the targets named.
# Usage: scripts/build.sh TARGET...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" run
dir=${WHISKORA_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHISKORA_DESKTOP=ON -DWHISKORA_TESTS=OFF \
  -DWHISKORA_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j2 --target "$@"
