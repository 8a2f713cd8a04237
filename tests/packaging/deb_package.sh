# The Debian package: conventional name and version, dependencies found by shlibdeps, exactly the
# installed files, owned by root, maintainer scripts for the input service's socket; unpacked into a
# folder, its program puts the cat on the screen.
# Usage: deb_package.sh WHISKORA BUILD VERSION APP_ID
source "$WHISKORA_E2E_HARNESS"
source "$(dirname "$0")/installed_files.sh"
build=$2
version=$3
id=$4

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_TMP/package" >"$E2E_TMP/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$E2E_TMP/package/whiskora_$version-1_$arch.deb
[[ -f $deb ]] || e2e_fail "no $deb: $(ls "$E2E_TMP/package")"

info=$(dpkg-deb -I "$deb")
grep -qw md5sums <<<"$info" || e2e_fail "no md5sums: $info"
field() {
    dpkg-deb -f "$deb" "$1"
}
[[ $(field Package) == whiskora && $(field Version) == "$version-1" && $(field Architecture) == "$arch" ]] ||
    e2e_fail "package fields: $info"
[[ -n $(field Maintainer) && $(field Description) == "A pixel-art cat that lives on your desktop"* ]] ||
    e2e_fail "package fields: $info"
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libx11-6 libxi6; do
    [[ ", $depends," == *", $library ("*  || ", $depends," == *", $library,"* ]] ||
        e2e_fail "no dependency on $library: $depends"
done

contents=$(dpkg-deb -c "$deb")
owners=$(awk '{ print $2 }' <<<"$contents" | sort -u)
[[ $owners == root/root ]] || e2e_fail "files not owned by root: $owners"
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$contents" | sort)
[[ $files == "$(installed_files /usr "$id")" ]] ||
    e2e_fail "package files differ: $(diff <(installed_files /usr "$id") <(echo "$files"))"

# The maintainer scripts enable the input service's socket on install and take it away on removal;
# run here with stand-ins for systemd's tools that note what they were asked.
control=$E2E_TMP/control
dpkg-deb -e "$deb" "$control"
tools=$E2E_TMP/tools
mkdir -p "$tools"
for tool in deb-systemd-helper systemctl; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$E2E_TMP/calls" >"$tools/$tool"
    chmod +x "$tools/$tool"
done
for step in "postinst configure" "prerm remove" "postrm remove"; do
    read -r script argument <<<"$step"
    [[ -x $control/$script ]] || e2e_fail "no $script in the package: $(ls "$control")"
    PATH=$tools:$PATH "$control/$script" "$argument" || e2e_fail "$step failed"
done
calls=$(cat "$E2E_TMP/calls")
grep -qx "deb-systemd-helper enable whiskora-input.socket" <<<"$calls" || e2e_fail "install enables no socket: $calls"
grep -qx "deb-systemd-helper purge whiskora-input.socket" <<<"$calls" || e2e_fail "removal leaves the socket enabled: $calls"
if [[ ! -d /run/systemd/system ]]; then
    ! grep -q "^systemctl" <<<"$calls" || e2e_fail "systemctl called where systemd does not run: $calls"
fi

root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
[[ $("$root/usr/bin/whiskora" --version) == "whiskora $version" ]] || e2e_fail "the unpacked program's version"
e2e_start_desktop
e2e_background 40 120 200
e2e_start_app "$root/usr/bin/whiskora"
e2e_geometry "$E2E_APP_WINDOW"
e2e_wait_not_pixel 10 $((GEOMETRY_X + E2E_CAT_X)) $((GEOMETRY_Y + E2E_CAT_Y)) "40 120 200" "no cat drawn"
echo "PASS"
