#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program the way the
# desktop entry does (from its Path=), under Xvfb: the main window must come up and
# no error box may appear, so the program found its pictures.
#   installed_program_test.sh BUILD_DIR
set -euo pipefail
build="$1"
source "$(dirname "$0")/../scripts/x_session.sh"
work="$(mktemp -d)"
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  stop_x_session
  rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
entry="$work/prefix/share/applications/kolovrat5.desktop"
desktop-file-validate "$entry"
appstreamcli validate --no-net "$work/prefix/share/metainfo/invalid.kolovrat5.Kolovrat5.metainfo.xml"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
path_line="$(sed -n 's/^Path=//p' "$entry")"
[ -x "$exec_line" ] || { echo "Exec= is not the installed program: $exec_line"; exit 1; }
[ -f "$path_line/pozadi/none.jpg" ] || { echo "Path= holds no pictures: $path_line"; exit 1; }

start_x_session

cd "$path_line"
"$exec_line" &
program=$!
for _ in $(seq 200); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Kolovrat 5"' && break
  sleep 0.05
done
sleep 1.5 # the settings poller has loaded the picture by now
windows="$(xwininfo -root -tree)"
grep -q '"Kolovrat 5"' <<<"$windows" || { echo "the main window did not come up"; exit 1; }
# The box is titled with the program's name; Qt's own 1 x 1 leader window is too.
boxes="$(grep '"Project1":' <<<"$windows" | grep -v ' 1x1+' || true)"
if [ -n "$boxes" ]; then
  echo "an error box came up: $boxes"; exit 1
fi
kill -0 "$program"
echo "installed program started from its entry and found its pictures"
