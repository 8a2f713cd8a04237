# A prompt offers no minimise or maximise, comes straight back when the window manager minimises it
# anyway, and a right-click on the cat brings it to the front from behind another window.
# Usage: prompt_window.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/menu.sh"
e2e_start_desktop
e2e_start_app "$1"
view_locate_panel

# Rows from the bottom with both reminders on: 10 is "Set Stretch Reminder...".
view_choose_from_end 10
view_wait_prompt "Set Stretch Reminder"

# What the prompt asks of the window manager: Motif functions and decorations without minimise
# (8 and 32) or maximise (16 and 64), and a fixed size, which openbox answers with no maximise.
props=$(xprop -id "$PROMPT_WINDOW")
read -r _ functions decorations _ < <(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = \([^,]*\), \([^,]*\), \([^,]*\),.*/\1 \2 \3/p' <<<"$props")
[[ -n $functions ]] || e2e_fail "no Motif hints: $props"
((!(functions & 1) && !(functions & (8 | 16)))) || e2e_fail "the prompt offers minimise or maximise: functions $functions"
((!(decorations & 1) && !(decorations & (32 | 64)))) || e2e_fail "the prompt shows minimise or maximise: decorations $decorations"
allowed=$(xprop -id "$PROMPT_WINDOW" _NET_WM_ALLOWED_ACTIONS)
grep -q 'MAXIMIZE' <<<"$allowed" && e2e_fail "the window manager lets the prompt be maximised: $allowed"

prompt_shown() {
    xprop -id "$PROMPT_WINDOW" _NET_WM_STATE WM_STATE | grep -q 'window state: Normal' &&
        ! xprop -id "$PROMPT_WINDOW" _NET_WM_STATE | grep -q '_NET_WM_STATE_HIDDEN'
}
# prompt_above WINDOW: whether the window manager stacks the prompt above that window.
prompt_above() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local position=0 prompt=-1 other=-1
    for window in $stacking; do
        (( window == PROMPT_WINDOW )) && prompt=$position
        (( window == $1 )) && other=$position
        ((position += 1))
    done
    ((prompt > other && other >= 0))
}

# openbox minimises any dialog it is asked to: the prompt comes back by itself.
xdotool windowminimize "$PROMPT_WINDOW"
e2e_wait 10 prompt_shown || e2e_fail "the minimised prompt did not come back"

# Another program's window raised over the prompt; a right-click on the cat brings the prompt back
# with the keyboard focus (openbox raises a program's modal prompt with its windows too; the program
# does it itself for window managers that do not).
xmessage -geometry 500x400+$((PANEL_X - 300))+$((PANEL_Y - 100)) -name cover "a window over the prompt" >/dev/null 2>&1 &
_e2e_pids+=($!)
e2e_wait 20 xdotool search --onlyvisible --classname '^cover$' || e2e_fail "the covering window did not appear"
cover=$(xdotool search --onlyvisible --classname '^cover$' | head -n 1)
xdotool windowactivate --sync "$cover" windowraise "$cover"
e2e_wait 10 bash -c "$(declare -f prompt_above); PROMPT_WINDOW=$PROMPT_WINDOW; ! prompt_above $cover" ||
    e2e_fail "the prompt stayed above the raised window"
xdotool mousemove $((PANEL_X + E2E_CAT_X)) $((PANEL_Y + E2E_CAT_Y)) click 3
e2e_wait 10 prompt_above "$cover" || e2e_fail "a right-click on the cat did not bring the prompt to the front"
e2e_wait 10 bash -c "[[ \$(xdotool getwindowfocus) == $PROMPT_WINDOW ]]" || e2e_fail "the prompt has no keyboard focus"

view_answer_prompt "12:00"
view_expect_setting 'stretchInterval=720'
echo "PASS"
