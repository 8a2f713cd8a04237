#!/usr/bin/env bash
# Process probe: launch time to the first drawn cat, then idle CPU and memory of the program over
# SECONDS (default 60) on a virtual X server, beside a bare translucent Qt window (Probe.cpp).
# Usage: bench/probe/run-probe.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
exec "${1:-$(dirname "$0")/../../build}/bench/probe/whiskora_probe" launch-idle "${2:-60}"
