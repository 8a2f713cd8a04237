#!/usr/bin/env bash
# Installs, with apt-get, whatever Whiskora needs to build, run and be tested that is not there yet.
set -euo pipefail

packages=(
  cmake g++ make pkg-config libicu-dev
  qt6-base-dev qt6-qpa-plugins libx11-dev libxi-dev libxtst-dev libxrandr-dev libxext-dev
  libxcb-shape0-dev libinput-dev libudev-dev libsystemd-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-color-emoji fonts-dejavu-core
  xvfb xauth openbox picom imagemagick weston xwayland
  gnome-shell mutter kwin-wayland sway grim dbus dbus-user-session libglib2.0-bin
  umockdev libumockdev-dev python3-dbusmock
  dpkg-dev file desktop-file-utils appstream groff-base
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
# Several builds may install at once: wait for the package lock instead of failing on it.
lock=(-o DPkg::Lock::Timeout=600)
"${sudo[@]}" apt-get "${lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
