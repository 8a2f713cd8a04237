# One cat per user and display: a second start says so and ends with status 0, leaving the first
# cat alone, however old its lock; a lock left by a killed cat does not block the next one; another
# display gets a cat of its own.
# Usage: single_instance.sh WHISKORA
source "$WHISKORA_E2E_HARNESS"
e2e_start_desktop
e2e_start_app "$1"

panels() {
    xdotool search --onlyvisible --name '^Whiskora$' 2>/dev/null | wc -l
}

# second_start: starts the program once more; it must end on its own with status 0 and its line.
second_start() {
    local out=$E2E_TMP/second.out
    "$1" >"$out" 2>&1 &
    local pid=$!
    _e2e_pids+=("$pid")
    e2e_wait 20 bash -c "! kill -0 $pid" || e2e_fail "a second start keeps running: $(cat "$out")"
    local status=0
    wait "$pid" || status=$?
    [[ $status == 0 ]] || e2e_fail "a second start ended with status $status: $(cat "$out")"
    [[ $(cat "$out") == "Whiskora is already running." ]] || e2e_fail "a second start said: $(cat "$out")"
    kill -0 "$E2E_APP_PID" || e2e_fail "the first cat ended"
    [[ $(panels) == 1 ]] || e2e_fail "$(panels) panels on the screen"
}

locks=("$XDG_RUNTIME_DIR"/whiskora-*.lock)
[[ ${#locks[@]} == 1 && -f ${locks[0]} ]] || e2e_fail "no lock in $XDG_RUNTIME_DIR: $(ls -A "$XDG_RUNTIME_DIR")"
lock=${locks[0]}

second_start "$1"
# A cat runs for days: its lock never goes stale by age alone.
touch -d '3 days ago' "$lock"
second_start "$1"
# The same display named with its screen number.
DISPLAY=$DISPLAY.0 second_start "$1"

e2e_log "another display"
e2e_start_other_desktop
DISPLAY=$E2E_OTHER_DISPLAY "$1" >"$E2E_TMP/other.log" 2>&1 &
other=$!
_e2e_pids+=("$other")
DISPLAY=$E2E_OTHER_DISPLAY e2e_wait_launched "$other"
kill -0 "$E2E_APP_PID" || e2e_fail "the first cat ended"

e2e_log "a lock left by kill -9"
kill -9 "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
E2E_APP_PID=
[[ -f $lock ]] || e2e_fail "the killed cat left no lock behind, nothing to test"
e2e_wait 20 bash -c "(( \$(xdotool search --onlyvisible --name '^Whiskora\$' 2>/dev/null | wc -l) == 0 ))" ||
    e2e_fail "the killed cat's panel stayed"
e2e_start_app "$1"
second_start "$1"
echo "PASS"
