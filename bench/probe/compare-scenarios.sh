#!/usr/bin/env bash
# The program against the bare window (bench/probe/bare_window: the same translucent panel with the
# program's three timers, painting nothing) while idle with the cat seated, idle with the cat hidden
# at the screen's edge, while the pointer moves about 50 times a second away from the cat, and while
# typing about 9 keys a second into another window, without and with a compositor. Each run starts
# both programs together on a fresh virtual desktop and measures them over the same span per
# scenario: CPU from schedstat, wake-ups from voluntary context switches, RSS at its end. The last
# column is the program's wake-ups beyond the bare window's, per pointer move or key. Prints one
# table per run; asserts nothing.
# Usage: bench/probe/compare-scenarios.sh [BUILD_DIR] [SECONDS] [RUNS]
set -euo pipefail
here=$(dirname "$0")
build=${1:-$here/../../build}
seconds=${2:-20}
runs=${3:-3}

table() {
    awk '
    BEGIN {
        printf "%-14s %8s %7s %7s | %8s %7s %7s | %6s %6s %6s | %s\n", "scenario", "CPU %", "wake/s", "RSS MB",
            "bare CPU", "wake/s", "RSS MB", "CPU x", "wake x", "RSS x", "extra wake-ups per event"
    }
    {
        s = $9 / 1e9
        app = $3 / $9 * 100; bare = $6 / $9 * 100
        per = $2 > 0 ? sprintf("%.2f", ($4 - $7) / $2) : "-"
        printf "%-14s %8.3f %7.1f %7.1f | %8.3f %7.1f %7.1f | %6.2f %6.2f %6.2f | %s\n", $1, app, $4 / s, $5 / 1024,
            bare, $7 / s, $8 / 1024, app / bare, $4 / $7, $5 / $8, per
    }'
}

for ((run = 1; run <= runs; run++)); do
    echo "run $run of $runs ($seconds s per scenario)"
    {
        bash "$here/scenario-run.sh" "$build" "$seconds"
        bash "$here/scenario-run.sh" "$build" "$seconds" --compositor | sed 's/^[a-z]*/&+picom/'
    } | table
done
