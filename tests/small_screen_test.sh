#!/usr/bin/env bash
# On a 640 x 480 screen every window, frame included, lies in the screen's available
# area (the manager's panels left out): the main window and the help window are moved
# in just far enough.
#   small_screen_test.sh SOURCE_DIR BUILD_DIR WINDOW_MANAGER|none
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
manager="$3"
required=(Xvfb xdotool wmctrl xprop xwininfo)
[ "$manager" = none ] || required+=("$manager")
require_tools "${required[@]}"
at_exit '[ -n "${program:-}" ] && kill "$program" 2>/dev/null'
start_x_session "$manager" 640x480
fail() { echo "FAIL ($manager): $*"; exit 1; }

cd "$source_dir"
"$build/Project1" >/dev/null 2>&1 &
program=$!
# The frame's left, top, right and bottom edges (exclusive), on screen.
frame_of() {
  local x y w h l=0 r=0 t=0 b=0
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
  if xprop -id "$1" _NET_FRAME_EXTENTS | grep -q =; then
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/^[^=]*= *//' | tr -d ,)
  fi
  echo "$((x - l)) $((y - t)) $((x + w + r)) $((y + h + b))"
}
# The available area: left, top, right and bottom edges (exclusive).
area() {
  local x=0 y=0 w=640 h=480
  if xprop -root _NET_WORKAREA | grep -q =; then
    read -r x y w h < <(xprop -root _NET_WORKAREA | sed 's/^[^=]*= *//' | tr -d , | cut -d' ' -f1-4)
  fi
  echo "$x $y $((x + w)) $((y + h))"
}
on_screen() {
  local left top right bottom area_left area_top area_right area_bottom
  read -r left top right bottom < <(frame_of "$1")
  read -r area_left area_top area_right area_bottom < <(area)
  [ "$left" -ge "$area_left" ] && [ "$top" -ge "$area_top" ] &&
    [ "$right" -le "$area_right" ] && [ "$bottom" -le "$area_bottom" ]
}
found() { [ -n "$(window_of "$1")" ]; }

within found "Kolovrat 5" || fail "the main window did not come up"
main="$(window_of "Kolovrat 5")"
# Wider than the screen: its left edge at the area's (some managers keep the client
# area's edge there, its border just off the screen), its bottom edge at the area's.
fits_from_the_left() {
  local left top right bottom area_left area_top area_right area_bottom x
  read -r left top right bottom < <(frame_of "$main")
  read -r area_left area_top area_right area_bottom < <(area)
  x="$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $4}')"
  [ "$left" -le "$area_left" ] && [ "$x" -ge "$area_left" ] && [ "$bottom" = "$area_bottom" ] &&
    [ "$top" -ge "$area_top" ]
}
within fits_from_the_left || fail "the main window's frame is at $(frame_of "$main") in the area $(area)"
# START (from 592) and the settings panel's controls (from 472, their captions some
# 110 pixels long) stay on the screen: their left parts up to client x 620.
read -r _ _ area_right _ < <(area)
main_x="$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print $4}')"
[ $((main_x + 620)) -lt "$area_right" ] || fail "START and the settings panel are off the screen: the client area starts at $main_x"
xdotool mousemove --window "$main" 620 12 click 1
within found "Nápověda" || fail "the help button opened no help window"
within on_screen "$(window_of "Nápověda")" || fail "the help window's frame is at $(frame_of "$(window_of "Nápověda")")"
echo "every window fits the small screen under $manager"
