# The command line, none of which needs a display: --help and --version answer and end with 0; an
# unknown option or a stray argument gives the usage and status 2; with no display to open, one
# clear line and status 1, also in a Wayland session without XWayland. --stats prints the history
# (zeros without a file), gives its usage line and 2 for words it does not take, and 1 for a file
# it cannot read, which it leaves as it is.
# Usage: command_line.sh WHISKORA VERSION
set -euo pipefail
app=$1
version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# No display at all, and Qt's choice of platform left to the program.
unset DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM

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
    [[ $out == "Usage: $app [options]"* && $out == *--help* && $out == *--version* && $out == *--stats* ]] ||
        fail "$option printed: $out"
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
no_xwayland="whiskora: no XWayland in this Wayland session (DISPLAY is not set); the cat's window needs it"
# The desktop's own choice of a Wayland platform for Qt programs is no way round it.
for session in "WAYLAND_DISPLAY=wayland-0" "XDG_SESSION_TYPE=wayland" "WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=wayland"; do
    export $session
    run 1
    [[ $err == "$no_xwayland" && -z $out ]] || fail "$session without DISPLAY: $out; $err"
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE QT_QPA_PLATFORM
done
export XDG_DATA_HOME=$tmp/data
run 0 --stats --days 2 --csv
[[ $(wc -l <<<"$out") == 3 && $out == day,keys,* && -z $err ]] || fail "--stats without a file: $out; $err"
[[ ! -e $XDG_DATA_HOME ]] || fail "--stats made $XDG_DATA_HOME"
usage="usage: whiskora --stats [--days N] [--json | --csv]"
for words in "--stats --days 401" "--stats --json --csv" "--stats --bogus" "--days 3 --stats --days"; do
    # shellcheck disable=SC2086
    run 2 $words
    [[ -z $out && $(tail -n 1 <<<"$err") == "$usage" ]] || fail "$words: $out; $err"
done
mkdir -p "$XDG_DATA_HOME/whiskora"
echo "not a history file" >"$XDG_DATA_HOME/whiskora/history.sqlite3"
run 1 --stats --json
[[ -z $out && $err == "whiskora: Cannot read the history file $XDG_DATA_HOME/whiskora/history.sqlite3"* ]] ||
    fail "--stats on a broken file: $out; $err"
[[ $(ls "$XDG_DATA_HOME/whiskora") == history.sqlite3 && $(cat "$XDG_DATA_HOME/whiskora/history.sqlite3") == "not a history file" ]] ||
    fail "--stats touched the broken file"
echo "PASS"
