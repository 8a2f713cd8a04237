# Clicking the cat leaves the keyboard focus with the window that had it.
# Usage: focus.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_background 200 40 160
e2e_start_app "$1"
e2e_other_window
e2e_wait 30 bash -c "[[ \$(xdotool getwindowfocus) == $E2E_OTHER_WINDOW ]]" || e2e_fail "other window has no focus"

# Three clicks, each seen by the program (the cat picked up and put down again) and by the window
# manager before the focus is looked at.
for _ in 1 2 3; do
    e2e_press_cat
    e2e_release_cat
done
e2e_wm_sync
focus=$(xdotool getwindowfocus)
[[ $focus == "$E2E_OTHER_WINDOW" ]] || e2e_fail "focus moved to $focus (panel is $E2E_APP_WINDOW)"
active=$(xdotool getactivewindow)
[[ $active == "$E2E_OTHER_WINDOW" ]] || e2e_fail "active window is now $active"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
echo "PASS"
