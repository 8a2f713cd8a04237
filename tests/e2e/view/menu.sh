# Helpers for driving the cat's context menu and prompts; source after the harness.

# The panel's top-left corner on the screen (X coordinates), after e2e_start_app.
view_locate_panel() {
    e2e_geometry "$E2E_APP_WINDOW"
    PANEL_X=$GEOMETRY_X
    PANEL_Y=$GEOMETRY_Y
}

_view_windows_of_app() {
    xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l
}

# view_choose_from_end N: right-clicks the cat and picks the menu's N-th row counted from the
# bottom ("Quit" is 1), with the keyboard, as a user could without the mouse.
view_choose_from_end() {
    local before
    before=$(_view_windows_of_app)
    xdotool mousemove $((PANEL_X + 60)) $((PANEL_Y + 100))
    xdotool click 3
    e2e_wait 10 bash -c "(( \$(xdotool search --onlyvisible --pid $E2E_APP_PID 2>/dev/null | wc -l) > $before ))" ||
        e2e_fail "the menu did not open"
    local keys=()
    for ((i = 0; i < $1; i++)); do keys+=(Up); done
    xdotool key --delay 50 "${keys[@]}" Return
}

# view_wait_prompt TITLE: waits for the prompt with that window title; sets PROMPT_WINDOW and
# PROMPT_TITLE.
view_wait_prompt() {
    e2e_wait 10 bash -c "xdotool search --onlyvisible --name '^$1\$'" || e2e_fail "no prompt \"$1\""
    PROMPT_WINDOW=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    PROMPT_TITLE=$1
}

# view_answer_prompt TEXT [DELAY]: replaces the focused field's text, typed DELAY milliseconds
# apart (20 unless given), and presses Return ("OK").
view_answer_prompt() {
    xdotool key --window "$PROMPT_WINDOW" ctrl+a
    xdotool type --delay "${2:-20}" -- "$1"
    xdotool key Return
    e2e_wait 10 bash -c "! xdotool search --onlyvisible --name '^$PROMPT_TITLE\$'" ||
        e2e_fail "the prompt did not close"
}

# view_expect_setting LINE: waits until the settings file holds exactly that line.
view_expect_setting() {
    e2e_wait 10 grep -qxF "$1" "$E2E_SETTINGS" ||
        e2e_fail "settings lack $1: $(cat "$E2E_SETTINGS" 2>/dev/null)"
}
