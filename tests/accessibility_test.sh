#!/usr/bin/env bash
# The program through the AT-SPI bus, as a screen reader sees it: SCRIPT, one of the
# Python tests beside this one, in an X session under MANAGER (none by default) and a
# session bus of its own.
#   accessibility_test.sh SOURCE_DIR BUILD_DIR SCRIPT [MANAGER]
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
script="$3"
manager="${4:-none}"
require_tools Xvfb xdotool import convert dbus-daemon /usr/libexec/at-spi-bus-launcher
[ "$manager" = none ] || require_tools "$manager"
if ! /usr/bin/python3 -c "import pyatspi" 2>/dev/null; then
  [ "${CI:-}" = true ] && { echo "FAIL: python3-pyatspi is missing, which scripts/setup.sh installs"; exit 1; }
  echo "SKIP: python3-pyatspi is missing (bash scripts/setup.sh installs it)"
  exit 77
fi
start_x_session "$manager"
start_session_bus
/usr/bin/python3 "$source_dir/tests/$script" "$build/Project1" "$source_dir" \
  2> >(grep -v -e '^dbus-daemon' -e 'SpiRegistry' >&2)
