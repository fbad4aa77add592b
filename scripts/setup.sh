#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test, if missing.
set -euo pipefail

packages=(
  cmake g++ make pkgconf
  qt6-base-dev            # Qt 6 Widgets and Qt Test
  libjpeg62-turbo-dev     # background pictures
  libasound2-dev          # tones
  libxcb1-dev             # window manager hints
  libfontconfig-dev       # fonts loaded while Qt starts
  locales libc-l10n       # a Latin-2 Czech locale for the loader's message test
  libgtest-dev            # tests
  libbenchmark-dev        # bench/
  clang libclang-rt-14-dev # the fuzz target
  fonts-dejavu-core       # text on a bare machine: Verdana's stand-in
  fonts-liberation        # MS Sans Serif's stand-in: Liberation Sans Narrow
  xvfb x11-utils          # the installed program's test, bench/
  libxcb-xtest0-dev libxcb-damage0-dev # bench/: clicks, and when a window is drawn
  xdotool wmctrl          # driving the real program and its window manager
  openbox icewm xfwm4 dbus # window managers the program is tested in
  qt6-wayland             # the program on Wayland without an X display
  weston xwayland imagemagick # a headless Wayland session to test it in, and its pictures
  appstream               # checks the software centre's metainfo
  desktop-file-utils      # checks the desktop entry
  dpkg-dev lintian        # the Debian package and its check
  at-spi2-core python3-pyatspi # the accessibility bus and a client to test the windows through it
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
