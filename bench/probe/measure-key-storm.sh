#!/usr/bin/env bash
# Key-storm probe: resident memory of the program at rest, at the peak of a storm of KEYS key
# presses over SECONDS (default 100000 over 8 s) typed anywhere on a virtual X server, and once
# the storm is over, the program has caught up and the cat has cooled down. Prints figures;
# asserts nothing.
# Usage: bench/probe/measure-key-storm.sh [BUILD_DIR] [KEYS] [SECONDS]
set -euo pipefail
source "$(dirname "$0")/probe-setup.sh" "${1:-}" bench/probe/key_storm
keys=${2:-100000}
seconds=${3:-8}
storm=$build/bench/probe/key_storm

rss_kb() { awk '$1 == "VmRSS:" { print $2 }' /proc/"$E2E_APP_PID"/status; }
note_peak() {
    local now
    now=$(rss_kb)
    ((now > peak)) && peak=$now
    return 0
}

# The colour of the middle of the cat, wherever the panel is.
fur() {
    e2e_geometry "$E2E_APP_WINDOW"
    e2e_pixel $((GEOMETRY_X + E2E_CAT_X)) $((GEOMETRY_Y + E2E_CAT_Y))
}
cat_drawn() { [[ $(fur) != "$E2E_DESKTOP_COLOUR" ]]; }
cooled_down() { [[ $(fur) == "$resting_fur" ]]; }

e2e_start_desktop
e2e_background 58 110 165
e2e_start_app "$app"
e2e_wait 20 cat_drawn || e2e_fail "no cat drawn"
probe_wait_quiet "$E2E_APP_PID"
resting_fur=$(fur)
rest=$(rss_kb)

"$storm" "$keys" "$seconds" >"$E2E_TMP/storm.log" 2>&1 &
storm_pid=$!
peak=$rest
while kill -0 "$storm_pid" 2>/dev/null; do
    note_peak
    sleep 0.1
done
wait "$storm_pid" || e2e_fail "the storm failed: $(cat "$E2E_TMP/storm.log")"

probe_wait_quiet "$E2E_APP_PID" note_peak
# The typing is over and the heat has fallen once the fur has its resting colour again.
e2e_wait 60 cooled_down || e2e_fail "the cat did not cool down: $(fur)"
probe_wait_quiet "$E2E_APP_PID" note_peak
after=$(rss_kb)

echo "storm: $(cat "$E2E_TMP/storm.log")"
echo "RSS: at rest ${rest} kB, peak ${peak} kB, after the storm ${after} kB, after / rest $(awk -v a="$after" -v r="$rest" 'BEGIN { printf "%.3f", a / r }')"
