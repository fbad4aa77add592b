#!/usr/bin/env bash
# Installs under the umask 077, into a temporary prefix and staged into a DESTDIR with
# /usr as the prefix, touching nothing outside them; and starts the installed
# command the way the desktop entry does, from a folder without pictures, under Xvfb:
# every installed folder must be readable by all, the main window must come up, named
# so that a dock finds its entry, and no error box may appear, so the program found
# its pictures.
#   installed_program_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
require_tools desktop-file-validate appstreamcli Xvfb xwininfo xprop
work="$(mktemp -d)"
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  rm -rf "$work"
}
at_exit cleanup

# The machine's own folders, as they were: their modes and when they last changed.
machine_folders() { find /usr -maxdepth 3 -type d -printf '%m %C@ %p\n' 2>/dev/null | sort; }
machine_before="$(machine_folders)"
# prefix, DESTDIR
while read -r prefix destdir; do
  [ "$destdir" = - ] && destdir=""
  said="$( (umask 077 && DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix") 2>&1)" ||
    { echo "install to $destdir$prefix failed: $said"; exit 1; }
  ! grep -q "chmod" <<<"$said" || { echo "install to $destdir$prefix: $said"; exit 1; }
  unreadable="$(find "$destdir$prefix" -mindepth 1 \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -perm 0755 \))"
  [ -z "$unreadable" ] || { echo "installed with the installer's umask: $unreadable"; exit 1; }
done <<ROWS
/usr $work/stage
$work/prefix -
ROWS
[ "$(machine_folders)" = "$machine_before" ] || {
  echo "the install changed the machine's own folders:"
  diff <(echo "$machine_before") <(machine_folders) | head
  exit 1
}
# An install from source is removed by its manifest: every file installed is in it.
while IFS= read -r file; do
  grep -qxF "$file" "$build/install_manifest.txt" || { echo "not in install_manifest.txt: $file"; exit 1; }
done < <(find "$work/prefix" -type f)
entry="$work/prefix/share/applications/kolovrat5.desktop"
desktop-file-validate "$entry"
# The game has no web site. AppStream 1.0 warns that the homepage is missing; 0.16
# knows no such check.
appstream_version="$(appstreamcli --version | sed -n 's/.*version: *//p')"
overrides=()
[ "${appstream_version%%.*}" -lt 1 ] || overrides=(--override=url-homepage-missing=info)
appstreamcli validate --no-net "${overrides[@]}" \
  "$work/prefix/share/metainfo/invalid.kolovrat5.Kolovrat5.metainfo.xml"
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
[ -x "$work/prefix/games/$exec_line" ] || { echo "Exec= is not the installed command: $exec_line"; exit 1; }

start_x_session

mkdir "$work/anywhere"
cd "$work/anywhere"
PATH="$work/prefix/games:$PATH" "$exec_line" &
program=$!
main_window_up() { xwininfo -root -tree 2>/dev/null | grep -q '"Kolovrat 5"'; }
within_tries=200 within main_window_up || { echo "the main window did not come up"; exit 1; }
settle 1.5 # an error box would be up by now: the settings poller loads at once
windows="$(xwininfo -root -tree)"
# The box is titled with the program's name; Qt's own 1 x 1 leader window is too.
boxes="$(grep '"Project1":' <<<"$windows" | grep -v ' 1x1+' || true)"
if [ -n "$boxes" ]; then
  echo "an error box came up: $boxes"; exit 1
fi
# A dock matches a window to its entry by the class in WM_CLASS, or by the entry's name
# that Qt gives the window beside it.
main="$(window_of "Kolovrat 5")"
class="$(xprop -id "$main" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')"
wm_class_line="$(sed -n 's/^StartupWMClass=//p' "$entry")"
[ -n "$class" ] && [ "$class" = "$wm_class_line" ] ||
  { echo "the window's class \"$class\" is not the entry's StartupWMClass \"$wm_class_line\""; exit 1; }
# Qt 6.8 names the entry for GNOME Shell and KDE; Qt 6.4 does not.
for property in _GTK_APPLICATION_ID _KDE_NET_WM_DESKTOP_FILE; do
  named="$(xprop -id "$main" "$property" | sed -n 's/.* = "\(.*\)"$/\1/p')"
  [ -z "$named" ] || [ "$named" = kolovrat5 ] ||
    { echo "the window's $property names the entry \"$named\", not kolovrat5"; exit 1; }
done
kill -0 "$program"
echo "installed command started from its entry in a folder without pictures, and found its own"
