# SIGTERM and SIGINT end the program like "Quit": status 0, every setting on disk (also one changed
# a moment before), no lock left behind; also while a prompt is open.
# Usage: termination.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/../view/menu.sh"
e2e_start_desktop
e2e_background 200 40 160
mkdir -p "$(dirname "$E2E_SETTINGS")"
cat >"$E2E_SETTINGS" <<'INI'
[General]
userPurrMessage=hello, cat
userShowPurrMessage=false
stretchInterval=1800
waterInterval=5400
INI

# end_with SIGNAL: sends it to the program, which must end with status 0 and remove its lock.
end_with() {
    kill -"$1" "$E2E_APP_PID"
    e2e_wait_app_exit 10
    [[ $E2E_APP_STATUS == 0 ]] || e2e_fail "status $E2E_APP_STATUS after SIG$1"
    local locks
    locks=$(ls -A "$XDG_RUNTIME_DIR")
    [[ $locks != *whiskora* ]] || e2e_fail "SIG$1 left $locks behind"
}

expect_settings() {
    for line in 'userPurrMessage="hello, cat"' "userShowPurrMessage=$1" 'stretchInterval=1800' 'waterInterval=5400'; do
        grep -qxF "$line" "$E2E_SETTINGS" || e2e_fail "settings lost $line: $(cat "$E2E_SETTINGS")"
    done
}

# Rows from the bottom with both reminders on: Quit, Hide, Cat Size, Quiet, Pause, Pomodoro,
# Turn Off Water, Set Water, Turn Off Stretch, Set Stretch, Set Purr Message, Show Purr Message.
e2e_start_app "$1"
view_locate_panel
view_choose_from_end 12
e2e_wait 10 view_bubble_shown || e2e_fail "no bubble after Show Purr Message"
end_with TERM
expect_settings true

e2e_start_app "$1"
view_locate_panel
e2e_wait 10 view_bubble_shown || e2e_fail "the bubble did not come back"
view_choose_from_end 12
e2e_wait 10 view_bubble_hidden || e2e_fail "the bubble stayed after Hide Purr Message"
end_with INT
expect_settings false

e2e_start_app "$1"
view_locate_panel
view_choose_from_end 11
view_wait_prompt "Set Purr Message"
end_with TERM
expect_settings false
echo "PASS"
