#!/usr/bin/env bash
# What a blind player hears: Orca, the screen reader, run headless with its speech
# written to a file by the speech server, while a game is started and ended by keys, a
# message box opens and a key field's mark changes. Orca must say the start, the end,
# the box's text, the windows the player opens and the marks unasked, and read the
# score when asked.
#   screen_reader_test.sh SOURCE_DIR BUILD_DIR [WINDOW_MANAGER]
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
manager="${3:-openbox}"
require_tools Xvfb xdotool "$manager" dbus-daemon orca speech-dispatcher /usr/libexec/at-spi-bus-launcher
program=""
at_exit '[ -n "$program" ] && kill "$program" 2>/dev/null'
start_x_session "$manager"
start_session_bus
# Orca's and the speech server's settings and runtime files where they harm nothing.
home="$(mktemp -d)"
at_exit 'rm -rf "$home"'
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
# The speech server, its one voice writing what it is asked to say to a file. As UTF-8
# only for the languages named here (English, the C locale's, Czech): for any other,
# Speech Dispatcher 0.12 writes a Czech letter as "?". The sound device it insists on
# opening is ALSA's null device.
echo 'pcm.!default { type null }' >"$home/.asoundrc"
mkdir -p "$home/speechd/modules"
cat >"$home/speechd/speechd.conf" <<END
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
AudioOutputMethod "alsa"
END
cat >"$home/speechd/modules/file.conf" <<END
GenericExecuteSynth "echo \'\$DATA\' >>$home/spoken.txt"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "c" "en" "utf-8"
GenericLanguage "C" "en" "utf-8"
GenericLanguage "cs" "cs" "utf-8"
AddVoice "en" "MALE1" "x"
END
# Orca runs once for each user: wait for one that a test before has just stopped.
within_tries=100 within eval '! pgrep -u "$(id -u)" -x orca >/dev/null' || {
  [ "${CI:-}" = true ] && { echo "FAIL: a screen reader of this user's runs already"; exit 1; }
  echo "SKIP: a screen reader of this user's runs already"
  exit 77
}
speech-dispatcher --run-single --timeout 0 --config-dir "$home/speechd" >/dev/null 2>&1 &
at_exit "kill $!"
orca >"$home/orca.out" 2>&1 &
orca=$!
at_exit 'kill $orca; within eval "! kill -0 $orca 2>/dev/null"'
log="$home/program.log"
fail() {
  echo "FAIL: $*"
  sed 's/^/orca: /' "$home/orca.out"
  echo "The speech server was asked to say:"
  sed 's/^/  /' "$home/spoken.txt" || true
  exit 1
}
# What the speech server was asked to say; Orca's own log reaches the disk in blocks.
heard() { grep -q "$1" "$home/spoken.txt" 2>/dev/null; }
within_tries=200 within heard "Screen reader on" || fail "Orca did not start"

# The pictures but the third, whose choice then opens a message box.
mkdir -p "$home/game/pozadi"
cp "$source_dir"/pozadi/{none,01,02}.jpg "$home/game/pozadi/"
cd "$home/game"
"$build/Project1" >"$log" 2>&1 &
program=$!
within_tries=100 within found "Kolovrat 5" || fail "no main window"
main="$(window_of "Kolovrat 5")"
xdotool windowactivate --sync "$main"
within_tries=100 within heard "Kolovrat 5 frame" || fail "the main window was not read"

# START has the focus: Space starts a game; then full speed up into the top wall.
xdotool key space
within_tries=100 within heard "Hraješ!!!" || fail "the start of the game was not said"
xdotool key space 8
within_tries=300 within heard "GEJM OUVER" || fail "the end of the game was not said"

# A message box's text, read once as the box opens.
xdotool mousemove --window "$main" 562 288 click 1 # pozadi 3
within_tries=100 within heard "Obrázek .*03.jpg\" nelze načíst" || fail "the message box was not read"
xdotool key Return
within_tries=100 within eval '[ -z "$(window_of Project1)" ]' || fail "the message box did not close"
[ "$(grep -c 'Obrázek .*03.jpg" nelze načíst' "$home/spoken.txt")" -eq 1 ] ||
  fail "the message box's text was heard more than once"

# A key field's mark: the key of "Dolu" typed into "Nahoru". The help window opened
# from the keyboard, as a player who hears the screen does: Tab to "Nápověda", Space.
# (Orca 43, told of a click, takes the window the click opens for the one already
# active, and does not say it.)
for _ in $(seq 20); do
  xdotool key Tab
  within_tries=10 within heard "^Nápověda \(push \)\?button" && break
done
heard "^Nápověda \(push \)\?button" || fail "Tab in the main window did not reach Nápověda"
xdotool key space
within found "Nápověda" || fail "no help window"
# The window's name, with its role or, at times under mutter 48, without it.
within_tries=100 within heard "^Nápověda\( frame\)\?\.\? *$" || fail "the help window was not read"
# Změnit, from the keyboard, each key once its button has been said: GNOME's manager
# may leave Orca telling of the main window's button for a moment.
within_tries=100 within heard "Zavřít \(push \)\?button" || fail "the help window's focus was not read"
xdotool key Tab
within_tries=100 within heard "Změnit \(push \)\?button" || fail "Tab in the help window did not reach Změnit"
xdotool key space
within found "Změna pohybu" || fail "Tab and Space in the help window opened no remapping window"
# Typed once the player has heard the window come, as a player does.
within_tries=100 within heard "^Změna pohybu\( frame\)\?\.\? *$" || fail "the remapping window was not read"
xdotool mousemove --window "$(window_of "Změna pohybu")" 136 74 click 1 # the field Nahoru
xdotool key ctrl+a 5
within_tries=100 within heard "Nahoru: chybná klávesa, Dolu: chybná klávesa" ||
  fail "the fields' new marks were not said"

# The score, asked for through Orca's flat review: the current line (numpad 8), the
# line above it (numpad 7: on a busy machine review may begin on START's line, below
# the clock's), then line by line down the window (numpad 9).
xdotool windowactivate --sync "$main"
settle 1 # Orca tells of the window it came back to
# Each key once the line before has been said: a key interrupts a line still being
# said, and a busy machine says it late.
said() { wc -l <"$home/spoken.txt"; }
for key in KP_Up KP_Home KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up; do
  before=$(said)
  xdotool key "$key"
  within_tries=100 within eval '[ "$(said)" -gt "$before" ]' || break
  settle 0.5 # the rest of the line
  heard "Čas: [0-9]" && break
done
heard "Čas: [0-9]" || fail "the score was not read in flat review"

echo "The speech server was asked to say:"
sed 's/^/  /' "$home/spoken.txt"
