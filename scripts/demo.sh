#!/usr/bin/env bash
# Headless demo: builds Whiskora, starts it on a virtual desktop of its own, plays a short session
# (demo/Demo.cpp) and saves screenshots into a folder (default ./demo-shots).
# Usage: scripts/demo.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" whiskora whiskora_demo
exec "${WHISKORA_BUILD_DIR:-$root/build}/demo/whiskora_demo" "${1:-demo-shots}"
