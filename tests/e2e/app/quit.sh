# "Quit" from the cat's menu ends the program with status 0; the settings file keeps every saved
# value, including one changed just before quitting.
# Usage: quit.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
mkdir -p "$(dirname "$E2E_SETTINGS")"
cat >"$E2E_SETTINGS" <<'INI'
[General]
userPurrMessage=hello, cat
userShowPurrMessage=true
stretchInterval=1800
waterInterval=5400
INI
e2e_start_app "$1"
e2e_geometry "$E2E_APP_WINDOW"
# From the bottom of the menu: "Quit", "Hide", "Cat Size", "Quiet in Full Screen", "Pause Reminders
# While Away", "Start Pomodoro Timer", "Turn Off Water Reminder".
e2e_open_menu $((GEOMETRY_X + E2E_CAT_X)) $((GEOMETRY_Y + E2E_CAT_Y))
e2e_menu_keys Up Up Up Up Up Up Up Return
e2e_wait 30 grep -qx 'waterInterval=0' "$E2E_SETTINGS" ||
    e2e_fail "water reminder not turned off: $(cat "$E2E_SETTINGS")"
e2e_wait_menu_closed
e2e_open_menu $((GEOMETRY_X + E2E_CAT_X)) $((GEOMETRY_Y + E2E_CAT_Y))
e2e_menu_keys Up Return
e2e_wait_app_exit 30
[[ $E2E_APP_STATUS == 0 ]] || e2e_fail "exit status $E2E_APP_STATUS"

for line in 'userPurrMessage="hello, cat"' 'userShowPurrMessage=true' 'stretchInterval=1800' 'waterInterval=0'; do
    grep -qxF "$line" "$E2E_SETTINGS" || e2e_fail "settings lost $line: $(cat "$E2E_SETTINGS")"
done
echo "PASS"
