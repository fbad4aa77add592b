#!/bin/bash
# Instructions per step of the snake (move, repaint, flush) at a few lengths, counted by
# callgrind in the real windows under a virtual X display.
#   bash bench/move_costs.sh [build folder] [lengths ...]     (default: build 5 20 39)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
lengths=("$@")
[ "${#lengths[@]}" -gt 0 ] || lengths=(5 20 39)
program="$build/bench/move_cost"
[ -x "$program" ] || { echo "$program not built (cmake -DKOLOVRAT_BENCH=ON)"; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
source scripts/x_session.sh
start_x_session

steps=40
out="$(mktemp -d)"
at_exit "rm -rf '$out'"
echo "Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo '?'), $steps steps each"
first=""
for length in "${lengths[@]}"; do
  valgrind --tool=callgrind --toggle-collect='*measuredSteps*' \
    --callgrind-out-file="$out/$length" "$program" "$length" "$steps" >/dev/null 2>"$out/$length.log" ||
    { cat "$out/$length.log"; exit 1; }
  total="$(sed -n 's/^totals: *//p' "$out/$length")"
  per_step=$((total / steps))
  [ -n "$first" ] || first="$per_step"
  awk -v snake="$length" -v step="$per_step" -v first="$first" -v base="${lengths[0]}" \
    'BEGIN { printf "length %2d: %7d instructions a step (%.2f x length %d)\n", snake, step, step / first, base }'
done
