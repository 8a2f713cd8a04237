# A Wayland desktop without XWayland: the program says what is missing in one line and ends with a
# failure, before any window or Qt message.
# Usage: no_xwayland.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop --wayland-without-xwayland

status=0
"$1" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || status=$?
((status != 0)) || e2e_fail "the program ended with 0"
[[ ! -s $E2E_TMP/out ]] || e2e_fail "it printed on stdout: $(cat "$E2E_TMP/out")"
expected="whiskora: no XWayland in this Wayland session (DISPLAY is not set); the cat's window needs it"
[[ $(cat "$E2E_TMP/err") == "$expected" ]] || e2e_fail "it said: $(cat "$E2E_TMP/err")"
echo "PASS"
