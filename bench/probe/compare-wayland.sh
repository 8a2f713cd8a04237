#!/usr/bin/env bash
# The program against the bare window on a Wayland desktop (sway, kde or gnome; headless, with
# XWayland) fed by fake input devices: idle, typing and pointer moving, the program reading the
# devices itself, then through the input service; one table per run (Probe.cpp). Stops with FAIL
# when the program does not react to the devices; asserts nothing else.
# Usage: bench/probe/compare-wayland.sh [BUILD_DIR] [SECONDS] [RUNS] [DESKTOP]
set -euo pipefail
exec "${1:-$(dirname "$0")/../../build}/bench/probe/whiskora_probe" wayland "${2:-20}" "${3:-3}" --desktop "${4:-sway}"
