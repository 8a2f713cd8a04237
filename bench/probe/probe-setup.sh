# The start the process probes share: source probe-setup.sh BUILD_DIR TOOL...
# BUILD_DIR (the build folder when empty) becomes $build and the program in it $app; the program,
# the screen reader and each TOOL (a path inside BUILD_DIR) must have been built. Then it loads the
# end-to-end harness, which starts the virtual desktop and cleans up after the probe.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift
app=$build/shell/app/whiskora
export WHISKORA_X11PROBE=$build/tests/e2e/harness/x11probe
for tool in "$app" "$WHISKORA_X11PROBE" "${@/#/$build/}"; do
    [[ -x $tool ]] || { echo "missing $tool: build with -DWHISKORA_BENCHMARKS=ON first" >&2; exit 2; }
done
# shellcheck source=../../tests/e2e/harness/e2e.sh
source "$root/tests/e2e/harness/e2e.sh"
