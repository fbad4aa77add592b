#!/usr/bin/env bash
# Installs the Debian packages that are missing: what building the game needs, as
# debian/control lists it, and what running it needs and, with --tests, what the
# tests, benchmarks and package checks need too.
#   scripts/setup.sh [--tests]
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"

# Building: debian/control's Build-Depends, those only the tests need (<!nocheck>)
# with --tests.
profile=(--build-profiles nocheck)
packages=(
  fonts-dejavu-core       # text on a bare machine: Verdana's stand-in
  fonts-liberation        # MS Sans Serif's stand-in, Liberation Sans Narrow, up to Debian 12
)
if [ "${1:-}" = --tests ]; then
  profile=()
  packages+=(
    locales libc-l10n       # a Latin-2 Czech locale for the loader's message test
    libbenchmark-dev        # bench/
    valgrind                # bench/: a step's instructions, counted
    clang libclang-rt-dev   # the fuzz target
    xvfb x11-utils xauth    # the installed program's test, bench/, displays that want a cookie
    strace                  # counts the start's connections
    libxcb-xtest0-dev libxcb-damage0-dev # bench/: clicks, and when a window is drawn
    xdotool wmctrl          # driving the real program and its window manager
    openbox icewm xfwm4 dbus # window managers the program is tested in
    mutter kwin-x11         # GNOME's and KDE's, in their X11 sessions
    qt6-wayland             # the program on Wayland without an X display
    weston xwayland imagemagick # a headless Wayland session to test it in, and its pictures
    appstream               # checks the software centre's metainfo
    desktop-file-utils      # checks the desktop entry
    dpkg-dev debhelper lintian # the Debian package and its check
    devscripts autopkgtest  # hardening-check, and the package's own test
    at-spi2-core python3-pyatspi # the accessibility bus and a client to test the windows through it
    orca speech-dispatcher  # the screen reader, and the speech server it talks to
    pipewire wireplumber pipewire-bin # the desktops' sound servers, tones played through them
    pulseaudio pulseaudio-utils libasound2-plugins
  )
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
apt_get() { "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "$@"; }
# What apt would install for the build, by name; fails where apt's lists are missing.
build_needs() { apt-get -s build-dep "${profile[@]}" "$source_dir/" 2>/dev/null | sed -n 's/^Inst \([^ ]*\) .*/\1/p'; }

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
# Since Debian 13 Liberation Sans Narrow has a package of its own, which Debian 12 lacks.
narrow_font_installed() {
  compgen -G "/usr/share/fonts/truetype/liberation*/LiberationSansNarrow-Regular.ttf" >/dev/null
}
if ! narrow_font_installed; then
  missing+=(fonts-liberation-sans-narrow)
fi

# The libraries the game runs on, and those of them not installed yet.
library_package() { dpkg-query --search "*/$1" 2>/dev/null | sed -n '1s/:.*//p'; }
new_libraries=()
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libjpeg.so.62 \
  libasound.so.2 libxcb.so.1; do
  [ -n "$(library_package "$library")" ] || new_libraries+=("$library")
done

needs_build="$(build_needs)" || needs_build=unknown
if [ ${#missing[@]} -eq 0 ] && [ -z "$needs_build" ]; then
  exit 0
fi
apt_get update -qq
if [ "${missing[-1]:-}" = fonts-liberation-sans-narrow ] &&
  ! apt-cache show --no-all-versions fonts-liberation-sans-narrow >/dev/null 2>&1; then
  unset 'missing[-1]' # fonts-liberation brings it
fi
# What that takes, as apt reckons it, before it is taken.
build=($(build_needs))
echo "Installing what building needs (${#build[@]} packages) and: ${missing[*]}"
for step in "build-dep ${profile[*]} $source_dir/" "install --no-install-recommends ${missing[*]}"; do
  # shellcheck disable=SC2086 # the step's words
  apt_get --assume-no $step 2>/dev/null | grep -E "newly installed|^Need to get|^After this operation" || true
done
apt_get build-dep -y -qq "${profile[@]}" "$source_dir/"
[ ${#missing[@]} -eq 0 ] || apt_get install -y -qq --no-install-recommends "${missing[@]}"
# What only building needs goes with apt autoremove once the game is no longer built
# here; the libraries the built game runs on stay.
[ ${#build[@]} -eq 0 ] || "${sudo[@]}" apt-mark auto "${build[@]}" >/dev/null
runtime=()
for library in "${new_libraries[@]}"; do
  runtime+=("$(library_package "$library")")
done
[ ${#runtime[@]} -eq 0 ] || "${sudo[@]}" apt-mark manual $(printf '%s\n' "${runtime[@]}" | sort -u) >/dev/null
