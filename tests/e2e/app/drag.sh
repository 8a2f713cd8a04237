# Pressing on the cat and moving the pointer moves the panel by the pointer's movement; releasing
# ends the drag.
# Usage: drag.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_background 200 40 160
e2e_start_app "$1"
e2e_geometry "$E2E_APP_WINDOW"
start_x=$GEOMETRY_X
start_y=$GEOMETRY_Y

# Ten steps of 13, -7, the panel following each one.
e2e_drag_cat 130 -70 10
e2e_geometry "$E2E_APP_WINDOW"
[[ "$GEOMETRY_X,$GEOMETRY_Y" == "$((start_x + 130)),$((start_y - 70))" ]] ||
    e2e_fail "panel at $GEOMETRY_X,$GEOMETRY_Y after a drag by 130,-70 from $start_x,$start_y"

# Released: moving the pointer on no longer moves the panel. The pointer stays on the cat, so that
# the menu opened there afterwards shows that the program has seen the move.
xdotool mousemove_relative -- -8 8
e2e_open_menu $((start_x + 130 + E2E_CAT_X - 8)) $((start_y - 70 + E2E_CAT_Y + 8))
e2e_geometry "$E2E_APP_WINDOW"
[[ "$GEOMETRY_X,$GEOMETRY_Y" == "$((start_x + 130)),$((start_y - 70))" ]] ||
    e2e_fail "panel followed the pointer after the release: $GEOMETRY_X,$GEOMETRY_Y"
e2e_menu_keys Escape
e2e_wait_menu_closed
echo "PASS"
