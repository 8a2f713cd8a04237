# A reminder interval entered in its prompt counts its full length, though state ticks fell due
# while the prompt was open: the stretch reminder turned on from off, and a new water interval
# entered while the old water countdown stood at 0, the reminder waiting behind the stretch one.
# Usage: new_interval.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/menu.sh"
APP=$1
e2e_start_desktop
e2e_background 200 40 160

colour_is() {
    local rgb
    read -r -a rgb <<<"$(e2e_pixel "$1" "$2")"
    (($3))
}
whitish() { colour_is "$1" "$2" 'rgb[0] > 200 && rgb[1] > 200 && rgb[2] > 200'; }
# The foot of the badge's first digit, a 2 for the pomodoro's first ten minutes.
badge_shown() { colour_is $((PANEL_X + 44)) $((PANEL_Y + 33)) 'rgb[0] > 200 && rgb[1] < 90 && rgb[2] < 90'; }
# Inside the bubble's bottom padding; "Drink Water!" is narrower than the two-line stretch text.
bubble_shown() { whitish $((PANEL_X + E2E_PANEL_WIDTH / 2)) $((PANEL_Y + 14)); }
stretch_bubble_shown() { whitish $((PANEL_X + 10)) $((PANEL_Y + 14)); }
stretch_bubble_gone() { ! stretch_bubble_shown; }

# The pomodoro's badge changes with every state tick.
badge_changed() {
    e2e_shot $((PANEL_X + 30)) $((PANEL_Y + 20)) 60 19 "$E2E_TMP/badge-now.png" &&
        ! cmp -s "$E2E_TMP/badge-now.png" "$E2E_TMP/badge.png"
}
wait_state_tick() {
    e2e_wait 10 badge_changed || e2e_fail "the pomodoro badge stood still"
    mv "$E2E_TMP/badge-now.png" "$E2E_TMP/badge.png"
}

# start_with STRETCH WATER: starts the program with these intervals and runs a pomodoro.
start_with() {
    mkdir -p "$(dirname "$E2E_SETTINGS")"
    printf '[General]\nstretchInterval=%s\nwaterInterval=%s\n' "$1" "$2" >"$E2E_SETTINGS"
    e2e_start_app "$APP"
    view_locate_panel
    # 6 from the bottom: "Start Pomodoro Timer".
    view_choose_from_end 6
    e2e_wait 10 badge_shown || e2e_fail "no pomodoro badge"
    e2e_shot $((PANEL_X + 30)) $((PANEL_Y + 20)) 60 19 "$E2E_TMP/badge.png"
}

program_windows_above() { (($(xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | wc -l) > $1)); }
program_windows_at_most() { ! program_windows_above "$1"; }

# expect_no_bubble_for TICKS WHAT
expect_no_bubble_for() {
    local tick
    for ((tick = 1; tick <= $1; tick++)); do
        wait_state_tick
        bubble_shown && e2e_fail "$2: a bubble $tick state ticks after the prompt closed"
    done
    return 0
}

# A slow typist keeps the prompt open across state ticks.
slow_typing=400

e2e_log "the stretch reminder turned on from off"
start_with 0 0
# 8 from the bottom with both reminders off: "Set Stretch Reminder...".
view_choose_from_end 8
view_wait_prompt "Set Stretch Reminder"
view_answer_prompt "45:00" "$slow_typing"
view_expect_setting 'stretchInterval=2700'
expect_no_bubble_for 3 "turned on from off"
view_choose_from_end 1
e2e_wait_app_exit 10

e2e_log "a new water interval while the water countdown stands at 0"
# Water shows at the second tick; at the eleventh the stretch reminder takes the cat, and the water
# reminder waits behind it with its countdown at 0.
start_with 10 1
# A press dismisses the stretch reminder and restarts its countdown at 10; the menu opened right
# after holds the ticks, so the water reminder keeps waiting. Should a tick slip in between and
# show it, dismiss it too and wait for the next round.
for ((round = 1; ; round++)); do
    ((round <= 5)) || e2e_fail "never caught the water reminder waiting"
    e2e_wait 30 stretch_bubble_shown || e2e_fail "the stretch reminder did not show"
    windows=$(xdotool search --onlyvisible --pid "$E2E_APP_PID" | wc -l)
    xdotool mousemove $((PANEL_X + E2E_CAT_X)) $((PANEL_Y + E2E_CAT_Y)) click 1 click 3
    e2e_wait 30 program_windows_above "$windows" || e2e_fail "the menu did not open"
    e2e_wait 10 stretch_bubble_gone || e2e_fail "the press did not dismiss the stretch reminder"
    bubble_shown || break
    e2e_log "a tick slipped in; once more"
    xdotool key Escape
    e2e_wait 30 program_windows_at_most "$windows" || e2e_fail "the menu did not close"
    xdotool click 1
done
# 8 from the bottom with both reminders on: "Set Water Reminder...".
xdotool key --delay 50 Up Up Up Up Up Up Up Up Return
view_wait_prompt "Set Water Reminder"
view_answer_prompt "45:00" "$slow_typing"
view_expect_setting 'waterInterval=2700'
# The stretch reminder comes back at the eleventh tick after the press (a slow look at the badge
# may see several ticks at once).
expect_no_bubble_for 3 "entered while the old countdown stood at 0"
echo "PASS"
