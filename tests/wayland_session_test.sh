#!/usr/bin/env bash
# The program in a Wayland session, under Weston's headless compositor with XWayland:
# - with an X display at hand and no platform named, it runs through XWayland, where
#   it places its windows and chooses their title bars itself;
# - a platform the user names wins: QT_QPA_PLATFORM=wayland runs it on Wayland;
# - with no X display it starts on Wayland and draws its main window;
# - there the windows whose title bars have no buttons draw their own (a frontend test
#   run on the compositor), under Weston and under GNOME's mutter.
#   wayland_session_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
fail() { echo "FAIL: $*"; exit 1; }
require_tools weston Xwayland weston-screenshooter convert xwininfo mutter dbus-daemon

runtime="$(mktemp -d)"
chmod 700 "$runtime"
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  [ -n "${weston:-}" ] && kill "$weston" 2>/dev/null || true
  [ -n "${mutter:-}" ] && kill "$mutter" 2>/dev/null || true
  rm -rf "$runtime"
}
at_exit cleanup
export XDG_RUNTIME_DIR="$runtime"
socket="kolovrat-test"
# --debug lets weston-screenshooter take pictures.
weston --backend=headless-backend.so --use-pixman --xwayland --debug --width=1280 --height=800 \
  --socket="$socket" --log="$runtime/weston.log" >/dev/null 2>&1 &
weston=$!
within_tries=100
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/weston.log"; }
has_xwayland() { [ -n "$(xwayland_display 2>/dev/null)" ]; }
within has_xwayland || fail "weston did not start with XWayland"
x_display="$(xwayland_display)"

cd "$source_dir"
start() {
  env -u QT_QPA_PLATFORM "$@" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY="$socket" "$build/Project1" >"$runtime/program.log" 2>&1 &
  program=$!
}
stop() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  program=""
}
on_x() { xwininfo -display "$x_display" -root -tree 2>/dev/null | grep -q '"Kolovrat 5"'; }
# The main window drawn on the compositor's output: the snake's red segments, parked
# in the reserve row, cover hundreds of pixels.
drawn() {
  rm -f "$runtime"/wayland-screenshot*.png
  (cd "$runtime" && WAYLAND_DISPLAY="$socket" weston-screenshooter >/dev/null 2>&1) || return 1
  local red
  red="$(convert "$runtime"/wayland-screenshot*.png -fill black +opaque 'rgb(255,0,0)' \
    -fill white -opaque 'rgb(255,0,0)' -format '%[fx:int(mean*w*h)]' info:)"
  [ "$red" -gt 500 ]
}

start DISPLAY="$x_display"
within on_x || fail "with an X display the program did not run through XWayland"
kill -0 "$program" || fail "the program ended: $(cat "$runtime/program.log")"
stop

start DISPLAY="$x_display" QT_QPA_PLATFORM=wayland
within drawn || fail "with QT_QPA_PLATFORM=wayland no main window was drawn"
on_x && fail "QT_QPA_PLATFORM=wayland was not followed"
stop

start -u DISPLAY
within drawn || fail "with no X display no main window was drawn"
kill -0 "$program" || fail "the program ended on Wayland: $(cat "$runtime/program.log")"
stop
# Qt tried X11 first and went on: nothing of that reaches the player.
! grep -q "xcb" "$runtime/program.log" || fail "on Wayland, words of the X11 attempt: $(cat "$runtime/program.log")"

# Not for leaks: Qt's Wayland platform, and the EGL that Qt 6.4 loads with it, leave
# allocations at exit that LeakSanitizer reports; the offscreen tests check the
# program's own.
frames_drawn_on() {
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    WAYLAND_DISPLAY="$1" "$build/tests/frontend_tests" -platform wayland \
    --gtest_filter='DrawnFrameTest.*' >"$runtime/frames.log" 2>&1 ||
    fail "the drawn title bars under $2: $(cat "$runtime/frames.log")"
  grep -q '^\[  PASSED  \] 1 test' "$runtime/frames.log" && ! grep -q SKIPPED "$runtime/frames.log" ||
    fail "the drawn title bars were not tested under $2: $(cat "$runtime/frames.log")"
}
frames_drawn_on "$socket" Weston
# GNOME's compositor, headless, with the session bus it insists on.
start_session_bus
mutter --wayland --headless --no-x11 --virtual-monitor 1280x800 --wayland-display=kolovrat-mutter \
  >"$runtime/mutter.log" 2>&1 &
mutter=$!
within eval '[ -S "$runtime/kolovrat-mutter" ]' || fail "mutter did not start: $(tail -5 "$runtime/mutter.log")"
frames_drawn_on kolovrat-mutter mutter
echo "the program runs in a Wayland session, through XWayland where it can"
