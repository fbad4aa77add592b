#!/usr/bin/env bash
# The program through the AT-SPI bus, as a screen reader sees it (accessibility_test.py),
# in an X session and a session bus of its own.
#   accessibility_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build="$2"
source "$source_dir/scripts/x_session.sh"
source "$source_dir/tests/required_tools.sh"
require_tools Xvfb xdotool import convert dbus-daemon /usr/libexec/at-spi-bus-launcher
if ! /usr/bin/python3 -c "import pyatspi" 2>/dev/null; then
  [ "${CI:-}" = true ] && { echo "FAIL: python3-pyatspi is missing, which scripts/setup.sh installs"; exit 1; }
  echo "SKIP: python3-pyatspi is missing (bash scripts/setup.sh installs it)"
  exit 77
fi
start_x_session none
start_session_bus
/usr/bin/python3 "$source_dir/tests/accessibility_test.py" "$build/Project1" "$source_dir" \
  2> >(grep -v -e '^dbus-daemon' -e 'SpiRegistry' >&2)
