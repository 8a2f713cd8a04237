#!/usr/bin/env bash
# Builds Whiskora and puts the cat on this desktop. Without a display it runs the headless demo
# instead (scripts/demo.sh), which saves screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ -z ${DISPLAY:-} ]]; then
    exec "$root/scripts/demo.sh" "$@"
fi
"$root/scripts/build.sh" whiskora
exec "${WHISKORA_BUILD_DIR:-$root/build}/shell/app/whiskora"
