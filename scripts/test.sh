#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test, then
# runs them again under AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes the
# picture loader for a minute and builds and checks the Debian package.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --tests
jobs="$(nproc)"
tests_passed=0
tests_skipped=0

# Runs ctest in a build folder. A run that finds no test fails, and so does one that
# leaves a process behind: every process a test starts inherits a mark, and none
# that carries it may outlive the run. Under CI, which installs what every test needs,
# a skipped test fails the run too.
run_tests() {
  local build="$1" mark log count skipped status=0
  shift
  mark="kolovrat5-tests-$$-$RANDOM"
  log="$(mktemp)"
  env KOLOVRAT_TEST_RUN="$mark" "$@" ctest --test-dir "$build" --output-on-failure \
    --no-tests=error -j "$jobs" | tee "$log" || status=$?
  count="$(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$log")"
  skipped="$(sed -n '/The following tests did not run:/,/^$/p' "$log" | grep -c "(Skipped)" || true)"
  tests_passed=$((tests_passed + ${count:-0} - skipped))
  tests_skipped=$((tests_skipped + skipped))
  rm -f "$log"
  [ "$status" -eq 0 ] || exit "$status"
  if [ "$skipped" -gt 0 ] && [ "${CI:-}" = true ]; then
    echo "$skipped tests skipped under CI"
    exit 1
  fi
  local _ pid left
  for _ in $(seq 20); do
    left=""
    for pid in /proc/[0-9]*; do
      if { tr '\0' '\n' <"$pid/environ"; } 2>/dev/null | grep -qx "KOLOVRAT_TEST_RUN=$mark"; then
        left+="  ${pid#/proc/} $({ tr '\0' ' ' <"$pid/cmdline"; } 2>/dev/null)"$'\n'
      fi
    done
    [ -z "$left" ] && return 0
    sleep 0.1
  done
  echo "processes the tests left behind:"
  echo -n "$left"
  exit 1
}

# A plain configure, as an install from source makes it, looks for no test or
# benchmark dependency.
cmake -S . -B build-plain -DBUILD_TESTING=OFF >/dev/null
if grep -qE "^(GTest_DIR|benchmark_DIR|Qt6Test_DIR):" build-plain/CMakeCache.txt; then
  echo "a configure without tests looked for a test dependency"; exit 1
fi

# Everything, the benchmarks and tools included, so that they keep building. The
# tests are asked for, whatever an earlier configure of this folder chose.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DKOLOVRAT_WERROR=ON \
  -DKOLOVRAT_BENCH=ON -DKOLOVRAT_TOOLS=ON
cmake --build build -j "$jobs"
run_tests build

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DKOLOVRAT_WERROR=ON \
  -DKOLOVRAT_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
run_tests build-sanitize ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/leak_suppressions.txt"

# A minute of fuzzing the picture loader.
bash scripts/fuzz.sh 60

# The Debian package: built twice to the same bytes, checked and tested, nothing
# installed on this machine.
bash scripts/package.sh

echo "tests: $tests_passed passed, 0 failed, $tests_skipped skipped"
