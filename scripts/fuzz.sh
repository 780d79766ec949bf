#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and UBSan, and runs
# each for a budget of seconds (default 20) on its saved corpus (and the seeds the build wrote
# in build-fuzz/corpus, those that carry class numbers) and with its dictionary
# (fuzz/dict/<Target>.dict), at most FUZZ_JOBS (default 6) at once; the build uses
# FUZZ_BUILD_JOBS cores (default all). The mutations follow FUZZ_SEED (default 1), so that a
# fault a run finds is found again by the same command; FUZZ_SEED=0 draws a new seed each run.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
jobs="${FUZZ_JOBS:-6}"
# Leaks inside system libraries are the test suite's list; leak detection stays on.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
# Clang 16: the engine's std::source_location needs a compiler built-in that clang 14 lacks.
# Line tables only: a crash's report needs no more, and the build is quicker.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DBVM_SANITIZE=ON -DBVM_FUZZ=ON -DBVM_TESTS=OFF -DBVM_BENCH=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for src in fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi
build_start=$SECONDS
cmake --build build-fuzz --target "${targets[@]}" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" >/dev/null
echo "fuzz build: $((SECONDS - build_start)) s"
logs="$(mktemp -d)"
run() {
  local name="$1" work dict=()
  work="$(mktemp -d)"
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  mkdir -p "fuzz/corpus/$name" "build-fuzz/corpus/$name"
  # New inputs go to a scratch folder; the seed corpora are only read.
  local status=0
  "build-fuzz/$name" -seed="${FUZZ_SEED:-1}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "${dict[@]}" "$work" "fuzz/corpus/$name" "build-fuzz/corpus/$name" >"$logs/$name.log" 2>&1 || status=$?
  rm -rf "$work"
  echo "$status" >"$logs/$name.status"
}
running=0
for name in "${targets[@]}"; do
  run "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
failed=0
for name in "${targets[@]}"; do
  echo "== $name"
  status="$(cat "$logs/$name.status")"
  if [ "$status" -ne 0 ]; then
    cat "$logs/$name.log"
    echo "fuzz target $name failed"
    failed=1
  else
    # Executions and coverage: libFuzzer's last status line and its statistics.
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::' "$logs/$name.log" || true
  fi
done
rm -rf "$logs"
exit "$failed"
