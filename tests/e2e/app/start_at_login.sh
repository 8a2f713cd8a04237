# "Start at Login" in the tray menu writes and removes the XDG autostart entry; its check mark
# reads the entry each time the menu opens, so changes made elsewhere count. An entry that cannot
# be written gives a message and leaves the mark off.
# Usage: start_at_login.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_start_tray

# The program from a folder whose name the Exec key must quote and escape.
folder="$E2E_TMP/my \$cats \"best\" 100%"
mkdir -p "$folder"
cp "$1" "$folder/whiskora"
e2e_start_app "$folder/whiskora"
e2e_wait_docked
entry=$XDG_CONFIG_HOME/autostart/whiskora.desktop

# choose_start_at_login: opens the tray menu and picks its first row, "Start at Login". A press
# soon after the last one at the same spot would be a double click, which opens no menu, so the
# clicks take turns between two spots on the icon, farther apart than a double click allows.
spot=12
choose_start_at_login() {
    spot=$((40 - spot))
    e2e_open_menu $((E2E_TRAY_X + spot)) $((E2E_TRAY_Y + 20))
    e2e_menu_keys Down Return
    e2e_wait_menu_closed
}

entry_on() {
    [[ -f $entry ]] && ! grep -qx 'Hidden=true' "$entry"
}
entry_gone() {
    [[ ! -e $entry ]]
}

choose_start_at_login
e2e_wait 10 entry_on || e2e_fail "no autostart entry"
desktop-file-validate "$entry" || e2e_fail "an invalid entry: $(cat "$entry")"
exec_line='Exec="'$folder'/whiskora"'
exec_line=${exec_line//\$/\\\\\$}
exec_line=${exec_line//\"best\"/\\\\\"best\\\\\"}
exec_line=${exec_line//%/%%}
grep -qxF "$exec_line" "$entry" || e2e_fail "expected $exec_line in: $(cat "$entry")"

choose_start_at_login
e2e_wait 10 entry_gone || e2e_fail "the entry stayed: $(cat "$entry")"

e2e_log "entries changed elsewhere"
printf '[Desktop Entry]\nType=Application\nName=Whiskora\nExec=whiskora\n' >"$entry"
choose_start_at_login
e2e_wait 10 entry_gone || e2e_fail "an entry made by hand was not read as on"
printf '[Desktop Entry]\nType=Application\nName=Whiskora\nExec=whiskora\nHidden=true\n' >"$entry"
choose_start_at_login
e2e_wait 10 entry_on || e2e_fail "an entry turned off by the desktop was not read as off: $(cat "$entry")"

# expect_message TEXT: a message box about the failure, and the same line on stderr; closes the box.
expect_message() {
    e2e_wait 20 xdotool search --onlyvisible --name '^Start at Login$' || e2e_fail "no message"
    grep -qF "$1" "$E2E_APP_LOG" || e2e_fail "no clear line on stderr"
    local box
    box=$(xdotool search --onlyvisible --name '^Start at Login$' | head -n 1)
    xdotool windowactivate --sync "$box" key Return
    e2e_wait 10 bash -c "! xdotool search --onlyvisible --name '^Start at Login\$'" || e2e_fail "the message stayed"
    kill -0 "$E2E_APP_PID" || e2e_fail "the program ended"
}

e2e_log "an entry that cannot be written"
rm "$entry"
mkdir "$entry"
choose_start_at_login
expect_message "Whiskora cannot start at login: $entry cannot be written"
rmdir "$entry"
rm -r "$XDG_CONFIG_HOME/autostart"
echo "not a folder" >"$XDG_CONFIG_HOME/autostart"
choose_start_at_login
expect_message "Whiskora cannot start at login: the folder $XDG_CONFIG_HOME/autostart cannot be created."

# The mark stayed off: once the folder is back, the item turns the entry on.
rm "$XDG_CONFIG_HOME/autostart"
mkdir "$XDG_CONFIG_HOME/autostart"
choose_start_at_login
e2e_wait 10 entry_on || e2e_fail "no entry once the folder is back"
echo "PASS"
