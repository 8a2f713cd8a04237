# cmake --install into a staging folder: exactly the program, its launcher, software-centre entry,
# man page, icons, and the input service with its systemd units, each valid; the icons square, transparent around the cat, and crisp where
# the cat fits whole pixels per cell. The uninstall target then leaves no file behind.
# Usage: install_tree.sh BUILD APP_ID VERSION
set -euo pipefail
source "$(dirname "$0")/installed_files.sh"
build=$1
id=$2
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
stage=$tmp/stage
prefix=/usr/local
root=$stage$prefix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
    fail "the install failed: $(cat "$tmp/install.log")"
actual=$(cd "$stage" && find . ! -type d | sort)
expected=$(installed_files "$prefix" "$id")
[[ $actual == "$expected" ]] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$actual"))"
[[ -x $root/bin/whiskora ]] || fail "the program is not executable"

launcher=$root/share/applications/$id.desktop
desktop-file-validate "$launcher" || fail "invalid launcher: $(cat "$launcher")"
grep -qx 'Exec=whiskora' "$launcher" && grep -qx "Icon=$id" "$launcher" || fail "launcher: $(cat "$launcher")"
metainfo=$root/share/metainfo/$id.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/validate.log" 2>&1 ||
    fail "invalid metainfo: $(cat "$tmp/validate.log")"
appstreamcli validate-tree --no-net --pedantic "$root" >"$tmp/validate.log" 2>&1 ||
    fail "the installed tree does not hang together: $(cat "$tmp/validate.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

# The units as systemd reads them, the service's program where the unit says, and the service as
# locked down as it was made: systemd's exposure figure (1.0 of 10) must not grow.
units=$root/lib/systemd/system
grep -qx "ExecStart=$prefix/libexec/whiskora-input" "$units/whiskora-input.service" ||
    fail "the service's unit names another program: $(grep ExecStart "$units/whiskora-input.service")"
systemd-analyze security --offline=yes --root="$stage" --threshold=10 \
    "$units/whiskora-input.service" >"$tmp/security.log" 2>&1 ||
    fail "the service is less locked down than it was: $(tail -3 "$tmp/security.log")"

man=$root/share/man/man1/whiskora.1.gz
grep -q '^\.SH NAME' <<<"$(zcat "$man")" || fail "the man page has no NAME"
warnings=$(zcat "$man" | groff -man -ww -z -Tutf8 2>&1)
[[ -z $warnings ]] || fail "the man page: $warnings"

# Alpha values of an icon: the counts of fully transparent, fully opaque and other pixels.
alpha_counts() {
    convert "$1" -alpha extract -depth 8 gray:- | od -An -v -tu1 |
        awk '{ for (i = 1; i <= NF; i++) { if ($i == 0) c++; else if ($i == 255) o++; else p++ } }
             END { print c + 0, o + 0, p + 0 }'
}
for size in "${ICON_SIZES[@]}"; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/$id.png
    [[ $(identify -format '%w %h %[channels]' "$icon") == "$size $size srgba" ]] ||
        fail "the $size icon is $(identify "$icon")"
    last=$((size - 1))
    for corner in "0,0" "$last,0" "0,$last" "$last,$last"; do
        [[ $(convert "$icon" -format "%[fx:p{$corner}.a]" info:) == 0 ]] || fail "the $size icon is not clear at $corner"
    done
    read -r clear opaque partial < <(alpha_counts "$icon")
    ((opaque * 8 >= size * size)) || fail "the $size icon is nearly empty: $opaque opaque pixels"
    ((clear * 8 >= size * size)) || fail "the $size icon has hardly a transparent background: $clear clear pixels"
    # From 32 pixels on each cell is a square of whole pixels: no blurred edge.
    ((size < 32 || partial == 0)) || fail "the $size icon is not crisp: $partial half-transparent pixels"
done

DESTDIR=$stage cmake --build "$build" --target uninstall >"$tmp/uninstall.log" 2>&1 ||
    fail "uninstall failed: $(cat "$tmp/uninstall.log")"
left=$(cd "$stage" && find . ! -type d)
[[ -z $left ]] || fail "uninstall left $left"

# The units verified where installed with no DESTDIR (after the uninstall, whose list of files
# this install replaces), so that the program the unit names is really there.
cmake --install "$build" --prefix "$tmp/verify" >"$tmp/install.log" 2>&1 || fail "the install failed: $(cat "$tmp/install.log")"
verified=$tmp/verify/lib/systemd/system
systemd-analyze verify --man=no "$verified/whiskora-input.socket" "$verified/whiskora-input.service" \
    >"$tmp/verify.log" 2>&1 || fail "systemd-analyze verify: $(cat "$tmp/verify.log")"
echo "PASS"
