#!/usr/bin/env bash
# A display or session bus that takes the connection and never answers (a wedged
# server): the program says which and ends with status 1 once it has waited 1.5 s for
# it, instead of for ever. One that is not there at all does not delay it.
#   silent_server_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"
source "$source_dir/scripts/x_session.sh"
source "$source_dir/tests/required_tools.sh"
require_tools Xvfb xdotool python3
program=""
at_exit '[ -n "$program" ] && kill -9 "$program" 2>/dev/null'
sockets="$(mktemp -d)"
at_exit 'rm -rf "$sockets"'
start_x_session none
# A display number that no server has taken.
silent=900
while [ -e "/tmp/.X11-unix/X$silent" ] || [ -e "/tmp/.X$silent-lock" ]; do
  silent=$((silent + 1))
done
# Listening sockets that never read, as long as this script runs.
python3 -c '
import socket, sys, time
held = []
for path in sys.argv[1:]:
    s = socket.socket(socket.AF_UNIX)
    s.bind(path)
    s.listen(8)
    held.append(s)
print("ready", flush=True)
time.sleep(3600)
' "/tmp/.X11-unix/X$silent" "$sockets/wayland-0" "$sockets/bus" >"$sockets/ready" &
listener=$!
at_exit "kill $listener; rm -f /tmp/.X11-unix/X$silent"
within test -s "$sockets/ready" || { echo "FAIL: the silent sockets are not there"; exit 1; }
fail() { echo "FAIL: $*"; exit 1; }

cd "$source_dir"
expect_refusal() { # CASE EXPECTED [VARIABLE=VALUE ...]
  local case="$1" expected="$2" status=0 output start elapsed
  shift 2
  start=$(date +%s%N)
  output="$(env "$@" timeout 10 "$build/Project1" 2>&1)" || status=$?
  elapsed=$((($(date +%s%N) - start) / 1000000))
  [ "$status" -eq 1 ] && grep -q "$expected" <<<"$output" ||
    fail "$case: status $status after $elapsed ms, said: $output"
  # The wait, and the start of a program that may be built with the sanitizers on a
  # machine busy with other tests.
  [ "$elapsed" -le 3500 ] || fail "$case: it took $elapsed ms to say so"
  echo "$case: $elapsed ms: $(grep Project1: <<<"$output")"
}
expect_refusal "silent X display" "X server displeje :$silent přijal spojení, ale" \
  -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$silent"
expect_refusal "silent Wayland compositor" "kompozitor Waylandu wayland-0 přijal spojení, ale" \
  -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR="$sockets"
expect_refusal "silent session bus" "sběrnice D-Bus sezení (unix:path=$sockets/bus) přijala spojení, ale" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$sockets/bus"
expect_refusal "silent bus after one that is not there" "přijala spojení, ale" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$sockets/none;unix:path=$sockets/bus"

# A bus address where nothing listens: Qt goes on without a bus, at once.
DBUS_SESSION_BUS_ADDRESS="unix:path=$sockets/none" "$build/Project1" >/dev/null 2>&1 &
program=$!
within eval '[ -n "$(window_of "Kolovrat 5")" ]' || fail "no window within two seconds with no bus to reach"
kill "$program"
wait "$program" || true
program=""
echo "bus not there: window up"
