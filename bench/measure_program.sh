#!/usr/bin/env bash
# Starts the real program under Xvfb and reports, as the median of several runs:
# start-up time to the main window mapped, resident memory after start, and CPU while
# idle before the first game and while playing with every option on (no sound), and
# the first show of the three windows whose real windows the game builds only then.
# Beside it the same for two floors (bench/wake_floor.cpp): a bare Qt program that
# shows one window and does the same visible work, and the plain Qt program of the
# game's four windows built from Qt's widgets (the main window shown, the other three
# created hidden) doing the same; and, unless KOLOVRAT_SKIP_EVERY_RUN=1, for the
# variant that makes every run of the pollers.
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
every_run=true
[ "${KOLOVRAT_SKIP_EVERY_RUN:-0}" = 1 ] && every_run=false

# Nanoseconds on a CPU, summed over the process's threads, from the scheduler's count.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }
# CPU of one core, in per cent, between two cpu_ns readings $seconds apart.
cpu_percent() { awk -v a="$1" -v b="$2" -v s="$seconds" 'BEGIN {printf "%.3f", 100 * (b - a) / 1e9 / s}'; }
cpu_over_period() { local a; a=$(cpu_ns "$1"); sleep "$seconds"; cpu_percent "$a" "$(cpu_ns "$1")"; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
rss_mb() { awk '/VmRSS/ {printf "%.2f", $2 / 1024}' "/proc/$1/status"; }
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
# main window. Prints: the program's RSS MB, idle CPU %, playing CPU %, then each
# floor's (the bare one's, the forms') RSS MB, CPU % repainting the flicker and CPU %
# playing.
measure_beside_floor() {
  local program="$1" pid floor forms a f g
  local rss floor_rss forms_rss idle floor_idle forms_idle playing floor_playing forms_playing
  "$program" >/dev/null 2>&1 &
  pid=$!
  build/bench/wake_floor repaint 1000 700 >/dev/null 2>&1 &
  floor=$!
  build/bench/wake_floor repaint forms 1000 100 >/dev/null 2>&1 &
  forms=$!
  wait_viewable "$pid" "Kolovrat 5"
  wait_viewable "$floor" wake_floor
  wait_viewable "$forms" forms_floor
  sleep 2
  rss=$(rss_mb "$pid") floor_rss=$(rss_mb "$floor") forms_rss=$(rss_mb "$forms")
  a=$(cpu_ns "$pid") f=$(cpu_ns "$floor") g=$(cpu_ns "$forms")
  sleep "$seconds"
  idle=$(cpu_percent "$a" "$(cpu_ns "$pid")") floor_idle=$(cpu_percent "$f" "$(cpu_ns "$floor")")
  forms_idle=$(cpu_percent "$g" "$(cpu_ns "$forms")")
  # Every option but sound: tail biting, poison, crash protection, parasite; START,
  # and the floors' play at the same moment.
  for top in 144 160 176 192; do click 482 "$top"; done
  xdotool mousemove $((241 + 620)) $((208 + 56)) click 1
  kill -USR1 "$floor" "$forms"
  a=$(cpu_ns "$pid") f=$(cpu_ns "$floor") g=$(cpu_ns "$forms")
  sleep "$seconds"
  playing=$(cpu_percent "$a" "$(cpu_ns "$pid")") floor_playing=$(cpu_percent "$f" "$(cpu_ns "$floor")")
  forms_playing=$(cpu_percent "$g" "$(cpu_ns "$forms")")
  kill "$pid" "$floor" "$forms"; wait "$pid" "$floor" "$forms" 2>/dev/null || true
  echo "$rss $idle $playing $floor_rss $floor_idle $floor_playing $forms_rss $forms_idle $forms_playing"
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
row() { printf '%-22s %10s %10s %10s %10s\n' "$@"; }
printf -v runs_caption 'median of %s runs' "$runs"
row "$runs_caption" "start ms" "RSS MB" "idle CPU%" "play CPU%"
row "idle runs left out" "$(column 1 "${game_starts[@]}")" "$(column 1 "${games[@]}")" \
  "$(column 2 "${games[@]}")" "$(column 3 "${games[@]}")"
$every_run && row "every run made" "$(column 1 "${every_run_starts[@]}")" "$(column 1 "${every_runs[@]}")" \
  "$(column 2 "${every_runs[@]}")" "$(column 3 "${every_runs[@]}")"
row "bare Qt program" "$(column 1 "${floor_starts[@]}")" "$(column 4 "${games[@]}")" \
  "$(column 5 "${games[@]}")" "$(column 6 "${games[@]}")"
row "plain Qt forms" "$(column 1 "${forms_starts[@]}")" "$(column 7 "${games[@]}")" \
  "$(column 8 "${games[@]}")" "$(column 9 "${games[@]}")"
echo "(start-up: median of $start_runs starts each; bare Qt program: start and memory with one"
echo " window, idle CPU repainting the flicker, play CPU also moving a snake and a parasite;"
echo " plain Qt forms: the same with the four windows of Qt's widgets, three of them hidden;"
echo " measured beside the game, over the same periods; waking alone: $(column 1 "${wakings[@]}") %)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
ratios() {
  echo "ratios of the game to the $1:" \
    "start $(ratio "$(column 1 "${game_starts[@]}")" "$(column 1 "${@:5}")")," \
    "memory $(ratio "$(column 1 "${games[@]}")" "$(column "$2" "${games[@]}")")," \
    "idle CPU $(ratio "$(column 2 "${games[@]}")" "$(column "$3" "${games[@]}")")," \
    "play CPU $(ratio "$(column 3 "${games[@]}")" "$(column "$4" "${games[@]}")")"
}
echo "first show, from the click, median of $runs (mapped / first drawn, ms):" \
  "Parazit $(column 1 "${first_shows[@]}") / $(column 2 "${first_shows[@]}")," \
  "Nápověda $(column 3 "${first_shows[@]}") / $(column 4 "${first_shows[@]}")," \
  "Změna pohybu $(column 5 "${first_shows[@]}") / $(column 6 "${first_shows[@]}")"
ratios "bare program" 4 5 6 "${floor_starts[@]}"
ratios "plain forms" 7 8 9 "${forms_starts[@]}"
