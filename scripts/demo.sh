#!/usr/bin/env bash
# Headless demo: builds Whiskora, starts it on a virtual X server with a window manager, plays a
# short session (typing in another window, the pointer around and over the cat, a drag, the menu)
# and saves screenshots into a folder (default ./demo-shots). Stops everything it started.
# Usage: scripts/demo.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shots=$(mkdir -p "${1:-demo-shots}" && cd "${1:-demo-shots}" && pwd)
build=${WHISKORA_BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
export WHISKORA_X11PROBE=$build/tests/e2e/harness/x11probe
# shellcheck source=../tests/e2e/harness/e2e.sh
source "$root/tests/e2e/harness/e2e.sh"

e2e_log "starting a virtual desktop"
e2e_start_desktop
e2e_background 58 110 165
e2e_start_app "$build/shell/app/whiskora"

shot_number=0
# shot NAME [MARGIN]: the panel where it is now, with MARGIN pixels around it.
shot() {
    local margin=${2:-20}
    e2e_geometry "$E2E_APP_WINDOW"
    local x=$((GEOMETRY_X - margin)) y=$((GEOMETRY_Y - margin))
    ((x < 0)) && x=0
    ((y < 0)) && y=0
    local width=$((GEOMETRY_WIDTH + 2 * margin)) height=$((GEOMETRY_HEIGHT + 2 * margin))
    ((x + width > E2E_SCREEN_WIDTH)) && width=$((E2E_SCREEN_WIDTH - x))
    ((y + height > E2E_SCREEN_HEIGHT)) && height=$((E2E_SCREEN_HEIGHT - y))
    shot_number=$((shot_number + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")
    e2e_shot "$x" "$y" "$width" "$height" "$file"
    e2e_log "saved $file"
}

centre() {
    e2e_geometry "$E2E_APP_WINDOW"
    CAT_X=$((GEOMETRY_X + 60))
    CAT_Y=$((GEOMETRY_Y + 100))
}

sleep 1
shot launch

e2e_log "typing in another window"
e2e_other_window
xdotool type --delay 120 "hello cat"
shot typing
xdotool type --delay 40 "the quick brown fox jumps over the lazy dog, twice over"
shot typing-fast-hot
sleep 3.5
shot cooling-down

e2e_log "pointer around the cat"
centre
xdotool mousemove $((CAT_X - 300)) "$CAT_Y"
xdotool mousemove_relative -- -5 0
sleep 0.5
shot looking-left
xdotool mousemove $((CAT_X + 300)) $((CAT_Y - 250))
xdotool mousemove_relative -- 5 -5
sleep 0.5
shot looking-up-right

e2e_log "stroking the cat"
xdotool mousemove $((CAT_X - 20)) "$CAT_Y"
for _ in $(seq 12); do
    xdotool mousemove_relative -- 40 0
    sleep 0.08
    xdotool mousemove_relative -- -40 0
    sleep 0.08
done
shot petting 40
sleep 1

e2e_log "dragging the cat"
centre
xdotool mousemove "$CAT_X" "$CAT_Y"
xdotool mousedown 1
for _ in $(seq 10); do
    xdotool mousemove_relative -- 15 8
    sleep 0.03
done
shot held
xdotool mouseup 1
sleep 0.5

e2e_log "leaving the cat alone until it hides"
sleep 17
shot hiding-at-the-edge
xdotool mousemove_relative -- 30 30
sleep 1.5
shot after-a-pointer-move

e2e_log "the menu"
centre
xdotool mousemove "$CAT_X" "$CAT_Y"
sleep 0.3
xdotool click 3
sleep 0.8
shot menu 260
# From the bottom: "Quit", "Hide", then the pomodoro item.
xdotool key Up Up Up Return
sleep 1.2
shot pomodoro

centre
xdotool mousemove "$CAT_X" "$CAT_Y"
sleep 0.3
xdotool click 3
sleep 0.8
xdotool key Up Return
e2e_wait_app_exit 10
e2e_log "the program ended with status $E2E_APP_STATUS"
echo "Screenshots: $shots"
ls "$shots"
