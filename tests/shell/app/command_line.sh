# The command line, none of which needs a display: --help and --version answer and end with 0; an
# unknown option or a stray argument gives the usage and status 2; with no display to open, one
# clear line and status 1.
# Usage: command_line.sh WHISKORA VERSION
set -euo pipefail
app=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# No display at all, and Qt's choice of platform left to the program.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run STATUS ARGS...: runs the program, which must end with STATUS; its output in $out and $err.
run() {
    local expected=$1 status=0
    shift
    "$app" "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
    out=$(cat "$tmp/out")
    err=$(cat "$tmp/err")
    [[ $status == "$expected" ]] || fail "'$*' ended with $status, expected $expected; stdout: $out; stderr: $err"
}

for option in --help -h; do
    run 0 "$option"
    [[ $out == "Usage: $app [options]"* && $out == *--help* && $out == *--version* ]] || fail "$option printed: $out"
    [[ -z $err ]] || fail "$option complained: $err"
done

for option in --version -v; do
    run 0 "$option"
    [[ $out == "whiskora $version" && -z $err ]] || fail "$option printed: $out; $err"
done

bad=(
    "--bogus|Unknown option 'bogus'."
    "-x|Unknown option 'x'."
    "--version=2|Unexpected value after '--version'."
    "stray|Unexpected argument 'stray'."
)
for case in "${bad[@]}"; do
    argument=${case%%|*}
    run 2 "$argument"
    [[ -z $out ]] || fail "$argument printed on stdout: $out"
    [[ $(head -n 1 <<<"$err") == "whiskora: ${case#*|}" ]] || fail "$argument: $err"
    [[ $err == *"Usage: $app [options]"* ]] || fail "$argument gave no usage: $err"
done

run 1
[[ $err == "whiskora: cannot open the display: DISPLAY is not set" && -z $out ]] || fail "no DISPLAY: $out; $err"
DISPLAY=:2147483 run 1
[[ $err == 'whiskora: cannot open the display ":2147483"' && -z $out ]] || fail "no such display: $out; $err"
echo "PASS"
