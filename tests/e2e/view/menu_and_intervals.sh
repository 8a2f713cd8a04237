# The cat's menu, chosen row by row from the keyboard: conditional rows come and go with the
# settings, intervals typed into the prompts are saved (invalid text changes nothing), the
# pomodoro badge appears and "Hide" sends the cat to the screen's edge.
# Usage: menu_and_intervals.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/menu.sh"
e2e_start_desktop
e2e_background 200 40 160
e2e_start_app "$1"
view_locate_panel

# Rows from the bottom with both reminders on: 1 Quit, 2 Hide, 3 Cat Size, 4 Quiet in Full Screen,
# 5 Pause Reminders While Away, 6 Start Pomodoro Timer, 7 Turn Off Water Reminder,
# 8 Set Water Reminder..., 9 Turn Off Stretch Reminder, 10 Set Stretch Reminder...,
# 11 Set Purr Message..., 12 Show Purr Message.
view_choose_from_end 7
view_expect_setting 'waterInterval=0'

# Without a water interval its "Turn Off" row is gone: the fourth row is now "Set Water Reminder...".
view_choose_from_end 7
view_wait_prompt "Set Water Reminder"
view_answer_prompt "1:30"
view_expect_setting 'waterInterval=90'

view_choose_from_end 10
view_wait_prompt "Set Stretch Reminder"
view_answer_prompt "  20:00  "
view_expect_setting 'stretchInterval=1200'

view_choose_from_end 10
view_wait_prompt "Set Stretch Reminder"
view_answer_prompt "-5:00"
view_expect_setting 'stretchInterval=1200'

# The badge's red digits, somewhere in the middle of the strip above the cat.
badge_shown() {
    e2e_pixels $((PANEL_X + 40)) $((PANEL_Y + 24)) 41 11 |
        awk '$3 > 200 && $4 < 90 && $5 < 90 { found = 1 } END { exit !found }'
}
badge_shown && e2e_fail "a badge before the pomodoro started"
view_choose_from_end 6
e2e_wait 30 badge_shown || e2e_fail "no pomodoro badge"

view_choose_from_end 2
at_the_edge() {
    e2e_geometry "$E2E_APP_WINDOW"
    ((GEOMETRY_X == E2E_SCREEN_WIDTH - E2E_PANEL_WIDTH + 10))
}
e2e_wait 30 at_the_edge || e2e_fail "Hide left the panel at x $GEOMETRY_X"
echo "PASS"
