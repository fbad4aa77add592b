#!/usr/bin/env bash
# The real program under Xvfb for a while with random input from xdotool: keys of
# every kind, clicks all over its windows. It must stay alive, keep answering (the
# help button opens the help window within a second) and stay flat in memory.
#   scripts/soak_window.sh [minutes]    (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
cmake --build build --target Project1 -j "$(nproc)" >/dev/null

source scripts/x_session.sh
start_x_session
build/Project1 >/dev/null 2>&1 &
program=$!
trap 'kill $program 2>/dev/null || true; stop_x_session' EXIT
until xwininfo -name "Kolovrat 5" >/dev/null 2>&1; do sleep 0.05; done

rss() { awk '/VmRSS/ {print $2}' "/proc/$program/status"; }
keys=(8 5 4 6 0 space Return BackSpace Tab Escape a w q Z 1 9 KP_8 KP_4 period comma
      ecaron scaron ccaron rcaron zcaron yacute aacute iacute eacute uring F1 Up Left)
# The main window stands at 241, 208; the help window at 212, 271.
answers() {
  xdotool mousemove $((241 + 620)) $((208 + 12)) click 1
  for _ in $(seq 20); do
    xwininfo -name "Nápověda" 2>/dev/null | grep -q IsViewable && return 0
    sleep 0.05
  done
  return 1
}

end=$(( $(date +%s) + minutes * 60 ))
first_minute_rss=""
samples=0
while [ "$(date +%s)" -lt "$end" ]; do
  for _ in $(seq 40); do
    case $((RANDOM % 4)) in
      0|1) xdotool key --delay 0 "${keys[$((RANDOM % ${#keys[@]}))]}" ;;
      2) xdotool mousemove $((205 + RANDOM % 460)) $((205 + RANDOM % 420)) click 1 ;;
      3) xdotool keydown 0 sleep 0.6 keyup 0 ;; # a held stop key, auto-repeating
    esac
    # Any box that came up (a win) is answered as a player would.
    xdotool key --delay 0 Return 2>/dev/null || true
  done
  kill -0 "$program" || { echo "the program died"; exit 1; }
  # A modal box would keep the help button from answering: close it first.
  xdotool search --name '^Project1$' windowactivate --sync key Return 2>/dev/null || true
  answers || { echo "the program stopped answering"; exit 1; }
  xdotool mousemove $((212 + 450)) $((271 + 12)) click 1 # "Zavřít"
  samples=$((samples + 1))
  now_rss=$(rss)
  if [ -z "$first_minute_rss" ] && [ "$(date +%s)" -ge $((end - minutes * 60 + 60)) ]; then
    first_minute_rss=$now_rss
  fi
  last_rss=$now_rss
done
growth=$(( (last_rss - ${first_minute_rss:-$last_rss}) ))
echo "soak: ${minutes} min, ${samples} checks, alive and answering; RSS after the first minute ${first_minute_rss:-?} kB, at the end ${last_rss} kB, growth ${growth} kB"
[ "$growth" -le 1024 ] || { echo "memory grew by more than 1 MB"; exit 1; }
