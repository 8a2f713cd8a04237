#!/usr/bin/env bash
# Measures the program's CPU while the pointer keeps moving around the desktop (not over the cat):
# SECONDS (default 30) of small relative moves about 50 times a second on a virtual X server, after
# 10 s without input for comparison. Prints the figures; asserts nothing.
# Usage: bench/probe/measure-pointer-cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
source "$(dirname "$0")/probe-setup.sh" "${1:-}"
seconds=${2:-30}

e2e_start_desktop
e2e_start_app "$app"
probe_wait_quiet "$E2E_APP_PID"

hz=$(getconf CLK_TCK)
moves=$((seconds * 25))
xdotool mousemove 200 600
args=()
for ((i = 0; i < moves; i++)); do args+=(mousemove_relative -- 3 1 sleep 0.02 mousemove_relative -- -3 -1 sleep 0.02); done

idle_ticks=$(probe_cpu_ticks "$E2E_APP_PID")
sleep 10
awk -v t=$(($(probe_cpu_ticks "$E2E_APP_PID") - idle_ticks)) -v hz="$hz" 'BEGIN { printf "no input: whiskora CPU: %.2f %% of one core\n", 100 * t / hz / 10 }'

start_ticks=$(probe_cpu_ticks "$E2E_APP_PID")
start_time=$(date +%s.%N)
xdotool "${args[@]}"
end_ticks=$(probe_cpu_ticks "$E2E_APP_PID")
end_time=$(date +%s.%N)
awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v a="$start_time" -v b="$end_time" -v n=$((moves * 2)) \
  'BEGIN { printf "pointer moves: %d over %.1f s; whiskora CPU: %.2f %% of one core\n", n, b - a, 100 * t / hz / (b - a) }'
