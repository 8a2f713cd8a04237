#!/usr/bin/env bash
# Headless demo: builds Whiskora, starts it on a virtual desktop of its own, plays a short session
# (typing in another window, the pointer around and over the cat, a drag, hiding and waking, the
# menu) and saves screenshots into a folder (default ./demo-shots). Each step waits until the cat
# shows what the step is about, however busy the machine. Stops everything it started.
# Usage: scripts/demo.sh [FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shots=$(mkdir -p "${1:-demo-shots}" && cd "${1:-demo-shots}" && pwd)
build=${WHISKORA_BUILD_DIR:-$root/build}

"$root/scripts/build.sh"
export WHISKORA_VIRTUAL_DESKTOP=$build/tests/e2e/harness/virtual_desktop
export WHISKORA_X11PROBE=$build/tests/e2e/harness/x11probe
# shellcheck source=../tests/e2e/harness/e2e.sh
source "$root/tests/e2e/harness/e2e.sh"

e2e_log "starting a virtual desktop"
e2e_start_desktop
e2e_background 58 110 165
e2e_start_app "$build/shell/app/whiskora"

# shot_area [MARGIN]: sets SHOT_AREA to the panel where it is now, with MARGIN pixels around it
# (20 unless given), within the screen.
shot_area() {
    local margin=${1:-20}
    e2e_geometry "$E2E_APP_WINDOW"
    local x=$((GEOMETRY_X - margin)) y=$((GEOMETRY_Y - margin))
    ((x < 0)) && x=0
    ((y < 0)) && y=0
    local width=$((GEOMETRY_WIDTH + 2 * margin)) height=$((GEOMETRY_HEIGHT + 2 * margin))
    ((x + width > E2E_SCREEN_WIDTH)) && width=$((E2E_SCREEN_WIDTH - x))
    ((y + height > E2E_SCREEN_HEIGHT)) && height=$((E2E_SCREEN_HEIGHT - y))
    SHOT_AREA="$x $y $width $height"
}

shot_number=0
shot_file() {
    shot_number=$((shot_number + 1))
    SHOT_FILE=$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")
}

# shot NAME [MARGIN]: saves the panel and MARGIN pixels around it as it is now.
shot() {
    shot_file "$1"
    shot_area "${2:-}"
    e2e_shot $SHOT_AREA "$SHOT_FILE"
    e2e_log "saved $SHOT_FILE"
}

# settled_shot NAME [MARGIN]: saves it once it stands still.
settled_shot() {
    shot_file "$1"
    _settled() {
        shot_area "${1:-}"
        e2e_shot_settled $SHOT_AREA "$SHOT_FILE"
    }
    e2e_wait 60 _settled "${2:-}" || e2e_fail "the picture for $1 never stood still"
    e2e_log "saved $SHOT_FILE"
}

centre() {
    e2e_geometry "$E2E_APP_WINDOW"
    CAT_X=$((GEOMETRY_X + E2E_CAT_X))
    CAT_Y=$((GEOMETRY_Y + E2E_CAT_Y))
}

fur() {
    centre
    e2e_pixel "$CAT_X" "$CAT_Y"
}

# keep_panel_as FILE: saves the panel's part of the screen as it is now.
keep_panel_as() {
    shot_area 0
    e2e_shot $SHOT_AREA "$1"
}

# panel_differs_from FILE: the panel shows something else than the picture in FILE.
panel_differs_from() {
    keep_panel_as "$E2E_TMP/panel-now.png" && ! cmp -s "$E2E_TMP/panel-now.png" "$1"
}

cat_drawn() { [[ $(fur) != "$E2E_DESKTOP_COLOUR" ]]; }
# The paw on the keyboard: the keyboard shows under the left or the right paw.
at_the_keyboard() {
    e2e_geometry "$E2E_APP_WINDOW"
    local side
    for side in 4 20; do
        e2e_cell "$side" 28
        [[ $(e2e_pixel $((GEOMETRY_X + CELL_X)) $((GEOMETRY_Y + CELL_Y))) != "$E2E_DESKTOP_COLOUR" ]] && return 0
    done
    return 1
}
hot() {
    local rgb
    read -r -a rgb <<<"$(fur)"
    ((rgb[0] > 200 && rgb[1] < 80))
}
cooled_down() { [[ $(fur) == "$resting_fur" ]]; }
# The hearts' pure red over the panel.
hearts_shown() {
    e2e_geometry "$E2E_APP_WINDOW"
    e2e_pixels "$GEOMETRY_X" "$GEOMETRY_Y" "$GEOMETRY_WIDTH" "$GEOMETRY_HEIGHT" |
        awk '$3 >= 120 && $4 <= 60 && $5 <= 60 { n++ } END { exit !(n > 10) }'
}
edge_x() { echo $((E2E_SCREEN_WIDTH - E2E_PANEL_WIDTH + 10)); }
at_the_edge() {
    e2e_geometry "$E2E_APP_WINDOW"
    ((GEOMETRY_X == $(edge_x)))
}
# The pomodoro's red digits, in the middle of the strip above the cat.
badge_shown() {
    e2e_geometry "$E2E_APP_WINDOW"
    e2e_pixels $((GEOMETRY_X + 40)) $((GEOMETRY_Y + 24)) 41 11 |
        awk '$3 > 200 && $4 < 90 && $5 < 90 { found = 1 } END { exit !found }'
}

# in_background COMMAND...: runs it beside the demo; sets BACKGROUND_PID.
in_background() {
    "$@" >/dev/null 2>&1 &
    BACKGROUND_PID=$!
    _e2e_pids+=("$BACKGROUND_PID")
}

stop_background() {
    kill "$BACKGROUND_PID" 2>/dev/null || true
    wait "$BACKGROUND_PID" 2>/dev/null || true
}

e2e_wait 30 cat_drawn || e2e_fail "no cat drawn"
settled_shot launch
resting_fur=$(fur)
keep_panel_as "$E2E_TMP/seated.png"

e2e_log "typing in another window"
e2e_other_window
in_background xdotool type --delay 120 "hello cat"
e2e_wait 30 at_the_keyboard || e2e_fail "the cat did not type along"
shot typing
stop_background
in_background xdotool type --delay 40 "$(printf 'the quick brown fox jumps over the lazy dog, %.0s' {1..20})"
e2e_wait 30 hot || e2e_fail "the cat did not run hot: $(fur)"
shot typing-fast-hot
stop_background
e2e_wait 30 cooled_down || e2e_fail "the cat did not cool down: $(fur)"
settled_shot cooled-down

e2e_log "pointer around the cat"
centre
xdotool mousemove $((CAT_X - 300)) "$CAT_Y" mousemove_relative -- -5 0
e2e_wait 30 panel_differs_from "$E2E_TMP/seated.png" || e2e_fail "the cat did not look at the pointer"
settled_shot looking-left
keep_panel_as "$E2E_TMP/looking-left.png"
xdotool mousemove $((CAT_X + 300)) $((CAT_Y - 250)) mousemove_relative -- 5 -5
e2e_wait 30 panel_differs_from "$E2E_TMP/looking-left.png" || e2e_fail "the cat did not follow the pointer"
settled_shot looking-up-right

e2e_log "stroking the cat"
centre
xdotool mousemove $((CAT_X - 20)) "$CAT_Y"
strokes=()
for _ in $(seq 400); do strokes+=(mousemove_relative -- 40 0 sleep 0.08 mousemove_relative -- -40 0 sleep 0.08); done
in_background xdotool "${strokes[@]}"
e2e_wait 30 hearts_shown || e2e_fail "no hearts while stroking the cat"
shot petting 40
stop_background

e2e_log "dragging the cat"
e2e_press_cat
e2e_move_held_cat 150 80 10
shot held
e2e_release_cat

e2e_log "leaving the cat alone until it hides"
e2e_wait 60 at_the_edge || e2e_fail "the cat did not hide"
settled_shot hiding-at-the-edge
keep_panel_as "$E2E_TMP/hiding.png"
e2e_log "a key wakes it: it sits up where it peeked in"
xdotool key shift
e2e_wait 30 panel_differs_from "$E2E_TMP/hiding.png" || e2e_fail "a key did not wake the cat"
settled_shot woken-by-a-key

e2e_log "the menu"
centre
e2e_open_menu "$CAT_X" "$CAT_Y"
settled_shot menu 260
# From the bottom: "Quit", "Hide", then the pomodoro item.
e2e_menu_keys Up Up Up Return
e2e_wait_menu_closed
e2e_wait 30 badge_shown || e2e_fail "no pomodoro badge"
shot pomodoro

centre
e2e_open_menu "$CAT_X" "$CAT_Y"
e2e_menu_keys Up Return
e2e_wait_app_exit 10
e2e_log "the program ended with status $E2E_APP_STATUS"
echo "Screenshots: $shots"
ls "$shots"
