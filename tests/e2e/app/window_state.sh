# The panel at launch: 120 × 160 with its bottom-left corner 500 points right of and above the
# screen's bottom-left, above other windows, on every workspace, never asking for the focus.
# Usage: window_state.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_background 40 120 200
e2e_start_app "$1"

# Launched means tracking: the program has said so before it marked its panel.
for line in "Accessibility access checked: Granted." "Starting bulletproof keyboard counter..."; do
    grep -qxF "$line" "$E2E_APP_LOG" || e2e_fail "the panel says launched before tracking began: $(cat "$E2E_APP_LOG")"
done

e2e_geometry "$E2E_APP_WINDOW"
expected="500,$((E2E_SCREEN_HEIGHT - 500 - 160)) 120x160"
actual="$GEOMETRY_X,$GEOMETRY_Y ${GEOMETRY_WIDTH}x$GEOMETRY_HEIGHT"
[[ $actual == "$expected" ]] || e2e_fail "panel at $actual, expected $expected"

props=$(xprop -id "$E2E_APP_WINDOW")
grep -q 'Client accepts input or input focus: False' <<<"$props" || e2e_fail "asks for input focus: $props"
# Taskbars, pagers and window switchers show the windows listed here.
clients=$(xprop -root _NET_CLIENT_LIST)
grep -qi "$(printf '0x%x' "$E2E_APP_WINDOW")\b" <<<"$clients" && e2e_fail "in the taskbar: $clients"

# The cat's middle is drawn, whatever workspace is current and whatever window is raised over it.
cat_x=$((GEOMETRY_X + E2E_CAT_X))
cat_y=$((GEOMETRY_Y + E2E_CAT_Y))
e2e_expect_not_pixel "$cat_x" "$cat_y" "40 120 200" "no cat drawn"
cat_colour=$(e2e_pixel "$cat_x" "$cat_y")

xdotool set_desktop 2
e2e_wait 30 bash -c '[[ $(xdotool get_desktop) == 2 ]]' || e2e_fail "could not switch workspace"
e2e_wait 30 xdotool search --onlyvisible --name '^Whiskora$' || e2e_fail "panel gone on another workspace"
e2e_expect_pixel "$cat_x" "$cat_y" "$cat_colour" "cat on another workspace"

xmessage -geometry 400x300+450+300 -name cover "a window over the cat" >/dev/null 2>&1 &
_e2e_pids+=($!)
e2e_wait 60 xdotool search --onlyvisible --classname '^cover$' || e2e_fail "covering window did not appear"
cover=$(xdotool search --onlyvisible --classname '^cover$' | head -n 1)
xdotool windowactivate --sync "$cover" windowraise "$cover"
# The raise has been carried out once the window manager has handled it, and the covering window is
# drawn once its white shows just beside the cat.
e2e_wm_sync
e2e_wait_pixel 30 $((GEOMETRY_X - 10)) "$cat_y" "255 255 255" "the covering window is not drawn"
e2e_expect_pixel "$cat_x" "$cat_y" "$cat_colour" "cat under a raised window"
echo "PASS"
