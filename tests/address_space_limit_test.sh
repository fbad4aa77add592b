#!/usr/bin/env bash
# Short of address space the program cannot start every thread it would like. Under
# any limit it must come up, show a chosen picture and still answer (Qt's painter once
# waited for good for a helper thread that could not be started), or say why, naming
# the limit, and end: below 128 MB it does so at once (Qt, which needs some 110 MB,
# crashed or waited for good for a thread it could not start). It never hangs.
#   address_space_limit_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
require_tools Xvfb xdotool
program=""
at_exit '[ -n "$program" ] && kill -9 "$program" 2>/dev/null'
start_x_session none
fail() { echo "FAIL: $*"; [ -s "$log" ] && sed 's/^/program: /' "$log"; exit 1; }
log="$(mktemp)"
within_tries=100

cd "$source_dir"
# The layout of the address space differs from start to start: a fine sweep.
for limit in $(seq 60000 10000 320000); do
  (ulimit -v "$limit" && exec "$build/Project1") >"$log" 2>&1 &
  program=$!
  window_or_reason "under $limit kB" ".*(ulimit -v)$" || continue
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
