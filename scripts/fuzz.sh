#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and UBSan, and runs
# each for a budget of seconds (default 20) on its saved corpus. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBVM_SANITIZE=ON \
  -DBVM_FUZZ=ON -DBVM_TESTS=OFF -DBVM_BENCH=OFF >/dev/null
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  cmake --build build-fuzz --target "$name" --parallel "$(nproc)" >/dev/null
  mkdir -p "fuzz/corpus/$name"
  work="$(mktemp -d)"
  # New inputs go to a scratch folder; the saved corpus is only read.
  "build-fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$work" "fuzz/corpus/$name" 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  rm -rf "$work"
  [ "$status" -eq 0 ] || { echo "fuzz target $name failed"; exit "$status"; }
done
