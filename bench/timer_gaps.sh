#!/usr/bin/env bash
# Measures, in the real program, how far apart in time the timers START switches on
# become due, and how long after a move's start a meal sets the new interval: the
# figures the tests' clock charges for the program's work (tests/game_fixture.h).
# Each run starts the program under Xvfb with openbox, a session bus and the
# accessibility bus, ticks "Zakázat nabourání" and clicks START with gdb attached.
# gdb stops at START's first line and once START has returned, where no due time is
# being set. It reads the due times there and puts the food in front of the head, so
# the first move is a meal. Attached again once that move is made, it reads the new
# due time.
#   bench/timer_gaps.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"

for tool in Xvfb xdotool gdb; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool gdb)"; exit 1; }
done
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target Project1 -j "$(nproc)" >/dev/null

source scripts/x_session.sh
start_x_session openbox
start_session_bus
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
at_exit "kill $! 2>/dev/null"

read_dues=$(mktemp)
at_start=$(mktemp)
at_exit "rm -f $read_dues $at_start"
cat >"$read_dues" <<'END'
set pagination off
thread 1
frame function main
printf "dues %ld %ld %ld %ld\n", program.Form1.Timer2.due_.__r, program.Form1.Timer3.due_.__r, program.Form1.Timer1.due_.__r, program.Form1.Timer7.due_.__r
END
cat >"$at_start" <<END
set pagination off
break TForm1::Button1Click
commands
  silent
  finish
end
continue
source $read_dues
set var program.Form1.pieces.food_->geometry_.left = program.Form1.pieces.segments_._M_elems[1]->geometry_.left - 8
set var program.Form1.pieces.food_->geometry_.top = program.Form1.pieces.segments_._M_elems[1]->geometry_.top
delete
detach
END

echo "µs after the referee's switch-on: game clock, movement, wall guard; meal's new interval after the move's start"
for _ in $(seq "$runs"); do
  build/Project1 >/dev/null 2>&1 &
  pid=$!
  window=""
  for _ in $(seq 100); do
    window=$(window_of "Kolovrat 5")
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "the main window did not show"; kill "$pid"; exit 1; }
  xdotool mousemove --window "$window" 482 176 click 1 # Zakázat nabourání
  sleep 0.3
  xdotool mousemove --window "$window" 620 56
  output=$(mktemp)
  timeout 60 gdb -q -p "$pid" -batch -x "$at_start" >"$output" 2>&1 &
  debugger=$!
  # gdb takes a few seconds to read the program's symbols before it stops at START.
  for _ in $(seq 200); do
    grep -q 'Breakpoint 1 at' "$output" && break
    sleep 0.1
  done
  sleep 0.5
  xdotool click 1
  wait "$debugger" || true
  sleep 1.5 # the meal and one more move
  timeout 60 gdb -q -p "$pid" -batch -x "$read_dues" >>"$output" 2>&1 || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The 1 ms timers may have run once by the first reading: their gaps count within
  # the millisecond, as all the gaps are shorter.
  grep '^dues' "$output" | awk '
    function after(due, interval) { return ((due - interval - referee) % 1000 + 1000) % 1000 }
    NR == 1 {referee = $2; clock = $3; move = $4; guard = $5}
    NR == 2 {meal = ($4 - move) % 490000}
    END {
      if (NR < 2) { print "no reading"; exit }
      printf "%d %d %d; %d\n", after(clock, 100000), after(move, 500000), after(guard, 1000), meal
    }'
  rm -f "$output"
done
