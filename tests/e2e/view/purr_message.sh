# A purr message set through its prompt is cut to 20 characters, drawn in the bubble above the
# cat, saved, and back after "Quit" and a new start.
# Usage: purr_message.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/menu.sh"
e2e_start_desktop
e2e_background 200 40 160
e2e_start_app "$1"
view_locate_panel

view_bubble_shown && e2e_fail "a bubble before any message"

# Rows from the bottom with both reminders on: Quit, Hide, Cat Size, Quiet, Pause, Pomodoro,
# Turn Off Water, Set Water, Turn Off Stretch, Set Stretch, Set Purr Message.
view_choose_from_end 11
view_wait_prompt "Set Purr Message"
view_answer_prompt "Hello kitty, 25 chars long"
e2e_wait 30 view_bubble_shown || e2e_fail "no bubble after setting a message"
view_expect_setting 'userPurrMessage="Hello kitty, 25 char"'
view_expect_setting 'userShowPurrMessage=true'

view_choose_from_end 1
e2e_wait_app_exit 30
[[ $E2E_APP_STATUS == 0 ]] || e2e_fail "Quit ended with status $E2E_APP_STATUS"

e2e_start_app "$1"
view_locate_panel
e2e_wait 30 view_bubble_shown || e2e_fail "no bubble after a new start"
view_expect_setting 'userPurrMessage="Hello kitty, 25 char"'
echo "PASS"
