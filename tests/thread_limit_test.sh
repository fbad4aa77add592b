#!/usr/bin/env bash
# Short of threads (the user's process limit, ulimit -u): with room for the main
# thread and those Qt's X11 platform runs (its event reader, D-Bus's and, before Qt 6.8,
# the painter's helper) the program plays; with one task fewer it says why and ends.
# It never hangs waiting for a thread that could not be started. The limit counts every process of the user, so the program is run as a
# user of its own that has none: through setpriv, as root or through sudo.
#   thread_limit_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/script_preamble.sh" "$@"
require_tools Xvfb xdotool setpriv prlimit
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "SKIP: neither root nor sudo: no user of its own to run the program as"
  exit 77
fi
program=""
at_exit '[ -n "$program" ] && "${as_root[@]}" kill -9 "$program" 2>/dev/null'
start_x_session none
# The program and its pictures where that user can read them.
place="$(mktemp -d)"
at_exit 'rm -rf "$place"'
cp "$build/Project1" "$place/"
cp -r "$source_dir/pozadi" "$place/"
chmod -R a+rX "$place"
log="$(mktemp)"
at_exit 'rm -f "$log"'
fail() { echo "FAIL: $*"; sed 's/^/program: /' "$log"; exit 1; }
# A user that no process runs as.
uid=$((40000 + RANDOM))
while getent passwd "$uid" >/dev/null || pgrep -u "$uid" >/dev/null; do
  uid=$((uid + 1))
done

# The tasks the game needs, by the Qt it runs on.
qt_core="$(readlink -f "$(ldd "$build/Project1" | sed -n 's/.*libQt6Core.so.6 => \([^ ]*\).*/\1/p')")"
qt_minor="$(sed -n 's/.*libQt6Core\.so\.6\.\([0-9]*\)\..*/\1/p' <<<"$qt_core")"
[ -n "$qt_minor" ] || fail "no Qt version in $qt_core"
needed=$((qt_minor < 8 ? 4 : 3))

cd "$place"
for limit in 1 $((needed - 1)) "$needed" $((needed + 2)); do
  "${as_root[@]}" env -u DBUS_SESSION_BUS_ADDRESS DISPLAY="$DISPLAY" HOME="$place" \
    prlimit --nproc="$limit" setpriv --reuid="$uid" --regid="$uid" --clear-groups \
    ./Project1 >"$log" 2>&1 &
  program=$!
  if ! within_tries=100 window_or_reason "under $limit processes" \
    "nelze spustit vlákno, bez něhož Qt nepracuje: uživatel má spuštěno tolik procesů a vláken, kolik mu systém dovolí ($limit, ulimit -u)"; then
    [ "$limit" -lt "$needed" ] || fail "under $limit processes it did not start, where it would play"
    continue
  fi
  [ "$limit" -ge "$needed" ] || fail "under $limit processes it came up, short of a thread it needs"
  main="$(window_of "Kolovrat 5")"
  xdotool mousemove --window "$main" 480 128 click 1 # Zvuky
  xdotool mousemove --window "$main" 568 256 click 1 # pozadi 1
  xdotool mousemove --window "$main" 620 56 click 1  # START
  settle 1
  xdotool mousemove --window "$main" 620 12 click 1  # Nápověda
  within found "Nápověda" || fail "under $limit processes the playing program stopped answering"
  "${as_root[@]}" kill "$program"
  wait "$program" || true
  program=""
  echo "under $limit processes: plays"
done

# The control group's task limit (pids.max: systemd's TasksMax), in the first
# hierarchy that has the pids controller: version 1's own, or the unified one.
group=""
for hierarchy in /sys/fs/cgroup/pids /sys/fs/cgroup; do
  if [ -f "$hierarchy/cgroup.procs" ] && { [ "$hierarchy" != /sys/fs/cgroup ] ||
    grep -qw pids "$hierarchy/cgroup.subtree_control" 2>/dev/null; }; then
    group="$hierarchy/kolovrat5-test-$$"
    "${as_root[@]}" mkdir "$group" 2>/dev/null || group=""
    [ -n "$group" ] && break
  fi
done
if [ -z "$group" ]; then
  echo "no control group with a task limit to make here: that row is left out"
  exit 0
fi
at_exit '"${as_root[@]}" rmdir "$group"'
for limit in $((needed - 1)) "$needed"; do
  echo "$limit" | "${as_root[@]}" tee "$group/pids.max" >/dev/null
  "${as_root[@]}" sh -c 'echo $$ >"$1/cgroup.procs" && exec ./Project1' sh "$group" >"$log" 2>&1 &
  program=$!
  if within_tries=100 window_or_reason "in a group of $limit tasks" \
    "nelze spustit vlákno, bez něhož Qt nepracuje: skupina procesů programu (cgroup) dovoluje nejvýše $limit procesů a vláken"; then
    [ "$limit" -ge "$needed" ] || fail "in a group of $limit tasks it came up, short of a thread it needs"
    "${as_root[@]}" kill "$program"
    wait "$program" || true
    program=""
    echo "in a group of $limit tasks: comes up"
  else
    [ "$limit" -lt "$needed" ] || fail "in a group of $limit tasks it did not start"
  fi
done
