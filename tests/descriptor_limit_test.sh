#!/usr/bin/env bash
# Short of file descriptors (ulimit -n) the program either comes up within a second or
# says why and ends: no GLib abort with a core dump, no start that takes seconds.
#   descriptor_limit_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"
source "$source_dir/scripts/x_session.sh"
source "$source_dir/tests/required_tools.sh"
source "$source_dir/tests/program_start.sh"
require_tools Xvfb xdotool dbus-daemon
program=""
at_exit '[ -n "$program" ] && kill -9 "$program" 2>/dev/null'
start_x_session none
start_session_bus
log="$(mktemp)"
at_exit 'rm -f "$log"'
fail() { echo "FAIL: $*"; sed 's/^/program: /' "$log"; exit 1; }

cd "$source_dir"
for limit in 8 9 10 11 12 13 14 15 16 32 64; do
  (ulimit -n "$limit" && exec "$build/Project1") >"$log" 2>&1 &
  program=$!
  # Within a second.
  within_tries=20 window_or_reason "under $limit descriptors" "program potřebuje nejméně" ||
    continue
  ! grep -q "Too many open files" "$log" || fail "under $limit descriptors something failed to open"
  kill "$program"
  wait "$program" || true
  program=""
  echo "under $limit descriptors: up"
done
