# On a desktop of two monitors side by side, the cat dragged from the primary one onto the other
# hides at the right edge of that other monitor: its panel sticks out 10 points past that edge.
# Usage: hide_on_second_screen.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
# The primary monitor on the right, smaller and lower: neither its right edge nor the desktop's
# (the same one) is where the cat must go, and points count up from its bottom-left corner.
e2e_start_desktop --monitors '1280x1024+0+0,*1024x768+1280+0'
e2e_background 200 40 160
e2e_start_app "$1"

# At launch: 500 points right of and above the primary's bottom-left corner.
e2e_geometry "$E2E_APP_WINDOW"
[[ "$GEOMETRY_X,$GEOMETRY_Y" == "$((1280 + 500)),$((768 - 500 - E2E_PANEL_HEIGHT))" ]] ||
    e2e_fail "the panel starts at $GEOMETRY_X,$GEOMETRY_Y, not on the primary monitor"

# Onto the left monitor, and "Hide" (the second row from the menu's bottom).
e2e_drag_cat -1300 300 10
e2e_geometry "$E2E_APP_WINDOW"
y=$GEOMETRY_Y
e2e_open_menu $((GEOMETRY_X + E2E_CAT_X)) $((GEOMETRY_Y + E2E_CAT_Y))
e2e_menu_keys Up Up Return
e2e_wait_panel_at $((1280 - E2E_PANEL_WIDTH + 10)) "$y"
echo "PASS"
