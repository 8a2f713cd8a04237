#!/usr/bin/env bash
# Measures the program's CPU while the pointer keeps moving around the desktop (not over the cat):
# 30 s of small relative moves about 50 times a second, on a virtual display of its own, after 10 s
# without input for comparison. Prints the figures; asserts nothing. Usage: measure-pointer-cpu.sh path/to/whiskora [seconds]
set -euo pipefail
app=$1
seconds=${2:-30}
work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null &
pids+=($!)
exec 3>&-
until [[ -s $work/display ]]; do sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display") XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config HOME=$work
openbox >/dev/null 2>&1 &
pids+=($!)
"$app" >"$work/stdout" &
app_pid=$!
pids+=($app_pid)
until grep -q "Starting bulletproof keyboard counter" "$work/stdout" 2>/dev/null; do sleep 0.1; done
sleep 1

ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz=$(getconf CLK_TCK)
moves=$((seconds * 25))
xdotool mousemove 200 600
args=()
for ((i = 0; i < moves; i++)); do args+=(mousemove_relative -- 3 1 sleep 0.02 mousemove_relative -- -3 -1 sleep 0.02); done

idle_ticks=$(ticks)
sleep 10
awk -v t=$(($(ticks) - idle_ticks)) -v hz="$hz" 'BEGIN { printf "no input: whiskora CPU: %.2f %% of one core\n", 100 * t / hz / 10 }'

start_ticks=$(ticks)
start_time=$(date +%s.%N)
xdotool "${args[@]}"
end_ticks=$(ticks)
end_time=$(date +%s.%N)
awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v a="$start_time" -v b="$end_time" -v n=$((moves * 2)) \
  'BEGIN { printf "pointer moves: %d over %.1f s; whiskora CPU: %.2f %% of one core\n", n, b - a, 100 * t / hz / (b - a) }'
