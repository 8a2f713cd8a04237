#!/usr/bin/env bash
# The program against the bare window while idle with the cat seated, idle with the cat hidden,
# while the pointer moves and while typing, without and with a compositor: one table per run
# (Probe.cpp). Asserts nothing.
# Usage: bench/probe/compare-scenarios.sh [BUILD_DIR] [SECONDS] [RUNS]
set -euo pipefail
exec "${1:-$(dirname "$0")/../../build}/bench/probe/whiskora_probe" scenarios "${2:-20}" "${3:-3}"
