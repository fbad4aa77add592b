#!/usr/bin/env bash
# Includes run only downward: frontend -> windows and main window -> rules -> board ->
# toolkit, and only the front end sees Qt.
#   include_layers_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
forbid() {
  local folder="$1" pattern="$2" found
  found="$(grep -nE "^#include [<\"]($pattern)" "$folder"/*.h "$folder"/*.cpp || true)"
  if [ -n "$found" ]; then
    echo "$folder/ includes what lies above it:"
    echo "$found"
    status=1
  fi
}
forbid toolkit 'board/|rules/|main_window/|windows/|frontend/|Q'
forbid board 'rules/|main_window/|windows/|frontend/|Q'
forbid rules 'main_window/|windows/|frontend/|Q'
forbid main_window 'frontend/|Q'
forbid windows 'frontend/|Q'
[ "$status" -eq 0 ] && echo "includes run downward only"
exit "$status"
