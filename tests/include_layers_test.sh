#!/usr/bin/env bash
# Each layer includes and links only itself and the layers below it, every pair of
# layers checked; only the front end sees Qt and X, only the platform's services ALSA and
# libjpeg; no layer of the program the toolkit's testing library, which only the tests
# and benchmarks link.
#   include_layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# A layer and what it may include of the project.
declare -A may_include=(
  [toolkit]="toolkit"
  [platform]="platform toolkit"
  [board]="board toolkit"
  [rules]="rules board toolkit"
  [main_window]="main_window rules board toolkit"
  [windows]="windows board toolkit"
  [program]="program main_window windows rules board toolkit"
  # The front end, the only code that sees Qt.
  [fonts]="fonts toolkit"
  [painting]="painting toolkit"
  [window_hints]="window_hints"
  [accessibility]="accessibility painting toolkit"
  [keyboard]="keyboard main_window rules board toolkit"
  [event_loop]="event_loop painting platform toolkit"
  [message_box]="message_box event_loop painting window_hints platform toolkit"
  [mirrors]="mirrors accessibility fonts keyboard painting window_hints program main_window windows rules board toolkit"
  [startup]="startup mirrors message_box event_loop keyboard painting program platform toolkit"
  [toolkit/testing]="toolkit/testing toolkit"
)
front_end="fonts painting window_hints accessibility keyboard event_loop message_box mirrors startup"
# Outside libraries, and the layers that may include them.
declare -A library_users=(
  ['Q[A-Za-z]*>|Qt[A-Za-z]*/']="$front_end"
  ['xcb/|X11/']="window_hints"
  ['alsa/']="platform"
  ['jpeglib\.h|jerror\.h']="platform"
  # Qt makes the program's connections to the compositor and the buses.
  ['wayland-client|dbus/']=""
)

status=0
report() {
  echo "$1"
  status=1
}

for layer in "${!may_include[@]}"; do
  [ -d "$layer" ] || report "the layer $layer/ is missing"
  for file in "$layer"/*.h "$layer"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS=: read -r line included; do
      folder="${included%%/*}"
      [[ "$included" == toolkit/testing/* ]] && folder=toolkit/testing
      if [ "$folder" != "$included" ] && [ -n "${may_include[$folder]+set}" ] &&
        [[ " ${may_include[$layer]} " != *" $folder "* ]]; then
        report "$file:$line: $layer/ includes $included, which it may not"
      fi
    done < <(grep -noE '^#include "[^"]+"' "$file" | sed -E 's/^([0-9]+):#include "(.*)"$/\1:\2/')
    for library in "${!library_users[@]}"; do
      if [[ " ${library_users[$library]} " != *" $layer "* ]] &&
        grep -nE "^#include <($library)" "$file" >/dev/null; then
        report "$file: $layer/ includes a library that only ${library_users[$library]}/ may use: $(grep -nE "^#include <($library)" "$file" | head -1)"
      fi
    done
  done
done

# The link graph is the layer graph: each layer's library links only the libraries
# of the layers it may include.
for layer in "${!may_include[@]}"; do
  for library in $(grep -oE 'kolovrat_[a-z_]+' "$layer/CMakeLists.txt" | sort -u); do
    linked="${library#kolovrat_}"
    [ "$linked" = toolkit_testing ] && linked=toolkit/testing
    [ -n "${may_include[$linked]+set}" ] || continue
    [[ " ${may_include[$layer]} " == *" $linked "* ]] ||
      report "$layer/CMakeLists.txt: $layer links $library, which it may not"
  done
done

# Every folder of sources is a layer, or a new folder would go unchecked.
for folder in */; do
  folder="${folder%/}"
  case "$folder" in bench | fuzz | tests | tools | build* | obj-* | debian | desktop | docs | pozadi | scripts) continue ;; esac
  [ -n "${may_include[$folder]+set}" ] || report "$folder/ is in no layer"
done

[ "$status" -eq 0 ] && echo "every layer includes only what lies below it"
exit "$status"
