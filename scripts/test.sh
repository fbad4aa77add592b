#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test, then
# runs them again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs="$(nproc)"

# A plain configure, as an install from source makes it, looks for no test or
# benchmark dependency.
cmake -S . -B build-plain -DBUILD_TESTING=OFF >/dev/null
if grep -qE "^(GTest_DIR|benchmark_DIR|Qt6Test_DIR):" build-plain/CMakeCache.txt; then
  echo "a configure without tests looked for a test dependency"; exit 1
fi

# Everything, the benchmarks and tools included, so that they keep building.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLOVRAT_WERROR=ON \
  -DKOLOVRAT_BENCH=ON -DKOLOVRAT_EVERY_RUN_VARIANT=ON -DKOLOVRAT_TOOLS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKOLOVRAT_WERROR=ON -DKOLOVRAT_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/leak_suppressions.txt" \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# A minute of fuzzing the picture loader.
bash scripts/fuzz.sh 60

# The Debian package: built from the install rules, checked by lintian, installed
# and removed again.
(cd build && cpack -G DEB >/dev/null)
package="$(ls build/kolovrat5_*_amd64.deb)"
lintian --fail-on error "$package"
if [ "$(id -u)" -eq 0 ]; then
  dpkg -i "$package" >/dev/null
  test -x /usr/games/Project1 && test -f /usr/share/kolovrat5/pozadi/none.jpg
  dpkg -r kolovrat5 >/dev/null
  echo "package installs and removes cleanly"
fi
