#!/usr/bin/env bash
# What a blind player hears: Orca, the screen reader, run headless with its speech
# written to a file by the speech server, while a game is started and ended by keys, a
# message box opens and a key field's mark changes. Orca must say the start, the end
# and the marks unasked, and read the score when asked.
#   screen_reader_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"
source "$source_dir/scripts/x_session.sh"
source "$source_dir/tests/required_tools.sh"
source "$source_dir/tests/program_start.sh"
require_tools Xvfb xdotool openbox dbus-daemon orca speech-dispatcher /usr/libexec/at-spi-bus-launcher
program=""
at_exit '[ -n "$program" ] && kill "$program" 2>/dev/null'
start_x_session openbox
start_session_bus
# Orca's and the speech server's settings and runtime files where they harm nothing.
home="$(mktemp -d)"
at_exit 'rm -rf "$home"'
mkdir -m 700 "$home/runtime"
export HOME="$home" XDG_RUNTIME_DIR="$home/runtime"
# The speech server, its one voice writing what it is asked to say to a file; the
# sound device it insists on opening is ALSA's null device.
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
AddVoice "en" "MALE1" "x"
END
speech-dispatcher --run-single --timeout 0 --config-dir "$home/speechd" >/dev/null 2>&1 &
at_exit "kill $!"
orca >"$home/orca.out" 2>&1 &
at_exit "kill $!"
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

# Only the default picture: choosing "pozadi 1" opens an error box.
mkdir "$home/pozadi"
cp "$source_dir/pozadi/none.jpg" "$home/pozadi/"
cd "$home"
"$build/Project1" >"$log" 2>&1 &
program=$!
within_tries=100 window_or_reason "the program" "none" || fail "the program ended"
main="$(window_of "Kolovrat 5")"
xdotool windowactivate --sync "$main"
within_tries=100 within heard "Kolovrat 5 frame" || fail "the main window was not read"

# START has the focus: Space starts a game; then full speed up into the top wall.
xdotool key space
within_tries=100 within heard "Hraješ!!!" || fail "the start of the game was not said"
xdotool key space 8
within_tries=300 within heard "GEJM OUVER" || { fail "the end of the game was not said"; }

# The score, asked for through Orca's flat review: the current line (numpad 8), then
# line by line down the window (numpad 9).
xdotool key KP_Up KP_Page_Up KP_Page_Up KP_Page_Up KP_Page_Up
within_tries=100 within heard "Délka: 3" || fail "the score was not read in flat review"

# A message box, as the win's is shown: for a picture that is not there.
xdotool mousemove --window "$main" 568 256 click 1 # pozadi 1
within_tries=100 within heard "01.jpg\" nelze načíst" || fail "the message box's text was not read"
xdotool key Return
within eval '[ -z "$(window_of Project1)" ]' || fail "Return did not close the box"

# A key field's mark: the key of "Dolu" typed into "Nahoru".
xdotool mousemove --window "$main" 620 12 click 1 # Nápověda
within found "Nápověda" || fail "no help window"
xdotool mousemove --window "$(window_of Nápověda)" 56 136 click 1 # Změnit
within found "Změna pohybu" || fail "no remapping window"
xdotool mousemove --window "$(window_of "Změna pohybu")" 136 74 click 1 # the field Nahoru
xdotool key ctrl+a 5
within_tries=100 within heard "Nahoru: chybná klávesa, Dolu: chybná klávesa" ||
  fail "the fields' new marks were not said"
echo "The speech server was asked to say:"
sed 's/^/  /' "$home/spoken.txt"
