#!/usr/bin/env bash
# Starts the real program under Xvfb, with a session bus and the accessibility bus
# launched on it as a desktop session has them, and reports, as the median of
# several runs: start-up time to the main window mapped, memory after start as a
# desktop pays for it (RSS; PSS and USS from /proc/PID/smaps_rollup; the X11 shared
# memory segments it holds with the server; what the X server's USS grows by for it;
# and the sum of USS, segments and the server's growth), CPU and wake-ups
# (context switches of all threads) per second while idle before the first game and
# while playing with every option on (no sound), and the first show of the three
# windows whose real windows the game builds only then.
# Beside it the same for the plain Qt program of the game's four windows built from
# Qt's widgets (bench/wake_floor.cpp), doing the same visible work, as Qt starts it
# and with X11 shared memory off.
# The programs take turns to start; memory and CPU are taken with the plain program
# running beside the game over the same periods, so that a slower spell of the
# machine falls on both alike. The same-program control sets the game's odd runs
# against its even ones: a ratio to the plain program means as much as it is beyond.
#   bench/measure_program.sh [runs] [seconds per period]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
seconds="${2:-30}"
# Start-up is short and cheap to repeat, and single starts spread widely.
start_runs=$((runs * 7))

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool x11-utils)"; exit 1; }
done
cmake -S . -B build -DKOLOVRAT_BENCH=ON >/dev/null
cmake --build build --target Project1 wake_floor time_to_window time_to_show \
  -j "$(nproc)" >/dev/null

source scripts/x_session.sh
start_x_session none 1920x1200
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
at_exit "kill $! 2>/dev/null"

# Nanoseconds on a CPU, summed over the process's threads, from the scheduler's count.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# CPU of one core, in per cent, between two cpu_ns readings $seconds apart.
cpu_percent() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN {printf "%.3f", 100 * (b - a) / 1e9 / s}'; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# RSS, PSS and USS (the private pages), in MB.
memory_mb() {
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2}
       END {printf "%.2f %.2f %.2f", r / 1024, p / 1024, u / 1024}' "/proc/$1/smaps_rollup"
}
# The X11 shared memory segments the process has mapped (System V ones, or the
# server's memfd), in MB: held by the server as much as by the process, so in
# neither's USS.
segments_mb() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {segment = ($6 ~ /^\/(SYSV|memfd:xorg)/)} segment && /^Rss:/ {s += $2}
       END {printf "%.2f", s / 1024}' "/proc/$1/smaps"
}
# Memory as the desktop pays for it, of programs shown side by side, each on an X
# server of its own, so that what a program's server keeps for it is told from the
# others' while the libraries they map stay shared between them, as on a desktop: for
# each, RSS, PSS and USS, its shared segments, what its server's USS grew by, and the
# sum of USS, segments and the server's growth, in MB.
#   memory_beside "TITLE|COMMAND" ...
memory_beside() {
  local servers=() displays=() before=() pids=() titles=() i rss pss uss program
  for program in "$@"; do
    start_x_server 1920x1200 || exit 1
    servers+=("$x_server_pid") displays+=("$x_server_display")
  done
  sleep 0.5
  i=0
  for program in "$@"; do
    titles+=("${program%%|*}")
    before+=("$(memory_mb "${servers[$i]}" | awk '{print $3}')")
    # shellcheck disable=SC2086 # the command's words
    DISPLAY="${displays[$i]}" env ${program#*|} >/dev/null 2>&1 &
    pids+=($!)
    i=$((i + 1))
  done
  for i in "${!pids[@]}"; do DISPLAY="${displays[$i]}" wait_viewable "${pids[$i]}" "${titles[$i]}"; done
  sleep 2
  for i in "${!pids[@]}"; do
    read -r rss pss uss < <(memory_mb "${pids[$i]}")
    awk -v r="$rss" -v p="$pss" -v u="$uss" -v s="$(segments_mb "${pids[$i]}")" -v a="${before[$i]}" \
      -v b="$(memory_mb "${servers[$i]}" | awk '{print $3}')" \
      'BEGIN {printf "%s %s %s %s %.2f %.2f ", r, p, u, s, b - a, u + s + b - a}'
  done
  echo
  kill "${pids[@]}" 2>/dev/null; wait "${pids[@]}" 2>/dev/null || true
  kill "${servers[@]}" 2>/dev/null; wait "${servers[@]}" 2>/dev/null || true
}
# Context switches of all the process's threads so far: each one a wake-up.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {printf "%d", s}'; }
per_second() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN {printf "%.1f", (b - a) / s}'; }
# Clicks a point of the main window's client area (the window stands at 241, 208).
click() { xdotool mousemove $((241 + $1)) $((208 + $2)) click 1; sleep 0.2; }
wait_viewable() {
  local _
  for _ in $(seq 1000); do # ten seconds
    # Any shown window of the title: Qt names a hidden leader window of each program
    # after the program, and the two floors are one program.
    xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 && return 0
    kill -0 "$1" 2>/dev/null || { echo "the program ended before its window showed" >&2; exit 1; }
    sleep 0.01
  done
  echo "no window \"$2\" within ten seconds" >&2
  exit 1
}

# Runs a program beside the plain program, both over the same periods, so that what
# the machine does meanwhile weighs on both alike; the plain program's window stands
# clear of the main window. Prints for the program, then the plain program, then the
# plain program with X11 shared memory off: idle and playing CPU %, idle and playing
# wake-ups a second (the plain program repaints the flicker while the game is idle,
# and plays while it plays).
measure_beside_floor() {
  local program="$1" pids p cpu=() wakes=() idle=() playing=() idle_wakes=() playing_wakes=()
  "$program" >/dev/null 2>&1 &
  pids=($!)
  build/bench/wake_floor repaint 1000 100 >/dev/null 2>&1 &
  pids+=($!)
  QT_XCB_NO_MITSHM=1 build/bench/wake_floor repaint 1000 600 >/dev/null 2>&1 &
  pids+=($!)
  wait_viewable "${pids[0]}" "Kolovrat 5"
  wait_viewable "${pids[1]}" forms_floor
  sleep 2
  for p in "${pids[@]}"; do
    cpu+=("$(cpu_ns "$p")") wakes+=("$(switches "$p")")
  done
  sleep "$seconds"
  for i in 0 1 2; do
    idle+=("$(cpu_percent "${cpu[$i]}" "$(cpu_ns "${pids[$i]}")")")
    idle_wakes+=("$(per_second "${wakes[$i]}" "$(switches "${pids[$i]}")")")
  done
  # Every option but sound: tail biting, poison, crash protection, parasite; START,
  # and the plain program's play at the same moment.
  for top in 144 160 176 192; do click 482 "$top"; done
  xdotool mousemove $((241 + 620)) $((208 + 56)) click 1
  kill -USR1 "${pids[1]}" "${pids[2]}"
  cpu=() wakes=()
  for p in "${pids[@]}"; do cpu+=("$(cpu_ns "$p")") wakes+=("$(switches "$p")"); done
  sleep "$seconds"
  for i in 0 1 2; do
    playing+=("$(cpu_percent "${cpu[$i]}" "$(cpu_ns "${pids[$i]}")")")
    playing_wakes+=("$(per_second "${wakes[$i]}" "$(switches "${pids[$i]}")")")
  done
  kill "${pids[@]}"; wait "${pids[@]}" 2>/dev/null || true
  for i in 0 1 2; do
    echo -n "${idle[$i]} ${playing[$i]} ${idle_wakes[$i]} ${playing_wakes[$i]} "
  done
  echo
}

# Start-up: from the start to the main window mapped, watched on the X server.
game_starts=() forms_starts=()
for _ in $(seq "$start_runs"); do
  game_starts+=("$(build/bench/time_to_window "Kolovrat 5" build/Project1 | awk '{print $1}')")
  forms_starts+=("$(build/bench/time_to_window forms_floor build/bench/wake_floor wake | awk '{print $1}')")
done

# The first show of each window that the game builds only then: the parasite's window
# (through the settings poller, as "Parazit" is ticked), the help window and the
# remapping window, each clicked open in a freshly started game, as the player does;
# from the click to the window mapped and to its first drawing.
first_shows=()
for _ in $(seq "$runs"); do
  build/Project1 >/dev/null 2>&1 &
  pid=$!
  wait_viewable "$pid" "Kolovrat 5"
  sleep 1
  shows=""
  for target in "Parazit $((241 + 482)) $((208 + 192))" \
                "Nápověda $((241 + 620)) $((208 + 12))" \
                "Změna pohybu $((212 + 8 + 48)) $((271 + 128 + 8))"; do
    read -r -a words <<<"$target"
    title="${words[*]:0:${#words[@]}-2}"
    shows+=" $(build/bench/time_to_show "$title" "${words[-2]}" "${words[-1]}")"
    sleep 0.5
  done
  first_shows+=("$shows")
  kill "$pid"; wait "$pid" 2>/dev/null || true
done

games=() memories=()
for _ in $(seq "$runs"); do
  memories+=("$(memory_beside "Kolovrat 5|build/Project1" "forms_floor|build/bench/wake_floor repaint" \
    "forms_floor|QT_XCB_NO_MITSHM=1 build/bench/wake_floor repaint")")
  games+=("$(measure_beside_floor build/Project1)")
done

column() { local c="$1"; shift; printf '%s\n' "$@" | awk -v c="$c" '{print $c}' | median; }
row() { printf '%-20s %8s %7s %7s %7s %7s %7s %8s %9s %9s %9s %9s\n' "$@"; }
# A program's figures: its starts, its columns of memory_alone's lines from `memory`
# and of measure_beside_floor's lines from `cpu`.
figures() {
  local starts="$1" memory_column="$2" cpu_column="$3" c
  # shellcheck disable=SC2086 # the starts are words
  echo -n "$(column 1 $starts) "
  for c in 0 1 2 3 4 5; do echo -n "$(column $((memory_column + c)) "${memories_of[@]}") "; done
  for c in 0 1 2 3; do echo -n "$(column $((cpu_column + c)) "${cpu_of[@]}") "; done
}
printf -v runs_caption 'median of %s runs' "$runs"
row "$runs_caption" "start ms" "RSS MB" "PSS MB" "USS MB" "shm MB" "X MB" "total MB" "idle CPU%" "play CPU%" \
  "idle wk/s" "play wk/s"
memories_of=("${memories[@]}") cpu_of=("${games[@]}")
# shellcheck disable=SC2046 # the figures are words
row "the game" $(figures "${game_starts[*]}" 1 1)
# shellcheck disable=SC2046
row "plain Qt forms" $(figures "${forms_starts[*]}" 7 5)
# shellcheck disable=SC2046
row "the same, shm off" $(figures "${forms_starts[*]}" 13 9)
echo "(start-up: median of $start_runs starts each; plain Qt forms: the four windows of Qt's"
echo " widgets, three of them hidden, the board showing the start picture, doing the game's"
echo " visible work, its CPU measured beside the game over the same periods, under a session"
echo " bus with the accessibility bus; memory side by side, each on an X server of its own:"
echo " shm, the X11 shared memory segments; X, what its server's USS grew by; total, USS + shm"
echo " + X; shm off: the plain program with QT_XCB_NO_MITSHM=1, which the game once set,"
echo " its start-up not measured apart)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
# Of one list's lines, column $1 over column $2.
ratio_of() {
  local a="$1" b="$2"
  shift 2
  ratio "$(column "$a" "$@")" "$(column "$b" "$@")"
}
echo "first show, from the click, median of $runs (mapped / first drawn, ms):" \
  "Parazit $(column 1 "${first_shows[@]}") / $(column 2 "${first_shows[@]}")," \
  "Nápověda $(column 3 "${first_shows[@]}") / $(column 4 "${first_shows[@]}")," \
  "Změna pohybu $(column 5 "${first_shows[@]}") / $(column 6 "${first_shows[@]}")"
echo "the game over the plain Qt forms: start $(ratio "$(column 1 "${game_starts[@]}")" "$(column 1 "${forms_starts[@]}")")," \
  "USS $(ratio_of 3 9 "${memories[@]}"), total memory $(ratio_of 6 12 "${memories[@]}")," \
  "idle CPU $(ratio_of 1 5 "${games[@]}"), play CPU $(ratio_of 2 6 "${games[@]}")," \
  "idle wake-ups $(ratio_of 3 7 "${games[@]}"), play wake-ups $(ratio_of 4 8 "${games[@]}")"
# The game's odd runs over its even ones: what a ratio above is read against.
control() {
  local c="$1" odds=() evens=() i=0 v
  shift
  for v in "$@"; do
    if [ $((i++ % 2)) -eq 0 ]; then odds+=("$v"); else evens+=("$v"); fi
  done
  ratio "$(column "$c" "${odds[@]}")" "$(column "$c" "${evens[@]}")"
}
echo "same-program control, the game's odd runs over its even ones: start $(control 1 "${game_starts[@]}")," \
  "USS $(control 3 "${memories[@]}"), total memory $(control 6 "${memories[@]}")," \
  "idle CPU $(control 1 "${games[@]}"), play CPU $(control 2 "${games[@]}")," \
  "idle wake-ups $(control 3 "${games[@]}"), play wake-ups $(control 4 "${games[@]}")"
