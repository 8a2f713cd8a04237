# On a Wayland desktop the panel is an X11 window through XWayland, in the same state as on X11:
# 120 × 160 with its bottom-left corner 500 points right of and above the screen's bottom-left,
# left alone by the window manager, never asking for the focus, the cat drawn on a transparent
# ground, and still drawn under a window shown over it.
# Usage: panel.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop --wayland
e2e_start_app "$1"

e2e_geometry "$E2E_APP_WINDOW"
expected="500,$((E2E_SCREEN_HEIGHT - 500 - E2E_PANEL_HEIGHT)) ${E2E_PANEL_WIDTH}x$E2E_PANEL_HEIGHT"
actual="$GEOMETRY_X,$GEOMETRY_Y ${GEOMETRY_WIDTH}x$GEOMETRY_HEIGHT"
[[ $actual == "$expected" ]] || e2e_fail "panel at $actual, expected $expected"
xwininfo -id "$E2E_APP_WINDOW" | grep -q 'Override Redirect State: yes' || e2e_fail "the window manager manages the panel"
xprop -id "$E2E_APP_WINDOW" | grep -q 'Client accepts input or input focus: False' || e2e_fail "asks for input focus"

cat_x=$((GEOMETRY_X + E2E_CAT_X))
cat_y=$((GEOMETRY_Y + E2E_CAT_Y))
e2e_wait_not_pixel 60 "$cat_x" "$cat_y" "$E2E_DESKTOP_COLOUR" "no cat drawn"
cat_colour=$(e2e_pixel "$cat_x" "$cat_y")
e2e_expect_pixel $((GEOMETRY_X + 2)) $((GEOMETRY_Y + 2)) "$E2E_DESKTOP_COLOUR" "the ground around the cat"

xmessage -geometry 400x300+450+300 -name cover "a window over the cat" >/dev/null 2>&1 &
_e2e_pids+=($!)
e2e_wait_pixel 60 $((GEOMETRY_X - 10)) "$cat_y" "255 255 255" "the covering window beside the cat"
e2e_expect_pixel "$cat_x" "$cat_y" "$cat_colour" "cat under a window shown over it"
echo "PASS"
