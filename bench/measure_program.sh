#!/usr/bin/env bash
# Starts the real program under Xvfb and reports, as the median of several runs:
# start-up time to the main window shown, resident memory after start, and CPU while
# idle before the first game and while playing with every option on (no sound).
# It measures both the program and its variant that makes every run of the pollers,
# and the floor: a bare Qt program (bench/wake_floor.cpp) that shows one window and
# does the same visible work, for the ratios of the game to it.
#   bench/measure_program.sh [runs] [seconds per period]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3}"
seconds="${2:-30}"

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool x11-utils)"; exit 1; }
done
cmake -S . -B build -DKOLOVRAT_BENCH=ON -DKOLOVRAT_EVERY_RUN_VARIANT=ON >/dev/null
cmake --build build --target Project1 Project1_every_run wake_floor -j "$(nproc)" >/dev/null

source scripts/x_session.sh
start_x_session
trap stop_x_session EXIT
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU of one core, in per cent, between two cpu_ticks readings over $seconds.
cpu_percent() { awk -v d=$(($2 - $1)) -v s="$seconds" -v t="$ticks_per_second" 'BEGIN {printf "%.2f", 100 * d / t / s}'; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
# Clicks a point of the main window's client area (the window stands at 241, 208).
click() { xdotool mousemove $((241 + $1)) $((208 + $2)) click 1; sleep 0.2; }

measure() {
  local program="$1" start_ms rss idle playing pid
  local t0 t1
  t0=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "Kolovrat 5" 2>/dev/null | grep -q IsViewable; do
    kill -0 "$pid" 2>/dev/null || { echo "$program ended before its window showed" >&2; exit 1; }
    sleep 0.002
  done
  t1=$(date +%s%N)
  start_ms=$(( (t1 - t0) / 1000000 ))
  sleep 2
  rss=$(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  local a b
  a=$(cpu_ticks "$pid"); sleep "$seconds"; b=$(cpu_ticks "$pid")
  idle=$(cpu_percent "$a" "$b")
  # Every option but sound: tail biting, poison, crash protection, parasite; START.
  for top in 144 160 176 192; do click 482 "$top"; done
  click 620 56
  a=$(cpu_ticks "$pid"); sleep "$seconds"; b=$(cpu_ticks "$pid")
  playing=$(cpu_percent "$a" "$b")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$start_ms $rss $idle $playing"
}

report() {
  local name="$1" program="$2" results=() medians=()
  for _ in $(seq "$runs"); do results+=("$(measure "$program")"); done
  local column
  for column in 1 2 3 4; do
    medians+=("$(printf '%s\n' "${results[@]}" | awk -v c="$column" '{print $c}' | median)")
  done
  printf '%-22s %10s %10s %10s %10s\n' "$name" "${medians[@]}"
  report_medians=("${medians[@]}")
}

printf '%-22s %10s %10s %10s %10s\n' "median of $runs runs" "start ms" "RSS MB" "idle CPU%" "play CPU%"
report "idle runs left out" build/Project1
game_start="${report_medians[0]}" game_rss="${report_medians[1]}"
game_idle="${report_medians[2]}" game_play="${report_medians[3]}"
[ "${KOLOVRAT_SKIP_EVERY_RUN:-0}" = 1 ] || report "every run made" build/Project1_every_run

# The bare program: start-up and memory showing its window, CPU while it only wakes,
# while it repaints the flicker, and while it also moves a snake and a parasite.
measure_floor() {
  local t0 t1 pid start_ms rss mode a b cpu=()
  t0=$(date +%s%N)
  build/bench/wake_floor wake >/dev/null 2>&1 &
  pid=$!
  until xwininfo -name "wake_floor" 2>/dev/null | grep -q IsViewable; do sleep 0.002; done
  t1=$(date +%s%N)
  start_ms=$(( (t1 - t0) / 1000000 ))
  sleep 2
  rss=$(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  for mode in wake repaint play; do
    build/bench/wake_floor "$mode" >/dev/null 2>&1 &
    pid=$!
    sleep 2
    a=$(cpu_ticks "$pid"); sleep "$seconds"; b=$(cpu_ticks "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    cpu+=("$(cpu_percent "$a" "$b")")
  done
  echo "$start_ms $rss ${cpu[*]}"
}
floors=()
for _ in $(seq "$runs"); do floors+=("$(measure_floor)"); done
floor_column() { printf '%s\n' "${floors[@]}" | awk -v c="$1" '{print $c}' | median; }
printf '%-22s %10s %10s %10s %10s\n' "bare Qt program" "$(floor_column 1)" "$(floor_column 2)" \
  "$(floor_column 4)" "$(floor_column 5)"
echo "(bare Qt program: start and memory with one window, idle CPU repainting the flicker,"
echo " play CPU also moving a snake and a parasite of four squares; waking alone: $(floor_column 3) %)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }
echo "ratios of the game to the bare program: start $(ratio "$game_start" "$(floor_column 1)"), memory $(ratio "$game_rss" "$(floor_column 2)"), idle CPU $(ratio "$game_idle" "$(floor_column 4)"), play CPU $(ratio "$game_play" "$(floor_column 5)")"
