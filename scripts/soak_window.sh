#!/usr/bin/env bash
# The real program under Xvfb for a while with random input from xdotool: keys of
# every kind, and clicks on every control of every window that is on screen (START,
# the settings panel with its pictures and tones, the help, remapping and parasite
# windows) and all over the board. It must stay alive, keep answering and stay flat
# in memory. Each check of an answer makes a change and waits for it: the help
# window is closed and opened again through its buttons, so a program that hangs
# fails the check whatever state it hung in.
#   scripts/soak_window.sh [minutes]    (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
cmake --build build --target Project1 -j "$(nproc)" >/dev/null

source scripts/x_session.sh
start_x_session
build/Project1 >/dev/null 2>&1 &
program=$!
at_exit 'kill $program 2>/dev/null'
main_window_up() { xwininfo -name "Kolovrat 5" >/dev/null 2>&1; }
within_tries=200 within main_window_up || { echo "the main window did not come up"; exit 1; }
within_tries=20 # an answer within a second

rss() { awk '/VmRSS/ {print $2}' "/proc/$program/status"; }
keys=(8 5 4 6 0 space Return BackSpace Tab Escape a w q Z 1 9 KP_8 KP_4 period comma
      ecaron scaron ccaron rcaron zcaron yacute aacute iacute eacute uring F1 Up Left)

# The controls of each window, as points of its client area.
main_controls=(
  "620 12" "620 56"                                     # Nápověda, START
  "480 128" "480 144" "480 160" "480 176" "480 192"     # Zvuky ... Parazit
  "488 240" "488 256" "488 272" "488 288"               # the snake's colors
  "568 240" "568 256" "568 272" "568 288"               # the pictures
)
help_controls=("457 12" "56 136")                       # Zavřít, Změnit
remap_controls=("92 12" "136 74" "136 98" "136 122" "136 146" "136 170")
parasite_controls=("124 152" "30 60" "60 60" "100 60" "152 56" "152 72" "152 88" "152 104")

# Clicks a point of a window's client area, the window raised first.
click_in() {
  xdotool windowraise "$1" 2>/dev/null || return 0
  xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null || true
}
random_click() {
  local name id point
  local -a points
  case $((RANDOM % 5)) in
    0) name="Nápověda"; points=("${help_controls[@]}") ;;
    1) name="Změna pohybu"; points=("${remap_controls[@]}") ;;
    2) name="Parazit"; points=("${parasite_controls[@]}") ;;
    3) name="Kolovrat 5"; points=("$((8 + RANDOM % 441)) $((16 + RANDOM % 369))") ;; # the board
    *) name="Kolovrat 5"; points=("${main_controls[@]}") ;;
  esac
  id="$(window_of "$name")"
  [ -n "$id" ] || return 0
  point="${points[$((RANDOM % ${#points[@]}))]}"
  # shellcheck disable=SC2086 # the point is two numbers
  click_in "$id" $point
}
close_boxes() {
  local box
  for box in $(xdotool search --onlyvisible --name '^Project1$' 2>/dev/null); do
    xdotool windowraise "$box" windowfocus --sync "$box" key Return 2>/dev/null || true
  done
}
viewable() { xwininfo -name "Nápověda" 2>/dev/null | grep -q IsViewable; }
hidden() { ! viewable; }
# The help window closed with Zavřít and opened again with Nápověda: two changes the
# program must make within a second each.
answers() {
  local main help
  main="$(window_of "Kolovrat 5")"
  if ! viewable; then
    click_in "$main" 620 12
    within viewable || return 1
  fi
  help="$(window_of "Nápověda")"
  click_in "$help" 457 12
  within hidden || return 1
  click_in "$main" 620 12
  within viewable
}

end=$(( $(date +%s) + minutes * 60 ))
first_minute_rss=""
samples=0
while [ "$(date +%s)" -lt "$end" ]; do
  for _ in $(seq 40); do
    case $((RANDOM % 5)) in
      0|1) xdotool key --delay 0 "${keys[$((RANDOM % ${#keys[@]}))]}" ;;
      2|3) random_click ;;
      4) xdotool keydown 0 sleep 0.6 keyup 0 ;; # a held stop key, auto-repeating
    esac
    # Any box that came up (a win, a picture that failed) is answered as a player would.
    close_boxes
  done
  kill -0 "$program" || { echo "the program died"; exit 1; }
  close_boxes
  answers || { echo "the program stopped answering"; exit 1; }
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
