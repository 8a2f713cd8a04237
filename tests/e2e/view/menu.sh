# Helpers for driving the cat's context menu and prompts; source after the harness.

# The panel's top-left corner on the screen (X coordinates), after e2e_start_app.
view_locate_panel() {
    e2e_geometry "$E2E_APP_WINDOW"
    PANEL_X=$GEOMETRY_X
    PANEL_Y=$GEOMETRY_Y
}

# view_bubble_shown: succeeds while the purr message's bubble shows: its bottom padding, just above
# its border in the middle of the strip, is whitish. Needs view_locate_panel.
view_bubble_shown() {
    local rgb
    read -r -a rgb <<<"$(e2e_pixel $((PANEL_X + E2E_PANEL_WIDTH / 2)) $((PANEL_Y + E2E_STRIP_HEIGHT - 3)))"
    ((rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200))
}

view_bubble_hidden() {
    ! view_bubble_shown
}

# view_choose_from_end N: right-clicks the cat and picks the menu's N-th row counted from the
# bottom ("Quit" is 1), with the keyboard, as a user could without the mouse. Updates PANEL_X and
# PANEL_Y: a cat left alone for a while hides at the screen's edge, and is followed there.
view_choose_from_end() {
    view_locate_panel
    e2e_open_menu $((PANEL_X + E2E_CAT_X)) $((PANEL_Y + E2E_CAT_Y))
    local keys=() row
    for ((row = 0; row < $1; row++)); do keys+=(Up); done
    e2e_menu_keys "${keys[@]}" Return
    e2e_wait_menu_closed
}

_view_find_prompt() {
    PROMPT_WINDOW=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n $PROMPT_WINDOW ]]
}

_view_prompt_focused() {
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$PROMPT_WINDOW" ]]
}

# view_wait_prompt TITLE: waits for the prompt with that window title and until it has the keyboard
# focus; sets PROMPT_WINDOW and PROMPT_TITLE.
view_wait_prompt() {
    e2e_wait 30 _view_find_prompt "$1" || e2e_fail "no prompt \"$1\""
    PROMPT_TITLE=$1
    e2e_wait 30 _view_prompt_focused || e2e_fail "the prompt \"$1\" did not get the focus"
}

# view_answer_prompt TEXT [DELAY]: replaces the focused field's text, typed DELAY milliseconds
# apart (20 unless given), and presses Return ("OK"), then waits until the prompt has closed.
view_answer_prompt() {
    xdotool key ctrl+a
    xdotool type --delay "${2:-20}" -- "$1"
    xdotool key Return
    e2e_wait 30 bash -c "! xdotool search --onlyvisible --name '^$PROMPT_TITLE\$'" ||
        e2e_fail "the prompt did not close"
}

# view_expect_setting LINE: waits until the settings file holds exactly that line.
view_expect_setting() {
    e2e_wait 30 grep -qxF "$1" "$E2E_SETTINGS" ||
        e2e_fail "settings lack $1: $(cat "$E2E_SETTINGS" 2>/dev/null)"
}
