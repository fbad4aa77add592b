#!/usr/bin/env bash
# Short of address space the program cannot start every thread it would like. Under
# limits from 130 MB up (it needs some 110 MB to start at all) it must come up, show a
# chosen picture and still answer (Qt's painter once waited for good for a helper
# thread that could not be started), or, where not even that is possible, say so and
# end; it never hangs.
#   address_space_limit_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"
source "$source_dir/scripts/x_session.sh"
source "$source_dir/tests/required_tools.sh"
require_tools Xvfb xdotool
program=""
at_exit '[ -n "$program" ] && kill -9 "$program" 2>/dev/null'
start_x_session none
fail() { echo "FAIL: $*"; [ -s "$log" ] && sed 's/^/program: /' "$log"; exit 1; }
found() { [ -n "$(window_of "$1")" ]; }
running() { kill -0 "$program" 2>/dev/null; }
log="$(mktemp)"
within_tries=100

cd "$source_dir"
# The layout of the address space differs from start to start: a fine sweep.
for limit in $(seq 130000 10000 320000); do
  (ulimit -v "$limit" && exec "$build/Project1") >"$log" 2>&1 &
  program=$!
  if ! within found "Kolovrat 5"; then
    wait "$program" && status=0 || status=$?
    program=""
    [ "$status" -eq 1 ] && grep -q "Project1: " "$log" ||
      fail "under $limit kB neither a window nor a reason (status $status)"
    echo "under $limit kB: ended, saying why"
    continue
  fi
  main="$(window_of "Kolovrat 5")"
  xdotool mousemove --window "$main" 568 256 click 1 # pozadi 1
  xdotool mousemove --window "$main" 620 12 click 1  # Nápověda
  within found "Nápověda" || fail "under $limit kB the program stopped answering after a picture was chosen"
  running || fail "under $limit kB the program ended"
  kill "$program"
  within_tries=40 within eval '! running' || fail "under $limit kB the program did not end when asked"
  program=""
  echo "under $limit kB: answers"
done
