#!/usr/bin/env bash
# Installs, with apt-get, whatever Whiskora needs that is not there yet.
# Usage: scripts/deps.sh [run|test] [--list]
#   run (the default): what building the program and running it need, and its headless demo;
#   test: that and what the tests and benchmarks need besides (test desktops, fake devices...);
#   --list: prints the package names, one a line, and installs nothing.
set -euo pipefail

# Building and running the program, its demo on a virtual display, and its .deb.
run_packages=(
  cmake
  g++
  make
  pkg-config
  libicu-dev
  qt6-base-dev
  qt6-qpa-plugins
  qt6-charts-dev
  # Qt Charts' CMake files ask for Qt OpenGL's, which qt6-charts-dev does not bring.
  libqt6opengl6-dev
  libx11-dev
  libxi-dev
  libxtst-dev
  libxrandr-dev
  libxext-dev
  libxcb-shape0-dev
  libinput-dev
  libudev-dev
  libsystemd-dev
  libsqlite3-dev
  fonts-noto-color-emoji
  fonts-dejavu-core
  xvfb
  openbox
  dpkg-dev
  file
)

# The tests and benchmarks, beside the above.
test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  xauth
  picom
  imagemagick
  weston
  xwayland
  gnome-shell
  mutter
  kwin-wayland
  sway
  grim
  dbus
  dbus-user-session
  libglib2.0-bin
  umockdev
  libumockdev-dev
  python3-dbusmock
  desktop-file-utils
  appstream
  groff-base
)

kind=run
list=false
for argument in "$@"; do
  case $argument in
    run | test) kind=$argument ;;
    --list) list=true ;;
    *) echo "usage: $0 [run|test] [--list]" >&2; exit 2 ;;
  esac
done
packages=("${run_packages[@]}")
[ "$kind" = test ] && packages+=("${test_packages[@]}")
if $list; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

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
