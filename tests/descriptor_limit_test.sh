#!/usr/bin/env bash
# Descriptors left free (ulimit -n, less what the program inherits open): with the
# 11 the game needs it plays, pictures and captions and all; with one fewer it says
# why and ends, at once: never a GLib abort, empty captions or a picture that cannot
# be opened.
#   descriptor_limit_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
require_tools Xvfb xdotool dbus-daemon
program=""
at_exit '[ -n "$program" ] && kill -9 "$program" 2>/dev/null'
start_x_session none
start_session_bus
log="$(mktemp)"
at_exit 'rm -f "$log"'
fail() { echo "FAIL: $*"; sed 's/^/program: /' "$log"; exit 1; }

cd "$source_dir"
# limit, descriptors inherited beside the standard three, expected outcome
while read -r limit inherited expected; do
  label="ulimit -n $limit, $inherited more inherited"
  (
    # Only the standard three, and then those this row inherits.
    for open in /proc/"$BASHPID"/fd/*; do
      [ "${open##*/}" -le 2 ] || eval "exec ${open##*/}>&-" 2>/dev/null || true
    done
    for _ in $(seq "$inherited"); do exec {extra}</dev/null; done
    ulimit -n "$limit" && exec "$build/Project1"
  ) >"$log" 2>&1 &
  program=$!
  if within_tries=40 window_or_reason "$label" "program potřebuje nejméně 11 volných popisovačů souborů, systém mu dovoluje $limit a otevřeno je už $((3 + inherited))"; then
    [ "$expected" = plays ] || fail "$label: up, where it should have said why"
    main="$(window_of "Kolovrat 5")"
    xdotool mousemove --window "$main" 568 256 click 1 # pozadi 1
    xdotool mousemove --window "$main" 620 56 click 1  # START
    settle 1
    xdotool mousemove --window "$main" 620 12 click 1  # Nápověda
    within found "Nápověda" || fail "$label: the help window did not open"
    kill "$program"
    wait "$program" || true
    program=""
    ! grep -q "Too many open files\|nelze" "$log" || fail "$label: something failed to open"
    echo "$label: plays"
  else
    [ "$expected" = refused ] || fail "$label: refused, where it would have played"
  fi
done <<'ROWS'
14 0 plays
13 0 refused
40 26 plays
40 27 refused
40 33 refused
ROWS
