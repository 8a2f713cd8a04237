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
xdotool mousemove $((GEOMETRY_X + 60)) $((GEOMETRY_Y + 100))
sleep 0.3
# From the bottom of the menu: "Quit", "Hide", "Start Pomodoro Timer", "Turn Off Water Reminder".
xdotool click 3
sleep 1
xdotool key Up Up Up Up Return
e2e_wait 10 grep -qx 'waterInterval=0' "$E2E_SETTINGS" || e2e_fail "water reminder not turned off: $(cat "$E2E_SETTINGS")"
sleep 0.5
xdotool click 3
sleep 1
xdotool key Up Return
e2e_wait_app_exit 10
[[ $E2E_APP_STATUS == 0 ]] || e2e_fail "exit status $E2E_APP_STATUS"

for line in 'userPurrMessage="hello, cat"' 'userShowPurrMessage=true' 'stretchInterval=1800' 'waterInterval=0'; do
    grep -qxF "$line" "$E2E_SETTINGS" || e2e_fail "settings lost $line: $(cat "$E2E_SETTINGS")"
done
echo "PASS"
