#!/usr/bin/env bash
# Installs what is missing for the tests too, then builds and runs every test three ways: the standard-C++ layers
# alone (no Qt or X11 looked for), the whole program, and the whole program under
# AddressSanitizer + UndefinedBehaviorSanitizer. End-to-end tests run on their own virtual displays.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test

# run DIR "CTEST ARGS" CMAKE ARGS...
run() {
  local dir=$1 ctestArgs=$2; shift 2
  echo "== $(basename "$dir"): configure and build"
  cmake -S "$root" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j2
  echo "== $(basename "$dir"): tests"
  # shellcheck disable=SC2086
  ctest --test-dir "$dir" --output-on-failure -j2 --timeout 300 $ctestArgs
}

# The desktop build compiles every file on its own, so each must include what it uses; the other
# two compile each target's files together, which takes about half the time.
together=-DCMAKE_UNITY_BUILD=ON
run "$root/build-ci/core" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWHISKORA_DESKTOP=OFF -DWHISKORA_BENCHMARKS=OFF "$together"
run "$root/build-ci/desktop" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sanitizers check our own code; the end-to-end runs above already drive the real program.
run "$root/build-ci/sanitize" "-LE e2e" -DCMAKE_BUILD_TYPE=Debug -DWHISKORA_SANITIZE=ON -DWHISKORA_BENCHMARKS=OFF "$together"
