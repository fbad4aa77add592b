#!/usr/bin/env bash
# Without a display (over SSH, from a service) the program says in its own words that
# it needs a graphical session and ends with status 1: no abort, no core dump. Also
# where DISPLAY or WAYLAND_DISPLAY names a display that is not there. Built for another
# architecture, the program runs under the emulator in KOLOVRAT_EMULATOR.
#   no_display_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
build="$2"
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
expected="Project1: program potřebuje grafické sezení"

for case in "none" "DISPLAY=:97" "WAYLAND_DISPLAY=gone XDG_RUNTIME_DIR=$runtime" \
  "QT_QPA_PLATFORM=xcb" "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=$runtime"; do
  settings=()
  [ "$case" = none ] || read -r -a settings <<<"$case"
  status=0
  output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${settings[@]}" \
    timeout 20 ${KOLOVRAT_EMULATOR:-} "$build/Project1" 2>&1)" || status=$?
  if [ "$status" -ne 1 ] || ! grep -q "$expected" <<<"$output"; then
    echo "FAIL ($case): status $status, said: $output"
    exit 1
  fi
  echo "$case: $output"
done
