#!/usr/bin/env bash
# Fuzzes the picture loader with libFuzzer (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer), seeded with the loader tests' files.
#   scripts/fuzz.sh [seconds]    (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DKOLOVRAT_FUZZ=ON >/dev/null
cmake --build build-fuzz --target picture_loader_fuzzer make_fuzz_seeds -j "$(nproc)" >/dev/null
mkdir -p build-fuzz/seeds build-fuzz/corpus build-fuzz/crashes
build-fuzz/fuzz/make_fuzz_seeds build-fuzz/seeds

# A picture declaring 65500 x 65500 must not allocate for it: no single allocation
# may pass 512 MB (the decoder's own limit is 384 MB, enough for a 50-megapixel
# progressive photo), and the whole process stays within 2 GB, AddressSanitizer's
# quarantine of freed memory included.
ASAN_OPTIONS=quarantine_size_mb=64:detect_leaks=1 \
build-fuzz/fuzz/picture_loader_fuzzer build-fuzz/corpus build-fuzz/seeds \
  -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=5 \
  -max_len=65536 -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1 \
  2>&1 | tee build-fuzz/last-run.log | grep -E "^#[0-9]+ +(DONE|pulse)|stat::|ERROR|SUMMARY" || true
# Every sanitizer's report counts, a leak included.
if grep -qE "ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|SUMMARY: UndefinedBehaviorSanitizer" build-fuzz/last-run.log; then
  echo "fuzzing found a fault; see build-fuzz/last-run.log and build-fuzz/crashes/"
  exit 1
fi
