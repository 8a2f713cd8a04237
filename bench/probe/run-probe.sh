#!/usr/bin/env bash
# Process probe: launch time to the first drawn cat, then idle CPU and memory of the program over
# SECONDS (default 60) on a virtual X server, seated cat and no input, measured side by side with
# a bare translucent Qt window (bench/probe/bare_window). Prints figures; asserts nothing.
# Usage: bench/probe/run-probe.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
source "$(dirname "$0")/probe-setup.sh" "${1:-}" bench/probe/bare_window
seconds=${2:-60}
bare=$build/bench/probe/bare_window

e2e_start_desktop
e2e_background 58 110 165
desktop="58 110 165"

# Launch: from exec to the first cat pixel on screen (the middle of the cat). The panel opens with
# its bottom-left corner 500 points right of and above the screen's bottom-left corner.
cat_x=$((500 + E2E_CAT_X))
cat_y=$((E2E_SCREEN_HEIGHT - 500 - E2E_PANEL_HEIGHT + E2E_CAT_Y))
start=$(date +%s%N)
"$app" >"$E2E_APP_LOG" 2>&1 &
E2E_APP_PID=$!
until pixel=$("$WHISKORA_X11PROBE" pixel "$cat_x" "$cat_y" 2>/dev/null) && [[ $pixel != "$desktop" && $pixel != "0 0 0" ]]; do
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended"
    (($(date +%s%N) - start < 20000000000)) || e2e_fail "no cat on screen after 20 s"
done
launch_ms=$((($(date +%s%N) - start) / 1000000))
e2e_wait_launched "$E2E_APP_PID"

"$bare" >"$E2E_TMP/bare.log" 2>&1 &
bare_pid=$!
_e2e_pids+=("$bare_pid")
e2e_wait 20 xdotool search --onlyvisible --name '^Bare window$' || e2e_fail "the bare window did not appear"
# Both are measured once they have settled after their start.
probe_wait_quiet "$E2E_APP_PID"
probe_wait_quiet "$bare_pid"

app_cpu0=$(probe_cpu_ns "$E2E_APP_PID")
bare_cpu0=$(probe_cpu_ns "$bare_pid")
sleep "$seconds"
app_cpu1=$(probe_cpu_ns "$E2E_APP_PID")
bare_cpu1=$(probe_cpu_ns "$bare_pid")

percent() { awk -v ns="$1" -v s="$seconds" 'BEGIN { printf "%.3f", ns / (s * 1e9) * 100 }'; }
app_cpu=$(percent $((app_cpu1 - app_cpu0)))
bare_cpu=$(percent $((bare_cpu1 - bare_cpu0)))
app_rss=$(probe_memory_kb "$E2E_APP_PID" VmRSS)
bare_rss=$(probe_memory_kb "$bare_pid" VmRSS)

echo "launch to first cat pixel: ${launch_ms} ms"
echo "idle CPU over ${seconds} s (% of one core): whiskora ${app_cpu}, bare window ${bare_cpu}, difference $(awk -v a="$app_cpu" -v b="$bare_cpu" 'BEGIN { printf "%.3f", a - b }') (target <= 0.05)"
echo "RSS: whiskora ${app_rss} kB, bare window ${bare_rss} kB, ratio $(awk -v a="$app_rss" -v b="$bare_rss" 'BEGIN { printf "%.3f", a / b }') (target <= 1.05)"
echo "anonymous RSS: whiskora $(probe_memory_kb "$E2E_APP_PID" RssAnon) kB, bare window $(probe_memory_kb "$bare_pid" RssAnon) kB"
