#!/usr/bin/env bash
# Key-storm probe: resident memory of the program at rest, at the peak of a storm of KEYS key
# presses over SECONDS (default 100000 over 8 s), and once the cat has cooled down (Probe.cpp).
# Usage: bench/probe/measure-key-storm.sh [BUILD_DIR] [KEYS] [SECONDS]
set -euo pipefail
exec "${1:-$(dirname "$0")/../../build}/bench/probe/whiskora_probe" key-storm "${2:-100000}" "${3:-8}"
