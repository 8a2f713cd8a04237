# The start the process probes share: source probe-setup.sh BUILD_DIR TOOL...
# BUILD_DIR (the build folder when empty) becomes $build and the program in it $app; the program,
# the harness's tools and each TOOL (a path inside BUILD_DIR) must have been built. Then it loads the
# end-to-end harness, which starts the virtual desktop and cleans up after the probe.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift
app=$build/shell/app/whiskora
export WHISKORA_VIRTUAL_DESKTOP=$build/tests/e2e/harness/virtual_desktop
export WHISKORA_X11PROBE=$build/tests/e2e/harness/x11probe
for tool in "$app" "$WHISKORA_VIRTUAL_DESKTOP" "$WHISKORA_X11PROBE" "${@/#/$build/}"; do
    [[ -x $tool ]] || { echo "missing $tool: build with -DWHISKORA_BENCHMARKS=ON first" >&2; exit 2; }
done
# shellcheck source=../../tests/e2e/harness/e2e.sh
source "$root/tests/e2e/harness/e2e.sh"

# probe_cpu_ticks PID: CPU time the process has used, in clock ticks.
probe_cpu_ticks() {
    awk '{ print $14 + $15 }' /proc/"$1"/stat
}

# probe_wait_quiet PID [COMMAND...]: returns after a whole second in which the process used less
# than a tenth of a core (done starting, or caught up); runs COMMAND every tenth of a second.
probe_wait_quiet() {
    local pid=$1 hz before
    shift
    hz=$(getconf CLK_TCK)
    while :; do
        before=$(probe_cpu_ticks "$pid")
        for _ in {1..10}; do
            if (($# > 0)); then "$@"; fi
            sleep 0.1
        done
        (($(probe_cpu_ticks "$pid") - before < hz / 10)) && return 0
    done
}

# probe_cpu_ns PID: CPU nanoseconds of every thread of the process (schedstat: time on a CPU).
probe_cpu_ns() {
    local total=0 ns task
    for task in /proc/"$1"/task/*; do
        read -r ns _ <"$task/schedstat" || continue
        total=$((total + ns))
    done
    echo "$total"
}

# probe_wakeups PID: voluntary context switches of every thread of the process, each one a sleep
# it woke from.
probe_wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '$1 == "voluntary_ctxt_switches:" { n += $2 } END { print n + 0 }'
}

# probe_memory_kb PID KEY: a figure of /proc/PID/status in kB (VmRSS, RssAnon).
probe_memory_kb() {
    awk -v key="$2:" '$1 == key { print $2 }' /proc/"$1"/status
}
