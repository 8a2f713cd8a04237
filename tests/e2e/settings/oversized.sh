# Settings no prompt can produce. A 50 MB file is no settings file: the cat shows up all the same
# with the defaults, says so once on stderr, and leaves the file byte for byte as it was, also after
# a change. A 100 KB purr message shows as its first 20 characters, as the prompt would keep it; a
# single letter under 100,000 accents is more than a message may hold, and is dropped.
# Usage: oversized.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/../view/menu.sh"
source "$(dirname "$0")/session.sh"
e2e_start_desktop
background="200 40 160"
e2e_background $background
mkdir -p "$(dirname "$E2E_SETTINGS")"

# The strip above the cat, where the bubble is drawn, saved as FILE.
strip_shot() {
    e2e_shot "$PANEL_X" "$PANEL_Y" "$E2E_PANEL_WIDTH" "$E2E_STRIP_HEIGHT" "$1"
}

# strip_settled FILE: succeeds once two shots of the strip in a row are equal; keeps it as FILE.
strip_settled() {
    e2e_shot_settled "$PANEL_X" "$PANEL_Y" "$E2E_PANEL_WIDTH" "$E2E_STRIP_HEIGHT" "$1"
}

strip_equals() {
    strip_shot "$E2E_TMP/strip-now.png" && cmp -s "$E2E_TMP/strip-now.png" "$1"
}

bubble_bottom_shown() {
    [[ $(e2e_pixel $((PANEL_X + E2E_PANEL_WIDTH / 2)) $((PANEL_Y + E2E_STRIP_HEIGHT - 3))) != "$background" ]]
}

e2e_log "a 50 MB file"
{
    printf '[General]\nuserShowPurrMessage=true\nwaterInterval=60\nuserPurrMessage='
    head -c 50000000 /dev/zero | tr '\0' a
    printf '\n'
} >"$E2E_SETTINGS"
cp "$E2E_SETTINGS" "$E2E_TMP/original.ini"
e2e_start_app "$1"
view_locate_panel
e2e_wait 10 grep -qxF "$(settings_refusal_line "is larger than 256 KB, too large for a settings file")" \
    "$E2E_APP_LOG" || e2e_fail "no line saying the file is left alone"
# Defaults: no message, so no bubble; both reminders on, so the menu has its "Turn Off" rows.
bubble_bottom_shown && e2e_fail "a bubble from a file that was not read"
settings_change_in_session
settings_quit_from_menu
cmp -s "$E2E_SETTINGS" "$E2E_TMP/original.ini" || e2e_fail "the file was changed"
[[ $(grep -c '^whiskora: ' "$E2E_APP_LOG") == 1 ]] || e2e_fail "more than one line: $(cat "$E2E_APP_LOG")"
rm "$E2E_TMP/original.ini"

first20='Miaou 🐱 Miaou 🐱 Miao'
e2e_log "the message's first 20 characters, typed into the file"
printf '[General]\nuserPurrMessage=%s\nuserShowPurrMessage=true\n' "$first20" >"$E2E_SETTINGS"
e2e_start_app "$1"
view_locate_panel
e2e_wait 10 bubble_bottom_shown || e2e_fail "no bubble for a 20-character message"
e2e_wait 10 strip_settled "$E2E_TMP/first20.png" || e2e_fail "the bubble did not settle"
settings_quit_from_menu

e2e_log "a 100 KB message"
message=$(for ((i = 0; i < 10000; i++)); do printf 'Miaou 🐱 '; done)
printf '[General]\nuserPurrMessage=%s\nuserShowPurrMessage=true\n' "$message" >"$E2E_SETTINGS"
e2e_start_app "$1"
view_locate_panel
e2e_wait 10 strip_equals "$E2E_TMP/first20.png" || e2e_fail "the bubble does not show the first 20 characters"
view_expect_setting "userPurrMessage=$first20"
grep -q '^whiskora: ' "$E2E_APP_LOG" && e2e_fail "a 100 KB file was refused: $(cat "$E2E_APP_LOG")"
settings_quit_from_menu

e2e_log "one letter under 100,000 accents"
message=a$(printf '\xcc\x81%.0s' $(seq 100000))
printf '[General]\nuserPurrMessage=%s\nuserShowPurrMessage=true\n' "$message" >"$E2E_SETTINGS"
e2e_start_app "$1"
view_locate_panel
view_expect_setting "userPurrMessage="
echo "PASS"
