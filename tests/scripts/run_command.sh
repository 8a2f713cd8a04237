#!/usr/bin/env bash
# The run command (scripts/run.sh) installs only what building and running the program need and
# builds only the program, and without a display its demo; the test command installs the rest.
# run.sh runs here with apt-get, cmake and the programs it starts stood in for, and what they
# were asked is checked.
# Usage: run_command.sh SOURCE_DIR
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Failures are kept in a file, as some are found in subshells.
fail() { echo "FAIL: $*" | tee -a "$work/failures" >&2; }

test_tools=(gnome-shell mutter kwin-wayland sway weston umockdev python3-dbusmock libgtest-dev libbenchmark-dev)

run_list=$(bash "$root/scripts/deps.sh" run --list)
test_list=$(bash "$root/scripts/deps.sh" test --list)
for tool in "${test_tools[@]}"; do
  grep -qxF -- "$tool" <<<"$run_list" && fail "the run list names $tool"
  grep -qxF -- "$tool" <<<"$test_list" || fail "the test list lacks $tool"
done
while read -r package; do
  grep -qxF -- "$package" <<<"$test_list" || fail "the test list lacks $package, which the program needs"
done <<<"$run_list"

mkdir -p "$work/bin" "$work/build/shell/app" "$work/build/demo"
calls=$work/calls
# Nothing is installed yet; apt-get, sudo and cmake only say what they were asked.
stub() {
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/$1"
  chmod +x "$work/$1"
}
stub bin/dpkg-query 'exit 1'
stub bin/sudo 'exec "$@"'
stub bin/apt-get "echo \"apt-get \$*\" >>'$calls'"
stub bin/cmake "echo \"cmake \$*\" >>'$calls'"
stub build/shell/app/whiskora "echo \"started the program\" >>'$calls'"
stub build/demo/whiskora_demo "echo \"started the demo\" >>'$calls'"

# run_with DISPLAY: runs the run command on that display (none when empty); what it asked for.
run_with() {
  : >"$calls"
  (
    export PATH="$work/bin:$PATH" WHISKORA_BUILD_DIR="$work/build"
    if [ -n "$1" ]; then export DISPLAY=$1; else unset DISPLAY; fi
    set -e
    cd "$work" && bash "$root/scripts/run.sh" >/dev/null
  ) || fail "the run command failed with DISPLAY=$1"
  cat "$calls"
}

# check DISPLAY TARGETS STARTED: what the run command does on that display.
check() {
  local display=$1 targets=$2 started=$3 asked installed
  asked=$(run_with "$display")
  installed=$(grep '^apt-get .* install ' <<<"$asked" | tr ' ' '\n' | sort -u)
  [ -n "$installed" ] || fail "nothing installed with DISPLAY=$display"
  for tool in "${test_tools[@]}"; do
    grep -qxF -- "$tool" <<<"$installed" && fail "the run command installs $tool"
  done
  grep -q '^cmake -S .* -DWHISKORA_TESTS=OFF .*-DWHISKORA_BENCHMARKS=OFF' <<<"$asked" ||
    fail "the run command configures the tests or benchmarks: $asked"
  local builds
  builds=$(grep '^cmake --build ' <<<"$asked" || true)
  [ "$(wc -l <<<"$builds")" -eq 1 ] && [ "${builds##* --target }" = "$targets" ] ||
    fail "with DISPLAY=$display the run command builds '${builds}', not only $targets"
  grep -qx "started the $started" <<<"$asked" || fail "with DISPLAY=$display the $started did not start"
}

check :99 whiskora program
check "" "whiskora whiskora_demo" demo

[ -s "$work/failures" ] && exit 1
echo "the run command installs and builds only the program"
