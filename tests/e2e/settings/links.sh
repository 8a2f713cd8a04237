# The settings file as a link. A link to a regular file, as dotfile managers make, is written
# through and stays a link. A link to a FIFO is neither read (which would block) nor replaced: the
# cat starts all the same, says so once on stderr, and keeps its settings for the session.
# Usage: links.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/../view/menu.sh"
source "$(dirname "$0")/session.sh"
e2e_start_desktop
config_dir=$(dirname "$E2E_SETTINGS")
dotfiles=$E2E_TMP/dotfiles
mkdir -p "$config_dir" "$dotfiles"

e2e_log "a link to a regular file"
printf '[General]\nstretchInterval=600\n' >"$dotfiles/whiskora.ini"
ln -s "$dotfiles/whiskora.ini" "$E2E_SETTINGS"
e2e_start_app "$1"
view_locate_panel
e2e_wait 10 grep -qx 'waterInterval=3600' "$dotfiles/whiskora.ini" ||
    e2e_fail "the linked file did not get the values: $(cat "$dotfiles/whiskora.ini")"
grep -qx 'stretchInterval=600' "$dotfiles/whiskora.ini" || e2e_fail "the linked file lost its value"
settings_change_in_session
e2e_wait 10 grep -qx 'waterInterval=0' "$dotfiles/whiskora.ini" || e2e_fail "a change did not reach the linked file"
[[ -L $E2E_SETTINGS && $(readlink "$E2E_SETTINGS") == "$dotfiles/whiskora.ini" ]] || e2e_fail "the link was replaced"
settings_quit_from_menu

e2e_log "a link to a FIFO"
rm "$E2E_SETTINGS"
mkfifo "$dotfiles/fifo"
ln -s "$dotfiles/fifo" "$E2E_SETTINGS"
e2e_start_app "$1"
view_locate_panel
e2e_wait 10 grep -qxF "$(settings_refusal_line "is not a regular file")" "$E2E_APP_LOG" ||
    e2e_fail "no line saying the file is left alone"
settings_change_in_session
settings_quit_from_menu
[[ -p $dotfiles/fifo ]] || e2e_fail "the FIFO was replaced"
[[ -L $E2E_SETTINGS && $(readlink "$E2E_SETTINGS") == "$dotfiles/fifo" ]] || e2e_fail "the link was replaced"
[[ $(ls -A "$config_dir") == whiskora.ini && $(ls -A "$dotfiles") == $'fifo\nwhiskora.ini' ]] ||
    e2e_fail "files were written beside it: $(ls -lA "$config_dir" "$dotfiles")"
[[ $(grep -c '^whiskora: ' "$E2E_APP_LOG") == 1 ]] || e2e_fail "more than one line: $(cat "$E2E_APP_LOG")"
echo "PASS"
