# Helpers for the settings tests; source after the harness and the view's menu helpers.

# Rows of the cat's menu from the bottom with both reminders on: 1 Quit, 2 Hide, 3 Cat Size,
# 4 Quiet in Full Screen, 5 Pause Reminders While Away, 6 Start Pomodoro Timer,
# 7 Turn Off Water Reminder, 8 Set Water Reminder...

# settings_refusal_line REASON: the line the program prints when it leaves the settings file alone.
settings_refusal_line() {
    echo "whiskora: $E2E_SETTINGS $1; starting with default settings and leaving it untouched" \
        "(changes last for this session only)"
}

# settings_change_in_session: turns the water reminder off from the menu (a write to the store),
# and waits until the session has taken it: the fourth row then opens the water prompt.
settings_change_in_session() {
    view_choose_from_end 7
    view_choose_from_end 7
    view_wait_prompt "Set Water Reminder"
    xdotool key Escape
    e2e_wait 10 bash -c "! xdotool search --onlyvisible --name '^Set Water Reminder\$'" ||
        e2e_fail "the prompt did not close"
}

settings_quit_from_menu() {
    view_choose_from_end 1
    e2e_wait_app_exit 10
    [[ $E2E_APP_STATUS == 0 ]] || e2e_fail "Quit ended with status $E2E_APP_STATUS"
}
