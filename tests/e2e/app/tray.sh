# With a system tray the program docks its 🐱 there; the tray menu's last item, "Quit Whiskora",
# ends it with status 0, chosen or by its shortcut Ctrl+Q while the menu is open.
# Usage: tray.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_start_tray
e2e_start_app "$1"
e2e_wait_docked

# The emoji is drawn in colour in the middle of the tray's square.
icon_x=$((E2E_TRAY_X + 20))
icon_y=$((E2E_TRAY_Y + 20))
coloured() {
    local r g b
    for dy in -6 -3 0 3 6; do
        read -r r g b < <(e2e_pixel "$icon_x" $((icon_y + dy)))
        if ((r > g + 40 || b > g + 40 || g > r + 40)) || ((r > 150 && g > 100 && b < 80)); then return 0; fi
    done
    return 1
}
e2e_wait 30 coloured || e2e_fail "no coloured cat in the tray: $(e2e_pixel "$icon_x" "$icon_y")"

# quit_with KEYS...: opens the tray menu and presses KEYS; the program must end with status 0.
quit_with() {
    e2e_open_menu "$icon_x" "$icon_y"
    e2e_menu_keys "$@"
    e2e_wait_app_exit 30
    [[ $E2E_APP_STATUS == 0 ]] || e2e_fail "exit status $E2E_APP_STATUS after $*"
}
quit_with ctrl+q

e2e_start_app "$1"
e2e_wait_docked
e2e_wait 30 coloured || e2e_fail "no coloured cat in the tray after a restart"
quit_with Down Down Return
echo "PASS"
