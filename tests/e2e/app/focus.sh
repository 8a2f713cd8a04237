# Clicking the cat leaves the keyboard focus with the window that had it.
# Usage: focus.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_start_app "$1"
e2e_other_window
e2e_wait 10 bash -c "[[ \$(xdotool getwindowfocus) == $E2E_OTHER_WINDOW ]]" || e2e_fail "other window has no focus"

e2e_geometry "$E2E_APP_WINDOW"
xdotool mousemove $((GEOMETRY_X + 60)) $((GEOMETRY_Y + 100))
for _ in 1 2 3; do
    xdotool click 1
    sleep 0.3
done
sleep 0.5
focus=$(xdotool getwindowfocus)
[[ $focus == "$E2E_OTHER_WINDOW" ]] || e2e_fail "focus moved to $focus (panel is $E2E_APP_WINDOW)"
active=$(xdotool getactivewindow)
[[ $active == "$E2E_OTHER_WINDOW" ]] || e2e_fail "active window is now $active"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "PASS"
