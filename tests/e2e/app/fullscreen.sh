# A full-screen window over the panel's place does not hide the cat, which still takes clicks
# without taking the focus from it, and can still be dragged.
# Usage: fullscreen.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
desktop="40 120 200"
e2e_background 40 120 200
e2e_start_app "$1"
e2e_geometry "$E2E_APP_WINDOW"
panel_x=$GEOMETRY_X
panel_y=$GEOMETRY_Y

e2e_wait_not_pixel 10 $((panel_x + E2E_CAT_X)) $((panel_y + E2E_CAT_Y)) "$desktop" "no cat drawn"
cat_colour=$(e2e_pixel $((panel_x + E2E_CAT_X)) $((panel_y + E2E_CAT_Y)))
# cat_at X Y: the cat's middle is drawn in the panel at X, Y.
cat_at() {
    [[ $(e2e_pixel $(($1 + E2E_CAT_X)) $(($2 + E2E_CAT_Y))) == "$cat_colour" ]]
}

cover="0 200 0"
"$WHISKORA_FULLSCREEN_COVER" 0 200 0 &
_e2e_pids+=($!)
cover_is_full_screen_and_active() {
    local window
    window=$(xdotool search --onlyvisible --name '^fullscreen-cover$' | head -n 1)
    [[ -n $window ]] || return 1
    e2e_geometry "$window"
    [[ "$GEOMETRY_X,$GEOMETRY_Y ${GEOMETRY_WIDTH}x$GEOMETRY_HEIGHT" == "0,0 ${E2E_SCREEN_WIDTH}x$E2E_SCREEN_HEIGHT" ]] &&
        [[ $(xdotool getactivewindow) == "$window" ]] &&
        [[ $(e2e_pixel 0 0) == "$cover" && $(e2e_pixel $((E2E_SCREEN_WIDTH - 1)) $((E2E_SCREEN_HEIGHT - 1))) == "$cover" ]]
}
e2e_wait 20 cover_is_full_screen_and_active || e2e_fail "the cover did not go full-screen and active"
cover_window=$(xdotool getactivewindow)

# Around the cat the full-screen window shows; the cat itself stays drawn over it.
e2e_wait_pixel 10 $((panel_x + 1)) $((panel_y + 1)) "$cover" "the full-screen window is not under the panel"
e2e_wait 10 cat_at "$panel_x" "$panel_y" ||
    e2e_fail "cat covered by the full-screen window: $(e2e_pixel $((panel_x + E2E_CAT_X)) $((panel_y + E2E_CAT_Y)))"

# A drag over the full-screen window moves the panel and leaves the focus where it was.
xdotool mousemove $((panel_x + E2E_CAT_X)) $((panel_y + E2E_CAT_Y)) mousedown 1
for _ in $(seq 10); do xdotool mousemove_relative -- 13 -7; done
xdotool mouseup 1
panel_moved() {
    e2e_geometry "$E2E_APP_WINDOW"
    [[ "$GEOMETRY_X,$GEOMETRY_Y" == "$((panel_x + 130)),$((panel_y - 70))" ]]
}
e2e_wait 10 panel_moved || e2e_fail "panel at $GEOMETRY_X,$GEOMETRY_Y after a drag by 130,-70 from $panel_x,$panel_y"
e2e_wait 10 cat_at $((panel_x + 130)) $((panel_y - 70)) || e2e_fail "cat covered after the drag"
[[ $(xdotool getactivewindow) == "$cover_window" ]] || e2e_fail "the click on the cat took the focus"
echo "PASS"
