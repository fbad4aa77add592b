#!/usr/bin/env bash
# The real program inside a window manager, driven through the manager the way a
# player's desktop drives it:
# - the auxiliary windows ask for a title bar without buttons, and a close request
#   from the manager leaves them open;
# - a minimised auxiliary window comes straight back, not activated;
# - a message box is transient for its owner, centred on the screen, comes back when
#   minimised, and while it is open the main window refuses to close;
# - closing the main window ends the program, with every other window open, during a
#   game with tones on.
#   window_manager_test.sh SOURCE_DIR BUILD_DIR WINDOW_MANAGER
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
manager="$3"
require_tools Xvfb xdotool wmctrl xprop xwininfo "$manager"

work="$(mktemp -d)"
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
at_exit cleanup
start_x_session "$manager"
fail() {
  echo "FAIL ($manager): $*"
  [ -s "$work/log" ] && sed 's/^/program: /' "$work/log"
  exit 1
}

# Only the default picture: choosing "pozadi 1" then opens an error box.
mkdir "$work/pozadi"
cp "$source_dir/pozadi/none.jpg" "$work/pozadi/"
cd "$work"
"$build/Project1" >"$work/log" 2>&1 &
program=$!

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# A window shown by the program is mapped, and managed: the manager has framed it.
managed() { [ -n "$(window_of "$1")" ] && viewable "$(window_of "$1")" && xprop -id "$(window_of "$1")" _NET_FRAME_EXTENTS | grep -q =; }
# Clicks a point of a window's client area, over every other window.
click() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowraise "$1"
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
property() { xprop -id "$1" "$2" | sed 's/^[^=]*= *//'; }

within managed "Kolovrat 5" || fail "the main window did not come up"
main="$(window_of "Kolovrat 5")"

# From the keyboard: Tab from START to "Nápověda" and Space, then in the help window
# Tab to "Změnit" and Space. Each window opened is the active one, above the one it
# came from (where the manager publishes its stacking order: xfwm4 4.18 does not).
active_and_on_top() {
  local stacking
  stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d , | tr ' ' '\n')"
  [ "$(($(xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \([^,]*\).*/\1/p')))" = "$1" ] &&
    { [ -z "$stacking" ] || [ "$(($(tail -1 <<<"$stacking")))" = "$1" ]; }
}
xdotool windowactivate --sync "$main" 2>/dev/null || true
within active_and_on_top "$main" || fail "the main window took no focus: active $(xprop -root _NET_ACTIVE_WINDOW), stacking $(xprop -root _NET_CLIENT_LIST_STACKING), the main window $main"
xdotool key Tab space
within managed "Nápověda" || fail "Tab and Space opened no help window"
help="$(window_of "Nápověda")"
within active_and_on_top "$help" ||
  fail "the help window is not active on top: active $(xprop -root _NET_ACTIVE_WINDOW), stacking $(xprop -root _NET_CLIENT_LIST_STACKING), the help window $help"
xdotool key Tab space
within managed "Změna pohybu" || fail "Tab and Space in the help window opened no remapping window"
within active_and_on_top "$(window_of "Změna pohybu")" ||
  fail "the remapping window is not active on top: active $(xprop -root _NET_ACTIVE_WINDOW), stacking $(xprop -root _NET_CLIENT_LIST_STACKING)"
click "$main" 620 12        # Nápověda
within managed "Nápověda" || fail "the help button opened no help window"
help="$(window_of "Nápověda")"
click "$help" 56 136        # Změnit
click "$main" 480 192       # Parazit
within managed "Změna pohybu" || fail "Změnit opened no remapping window"
within managed "Parazit" || fail "ticking Parazit opened no parasite window"

for name in "Nápověda" "Změna pohybu" "Parazit"; do
  id="$(window_of "$name")"
  hints="$(property "$id" _MOTIF_WM_HINTS)"
  # Functions and decorations: move (and resize), title and border, nothing else.
  case "$hints" in
    "0x3, 0x4, 0xa, 0x0, 0x0" | "0x3, 0x6, 0xe, 0x0, 0x0") ;;
    *) fail "$name asks the manager for $hints" ;;
  esac
  actions="$(property "$id" _NET_WM_ALLOWED_ACTIONS)"
  echo "$manager offers on $name: $actions"
  # openbox keeps its buttons whatever a window asks, and KWin its minimise and a
  # sizeable window's maximise; the others follow the hints. The program undoes a
  # minimise.
  if [ "$manager" != openbox ] && [ "$manager" != kwin_x11 ] && grep -qE 'MINIMIZE|MAXIMIZE' <<<"$actions"; then
    fail "$name can still be minimised or maximised: $actions"
  fi
  wmctrl -i -c "$id"
  settle 0.5
  viewable "$id" || fail "a close request from the manager put away $name"
done

# Minimised through the manager, an auxiliary window comes straight back.
xdotool windowactivate --sync "$main"
within test "$(xdotool getactivewindow 2>/dev/null)" = "$main" || fail "the main window took no focus"
xdotool windowminimize "$help"
within viewable "$help" || fail "the minimised help window did not come back"
settle 0.3
viewable "$help" || fail "the help window went away again"
[ "$(xdotool getactivewindow)" = "$main" ] || fail "the help window came back activated"

# A picture that is missing: the error box.
click "$main" 568 256        # pozadi 1
within managed "Project1" || fail "no error box for a missing picture"
box="$(window_of "Project1")"
transient="$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')"
[ "$((transient))" = "$((main))" ] || fail "the box is transient for '$transient', not the main window"
eval "$(xwininfo -root | awk '/Width:/ {print "screen_width=" $2} /Height:/ {print "screen_height=" $2}')"
frame_centre() {
  local x y w h l r t b
  eval "$(xwininfo -id "$box" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
  read -r l r t b < <(property "$box" _NET_FRAME_EXTENTS | tr -d ,)
  echo "$(( (x - l) * 2 + l + w + r )) $(( (y - t) * 2 + t + h + b ))"
}
# Twice the centre, so that an odd size may be off by half a pixel.
centred() {
  local cx cy
  read -r cx cy < <(frame_centre)
  [ $(( (cx - screen_width) * (cx - screen_width) )) -le 1 ] &&
    [ $(( (cy - screen_height) * (cy - screen_height) )) -le 1 ]
}
within centred || fail "the box's frame is not centred: twice its centre is $(frame_centre), the screen is $screen_width x $screen_height; $(xwininfo -id "$box" | grep Absolute | tr -s " " | tr "\n" " ") $(xprop -id "$box" _NET_FRAME_EXTENTS)"
xdotool windowminimize "$box"
settle 0.3 # the manager may minimise the owner too, or the program bring the box back
# Some managers minimise the owner with its box; restoring the owner brings both back.
if ! viewable "$box" && ! viewable "$main"; then
  echo "$manager minimised the main window with its box"
  xdotool windowactivate "$main" 2>/dev/null || true
fi
within viewable "$box" || fail "the minimised box did not come back"
within viewable "$main" || fail "the main window stayed minimised"
wmctrl -i -c "$main"
settle 1
kill -0 "$program" 2>/dev/null || fail "the main window closed while the box was open"
xdotool windowactivate --sync "$box" key Return
within test -z "$(window_of Project1)" || fail "Enter did not close the box"

# Back to the default picture, tones on, a game, every other window open: closing the
# main window through the manager ends the program.
click "$main" 568 240        # Žádný
click "$main" 480 128        # Zvuky
click "$main" 620 56         # START
settle 0.3 # the game is under way: nothing outside shows it
wmctrl -i -c "$main"
ended() { ! kill -0 "$program" 2>/dev/null; }
within ended || fail "the program outlived its main window"
wait "$program" || fail "the program ended with status $?"
program=""
echo "the program behaves in $manager"
