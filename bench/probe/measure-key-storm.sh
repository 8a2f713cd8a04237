#!/usr/bin/env bash
# Key-storm probe: resident memory of the program at rest, at the peak of a storm of KEYS key
# presses over SECONDS (default 100000 over 8 s) typed anywhere on a virtual X server, and once
# the storm is over and the program has caught up. Prints figures; asserts nothing.
# Usage: bench/probe/measure-key-storm.sh [BUILD_DIR] [KEYS] [SECONDS]
set -euo pipefail
source "$(dirname "$0")/probe-setup.sh" "${1:-}" bench/probe/key_storm
keys=${2:-100000}
seconds=${3:-8}
storm=$build/bench/probe/key_storm

rss_kb() { awk '$1 == "VmRSS:" { print $2 }' /proc/"$E2E_APP_PID"/status; }
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$E2E_APP_PID"/stat; }

e2e_start_desktop
e2e_start_app "$app"
e2e_wait 20 grep -q "Starting bulletproof keyboard counter" "$E2E_APP_LOG" || e2e_fail "tracking did not start"
sleep 5
rest=$(rss_kb)

"$storm" "$keys" "$seconds" >"$E2E_TMP/storm.log" 2>&1 &
storm_pid=$!
peak=$rest
while kill -0 "$storm_pid" 2>/dev/null; do
    now=$(rss_kb)
    ((now > peak)) && peak=$now
    sleep 0.1
done
wait "$storm_pid" || e2e_fail "the storm failed: $(cat "$E2E_TMP/storm.log")"

# Caught up: a whole second in which the program used less than a tenth of a core.
hz=$(getconf CLK_TCK)
while :; do
    before=$(cpu_ticks)
    for _ in {1..10}; do
        now=$(rss_kb)
        ((now > peak)) && peak=$now
        sleep 0.1
    done
    (($(cpu_ticks) - before < hz / 10)) && break
done
# Past the 3 s keystroke window and the heat's fall.
sleep 5
after=$(rss_kb)

echo "storm: $(cat "$E2E_TMP/storm.log")"
echo "RSS: at rest ${rest} kB, peak ${peak} kB, after the storm ${after} kB, after / rest $(awk -v a="$after" -v r="$rest" 'BEGIN { printf "%.3f", a / r }')"
