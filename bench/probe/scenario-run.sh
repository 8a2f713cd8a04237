#!/usr/bin/env bash
# One run of the scenario probe (compare-scenarios.sh) on a virtual desktop of its own: the program
# and the bare window (bench/probe/bare_window) started together, then each scenario measured over
# the same span for both. Prints one line per scenario:
#   SCENARIO EVENTS app_cpu_ns app_wakeups app_rss_kb bare_cpu_ns bare_wakeups bare_rss_kb span_ns
# Usage: scenario-run.sh BUILD_DIR SECONDS [--compositor]
set -euo pipefail
source "$(dirname "$0")/probe-setup.sh" "$1" bench/probe/bare_window
seconds=$2
bare=$build/bench/probe/bare_window

sample() {
    echo "$(probe_cpu_ns "$E2E_APP_PID") $(probe_wakeups "$E2E_APP_PID") $(probe_cpu_ns "$bare_pid")" \
        "$(probe_wakeups "$bare_pid") $(date +%s%N)"
}

# span_of COMMAND...: runs COMMAND in the foreground and prints how much each sampled figure grew.
span_of() {
    local before after i grown=()
    read -r -a before <<<"$(sample)"
    "$@"
    read -r -a after <<<"$(sample)"
    for i in "${!before[@]}"; do grown+=($((after[i] - before[i]))); done
    echo "${grown[*]}"
}

# report NAME EVENTS GROWN: the scenario's line, from what span_of printed.
report() {
    local grown
    read -r -a grown <<<"$3"
    echo "$1 $2 ${grown[0]} ${grown[1]} $(probe_memory_kb "$E2E_APP_PID" VmRSS)" \
        "${grown[2]} ${grown[3]} $(probe_memory_kb "$bare_pid" VmRSS) ${grown[4]}"
}

# measure NAME EVENTS COMMAND...: runs COMMAND in the foreground and prints the figures of its span.
measure() {
    local name=$1 events=$2
    shift 2
    report "$name" "$events" "$(span_of "$@")"
}

e2e_start_desktop "${3:-}"
e2e_other_window
"$bare" >"$E2E_TMP/bare.log" 2>&1 &
bare_pid=$!
_e2e_pids+=("$bare_pid")
e2e_start_app "$app"
e2e_wait 60 xdotool search --onlyvisible --name '^Bare window$' || e2e_fail "the bare window did not appear"
probe_wait_quiet "$E2E_APP_PID"
probe_wait_quiet "$bare_pid"

# Whether the cat has hidden: its panel sticks out past the screen's right edge.
hidden() {
    e2e_geometry "$E2E_APP_WINDOW"
    ((GEOMETRY_X + GEOMETRY_WIDTH > E2E_SCREEN_WIDTH))
}

# measure_seated SECONDS: the seated cat over SECONDS in all. It hides after 15 s without
# interaction, so the span comes in parts of at most 9 s, each once the program is quiet after a
# small move that restarts that clock; the moves and the waits are left out. The moves are
# relative: xdotool's jump warps the pointer, and the server makes no raw motion, which the cat
# watches, for a warp.
measure_seated() {
    local parts=$((($1 + 8) / 9)) part length grown i total=(0 0 0 0 0)
    length=$(awk -v s="$1" -v n="$parts" 'BEGIN { print s / n }')
    for ((part = 0; part < parts; part++)); do
        xdotool mousemove_relative -- $((part % 2 ? -1 : 1)) 0
        probe_wait_quiet "$E2E_APP_PID"
        read -r -a grown <<<"$(span_of sleep "$length")"
        for i in "${!grown[@]}"; do total[i]=$((total[i] + grown[i])); done
    done
    report idle 0 "${total[*]}"
}

# Far from the cat (its panel opens 500 points right of and above the bottom-left corner) and from
# the bare window.
xdotool mousemove 200 300
measure_seated "$seconds"

# Hidden at the screen's edge, once the hiding has played.
e2e_wait 60 hidden || e2e_fail "the cat did not hide"
probe_wait_quiet "$E2E_APP_PID"
measure hidden 0 sleep "$seconds"

# A key press wakes the cat, where it is, before the pointer's own span.
xdotool windowactivate --sync "$E2E_OTHER_WINDOW" >/dev/null 2>&1 || true
xdotool key a
probe_wait_quiet "$E2E_APP_PID"

# About 50 small relative moves a second.
moves=$((seconds * 25))
args=()
for ((i = 0; i < moves; i++)); do args+=(mousemove_relative -- 3 1 sleep 0.02 mousemove_relative -- -3 -1 sleep 0.02); done
measure pointer $((2 * moves)) xdotool "${args[@]}"

# About 9 keys a second into another program's window.
keys=$((seconds * 9))
measure typing "$keys" xdotool type --delay 111 "$(head -c "$keys" /dev/zero | tr '\0' 'a')"
