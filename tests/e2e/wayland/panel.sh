# On a Wayland desktop the panel is an X11 window through XWayland, in the same state as on X11:
# 120 × 160 with its bottom-left corner 500 points right of and above the screen's bottom-left,
# left alone by the window manager, never asking for the focus, the cat drawn on a transparent
# ground, and still drawn under a window raised over it.
# Usage: panel.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_wayland_desktop
e2e_start_app "$1"

e2e_geometry "$E2E_APP_WINDOW"
expected="500,$((E2E_SCREEN_HEIGHT - 500 - 160)) 120x160"
actual="$GEOMETRY_X,$GEOMETRY_Y ${GEOMETRY_WIDTH}x$GEOMETRY_HEIGHT"
[[ $actual == "$expected" ]] || e2e_fail "panel at $actual, expected $expected"
xwininfo -id "$E2E_APP_WINDOW" | grep -q 'Override Redirect State: yes' || e2e_fail "the window manager manages the panel"
xprop -id "$E2E_APP_WINDOW" | grep -q 'Client accepts input or input focus: False' || e2e_fail "asks for input focus"

cat_x=$((GEOMETRY_X + 60))
cat_y=$((GEOMETRY_Y + 40 + 60))
cat_drawn() {
    local pixel
    pixel=$(e2e_wayland_pixel "$cat_x" "$cat_y") && [[ -n $pixel && $pixel != "$E2E_DESKTOP_COLOUR" ]]
}
e2e_wait 60 cat_drawn || e2e_fail "no cat drawn: $(e2e_wayland_pixel "$cat_x" "$cat_y")"
cat_colour=$(e2e_wayland_pixel "$cat_x" "$cat_y")
corner=$(e2e_wayland_pixel $((GEOMETRY_X + 2)) $((GEOMETRY_Y + 2)))
[[ $corner == "$E2E_DESKTOP_COLOUR" ]] || e2e_fail "the panel is not transparent around the cat: $corner"

xmessage -geometry 400x300+450+300 -name cover "a window over the cat" >/dev/null 2>&1 &
_e2e_pids+=($!)
e2e_wait 60 xdotool search --onlyvisible --classname '^cover$' || e2e_fail "covering window did not appear"
cover_drawn() {
    [[ $(e2e_wayland_pixel $((GEOMETRY_X - 10)) "$cat_y") == "255 255 255" ]]
}
e2e_wait 60 cover_drawn || e2e_fail "the covering window is not drawn"
[[ $(e2e_wayland_pixel "$cat_x" "$cat_y") == "$cat_colour" ]] || e2e_fail "cat under a raised window"
echo "PASS"
