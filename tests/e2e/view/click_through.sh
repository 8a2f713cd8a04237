# Clicks on pixels the cat leaves fully transparent reach the window below it, with or without a
# compositor; a press on the cat is still the cat's: it picks the cat up and drags it.
# Usage: click_through.sh WHISKORA [--compositor]
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop "${2:-}"
e2e_start_app "$1"
e2e_geometry "$E2E_APP_WINDOW"
x=$GEOMETRY_X
y=$GEOMETRY_Y
fur="38 38 38"

# A window of another client under the whole panel, logging the presses it receives.
below_log=$E2E_TMP/below.log
stdbuf -oL xev -geometry 300x300+$((x - 90))+$((y - 70)) -name below -event button >"$below_log" 2>&1 &
_e2e_pids+=($!)
e2e_wait 20 xdotool search --onlyvisible --name '^below$' || e2e_fail "the window below did not appear"
below=$(xdotool search --onlyvisible --name '^below$' | head -n 1)
e2e_geometry "$below"
((GEOMETRY_X <= x && GEOMETRY_Y <= y && GEOMETRY_X + GEOMETRY_WIDTH >= x + E2E_PANEL_WIDTH &&
    GEOMETRY_Y + GEOMETRY_HEIGHT >= y + E2E_PANEL_HEIGHT)) ||
    e2e_fail "the window below is at $GEOMETRY_X,$GEOMETRY_Y ${GEOMETRY_WIDTH}x$GEOMETRY_HEIGHT, not under the panel"
# The panel stays above it.
e2e_wait_pixel 10 $((x + E2E_CAT_X)) $((y + E2E_CAT_Y)) "$fur" "no cat over the window below"

pressed_below() {
    grep -q "root:($1,$2)" "$below_log"
}

# The empty strip above the cat, and a transparent cell beside its body (cell 0, 15).
e2e_cell 0 15
for spot in "$((E2E_PANEL_WIDTH / 2)) $((E2E_STRIP_HEIGHT / 2))" "$CELL_X $CELL_Y"; do
    set -- $spot
    e2e_expect_not_pixel $((x + $1)) $((y + $2)) "0 0 0" "a black pixel at $1,$2"
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
    e2e_wait 10 pressed_below $((x + $1)) $((y + $2)) || e2e_fail "a click at $1,$2 of the panel did not reach the window below"
done

# A press on the cat picks it up (its held pose has fur beside the seated body) and drags it.
e2e_cell 2 20
held_x=$((x + CELL_X))
held_y=$((y + CELL_Y))
held() {
    [[ $(e2e_pixel "$held_x" "$held_y") == "$fur" ]]
}
held && e2e_fail "the cat looks held before any press"
xdotool mousemove $((x + E2E_CAT_X)) $((y + E2E_CAT_Y)) mousedown 1
e2e_wait 10 held || e2e_fail "a press on the cat did not pick it up"
xdotool mousemove_relative -- 30 20
moved() {
    e2e_geometry "$E2E_APP_WINDOW"
    ((GEOMETRY_X == x + 30 && GEOMETRY_Y == y + 20))
}
e2e_wait 10 moved || e2e_fail "the cat was not dragged: panel at $GEOMETRY_X,$GEOMETRY_Y from $x,$y"
xdotool mouseup 1
pressed_below $((x + E2E_CAT_X)) $((y + E2E_CAT_Y)) && e2e_fail "the press on the cat reached the window below"
echo "PASS"
