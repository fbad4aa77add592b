#!/usr/bin/env bash
# Starts the real program under Xvfb, with a session bus and the accessibility bus
# launched on it as a desktop session has them, and reports, as the median of
# several runs: start-up time to the main window mapped (and, as a control, the
# game's odd starts against its even ones), memory after start as a desktop pays for
# it (RSS, and PSS and USS from /proc/PID/smaps_rollup: shared pages counted by share,
# and the private pages alone), CPU and wake-ups (context switches of all threads)
# per second while idle before the first game and while playing with every option on
# (no sound), and the first show of the three windows whose real windows the game
# builds only then.
# Beside it the same for two floors (bench/wake_floor.cpp): a bare Qt program that
# shows one window and does the same visible work, and the plain Qt program of the
# game's four windows built from Qt's widgets (the main window shown with the start
# picture, the other three created hidden) doing the same; and, unless
# KOLOVRAT_SKIP_EVERY_RUN=1, for the variant that makes every run of the pollers.
# The programs take turns to start; memory and CPU are taken with the floor running
# beside the program over the same periods. Either way a slower spell of the machine
# falls on both alike.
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
cmake -S . -B build -DKOLOVRAT_BENCH=ON -DKOLOVRAT_EVERY_RUN_VARIANT=ON >/dev/null
cmake --build build --target Project1 Project1_every_run wake_floor time_to_window time_to_show \
  -j "$(nproc)" >/dev/null

source scripts/x_session.sh
start_x_session none 1920x1200
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
at_exit "kill $! 2>/dev/null"
every_run=true
[ "${KOLOVRAT_SKIP_EVERY_RUN:-0}" = 1 ] && every_run=false

# Nanoseconds on a CPU, summed over the process's threads, from the scheduler's count.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# CPU of one core, in per cent, between two cpu_ns readings $seconds apart.
cpu_percent() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN {printf "%.3f", 100 * (b - a) / 1e9 / s}'; }
cpu_over_period() { local a; a=$(cpu_ns "$1"); sleep "$seconds"; cpu_percent "$a" "$(cpu_ns "$1")"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# RSS, PSS and USS (the private pages), in MB.
memory_mb() {
  awk '/^Rss:/ {r = $2} /^Pss:/ {p = $2} /^Private_(Clean|Dirty):/ {u += $2}
       END {printf "%.2f %.2f %.2f", r / 1024, p / 1024, u / 1024}' "/proc/$1/smaps_rollup"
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

# Runs a program beside the two floors, all over the same periods, so that what the
# machine does meanwhile weighs on all alike; the floors' windows stand clear of the
# main window. Prints for the program, then the bare floor, then the forms floor:
# RSS, PSS and USS in MB, idle and playing CPU %, idle and playing wake-ups a second
# (the floors repaint the flicker while the game is idle, and play while it plays).
measure_beside_floor() {
  local program="$1" pids p memory=() cpu=() wakes=() idle=() playing=() idle_wakes=() playing_wakes=()
  "$program" >/dev/null 2>&1 &
  pids=($!)
  build/bench/wake_floor repaint 1000 700 >/dev/null 2>&1 &
  pids+=($!)
  build/bench/wake_floor repaint forms 1000 100 >/dev/null 2>&1 &
  pids+=($!)
  wait_viewable "${pids[0]}" "Kolovrat 5"
  wait_viewable "${pids[1]}" wake_floor
  wait_viewable "${pids[2]}" forms_floor
  sleep 2
  for p in "${pids[@]}"; do
    memory+=("$(memory_mb "$p")") cpu+=("$(cpu_ns "$p")") wakes+=("$(switches "$p")")
  done
  sleep "$seconds"
  for i in 0 1 2; do
    idle+=("$(cpu_percent "${cpu[$i]}" "$(cpu_ns "${pids[$i]}")")")
    idle_wakes+=("$(per_second "${wakes[$i]}" "$(switches "${pids[$i]}")")")
  done
  # Every option but sound: tail biting, poison, crash protection, parasite; START,
  # and the floors' play at the same moment.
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
    echo -n "${memory[$i]} ${idle[$i]} ${playing[$i]} ${idle_wakes[$i]} ${playing_wakes[$i]} "
  done
  echo
}

# CPU % of the floor while it only wakes, ten times a second.
measure_floor_waking() {
  local pid cpu
  build/bench/wake_floor wake >/dev/null 2>&1 &
  pid=$!
  wait_viewable "$pid" wake_floor
  sleep 2
  cpu=$(cpu_over_period "$pid")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$cpu"
}

# Start-up: from the start to the main window mapped, watched on the X server.
game_starts=() every_run_starts=() floor_starts=() forms_starts=()
for _ in $(seq "$start_runs"); do
  game_starts+=("$(build/bench/time_to_window "Kolovrat 5" build/Project1 | awk '{print $1}')")
  $every_run && every_run_starts+=("$(build/bench/time_to_window "Kolovrat 5" build/Project1_every_run | awk '{print $1}')")
  floor_starts+=("$(build/bench/time_to_window wake_floor build/bench/wake_floor wake | awk '{print $1}')")
  forms_starts+=("$(build/bench/time_to_window forms_floor build/bench/wake_floor wake forms | awk '{print $1}')")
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

games=() every_runs=() wakings=()
for _ in $(seq "$runs"); do
  games+=("$(measure_beside_floor build/Project1)")
  $every_run && every_runs+=("$(measure_beside_floor build/Project1_every_run)")
  wakings+=("$(measure_floor_waking)")
done

column() { local c="$1"; shift; printf '%s\n' "$@" | awk -v c="$c" '{print $c}' | median; }
# The game's odd starts against its even ones: how far two batches of one program
# differ, against which a ratio to a floor is read.
odd_starts=() even_starts=()
for i in "${!game_starts[@]}"; do
  if [ $((i % 2)) -eq 0 ]; then odd_starts+=("${game_starts[$i]}"); else even_starts+=("${game_starts[$i]}"); fi
done
row() { printf '%-22s %9s %8s %8s %8s %9s %9s %9s %9s\n' "$@"; }
# A program's figures, from its columns in measure_beside_floor's line (first: RSS).
figures() {
  local first="$1" starts="$2"
  shift 2
  echo "$(column 1 $starts)" "$(for c in 0 1 2 3 4 5 6; do echo -n "$(column $((first + c)) "$@") "; done)"
}
printf -v runs_caption 'median of %s runs' "$runs"
row "$runs_caption" "start ms" "RSS MB" "PSS MB" "USS MB" "idle CPU%" "play CPU%" "idle wk/s" "play wk/s"
# shellcheck disable=SC2046 # the figures are words
row "idle runs left out" $(figures 1 "${game_starts[*]}" "${games[@]}")
# shellcheck disable=SC2046
$every_run && row "every run made" $(figures 1 "${every_run_starts[*]}" "${every_runs[@]}")
# shellcheck disable=SC2046
row "bare Qt program" $(figures 8 "${floor_starts[*]}" "${games[@]}")
# shellcheck disable=SC2046
row "plain Qt forms" $(figures 15 "${forms_starts[*]}" "${games[@]}")
echo "(start-up: median of $start_runs starts each; bare Qt program: start and memory with one"
echo " window, idle CPU repainting the flicker, play CPU also moving a snake and a parasite;"
echo " plain Qt forms: the same with the four windows of Qt's widgets, three of them hidden,"
echo " the board showing the start picture; measured beside the game, over the same periods,"
echo " under a session bus with the accessibility bus; waking alone: $(column 1 "${wakings[@]}") %)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
ratios() {
  local name="$1" first="$2" starts="$3" r=()
  for c in 0 1 2 3 4 5 6; do
    r+=("$(ratio "$(column $((1 + c)) "${games[@]}")" "$(column $((first + c)) "${games[@]}")")")
  done
  echo "ratios of the game to the $name: start $(ratio "$(column 1 "${game_starts[@]}")" "$(column 1 $starts)")," \
    "RSS ${r[0]}, PSS ${r[1]}, USS ${r[2]}, idle CPU ${r[3]}, play CPU ${r[4]}," \
    "idle wake-ups ${r[5]}, play wake-ups ${r[6]}"
}
echo "first show, from the click, median of $runs (mapped / first drawn, ms):" \
  "Parazit $(column 1 "${first_shows[@]}") / $(column 2 "${first_shows[@]}")," \
  "Nápověda $(column 3 "${first_shows[@]}") / $(column 4 "${first_shows[@]}")," \
  "Změna pohybu $(column 5 "${first_shows[@]}") / $(column 6 "${first_shows[@]}")"
ratios "bare program" 8 "${floor_starts[*]}"
ratios "plain forms" 15 "${forms_starts[*]}"
echo "same-program control, the game's odd starts to its even ones:" \
  "$(ratio "$(column 1 "${odd_starts[@]}")" "$(column 1 "${even_starts[@]}")")"
