#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang, libFuzzer, AddressSanitizer and UBSan, and runs
# each on its saved corpus (and the seeds the build wrote in build-fuzz/corpus, those that carry
# class numbers) and with its dictionary (fuzz/dict/<Target>.dict), at most FUZZ_JOBS (default
# 6) at once; the build uses FUZZ_BUILD_JOBS cores (default all).
#
# Usage: scripts/fuzz.sh [target...]           CI's run: each target a fixed number of inputs
#        scripts/fuzz.sh SECONDS [target...]   a run for exploring: each target for that long
#
# CI's run repeats: one commit gives every target the same verdict, and the same executions and
# coverage, every time. Its inputs follow the seed and its count (the table below, about 20
# seconds of a core each), the corpus is not read again while it runs (-reload=0), compare
# tracing is off (-use_cmp=0: the values it learns carry heap and stack addresses, which differ
# from run to run), address randomisation is off (setarch -R; where the system refuses it, the
# run says so and may not repeat exactly) and the environment is a fixed one. Four targets'
# coverage still differs a little from run to run, though not their verdicts: the web reply
# target's reply crosses real loopback sockets between two threads, in pieces the kernel
# chooses; the role command and savegame targets start each input's session with the test
# harness's log, whose lines carry the clock's milliseconds; the session playback target, about
# one run in six, also follows the clock somewhere. A run for exploring keeps compare tracing
# and the environment, and stops by the clock.
#
# Both follow FUZZ_SEED (default 1; 0 draws a new seed, which the run prints): the mutations,
# and the secrets of the network targets (fuzz/RunSeed.h), which start again at every input. An
# input that fails is kept in the current folder as crash-<sha1> (or leak-, timeout-, oom-), and
# the report names the command that replays it alone. The targets' scratch files go to a folder
# of their own in memory (/dev/shm) where there is one: the readers write their files
# synchronously, and on a disk that is most of their time.
set -euo pipefail
cd "$(dirname "$0")/.."

# CI's number of inputs for each target; a target not listed runs DEFAULT_RUNS.
declare -A RUNS=(
  [ArchiveFuzzer]=200000 [HighScoreFuzzer]=40000 [ImageDecodeFuzzer]=120000 [IniFileFuzzer]=45000
  [MasterServerMessageFuzzer]=10000 [NetDatagramFuzzer]=8000 [OggDecodeFuzzer]=7500
  [PacketReadFuzzer]=500000 [ProfileFuzzer]=1500 [RoleCommandFuzzer]=200 [SavegameFuzzer]=100
  [SessionPlaybackFuzzer]=40000 [SignedBlobFuzzer]=800000 [SnapshotFuzzer]=70000
  [TextureFramesFuzzer]=130000 [WebReplyFuzzer]=4500
)
DEFAULT_RUNS=10000

seconds=""
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds="$1"
  shift
fi
jobs="${FUZZ_JOBS:-6}"
seed="${FUZZ_SEED:-1}"
if [ "$seed" = 0 ]; then
  seed=$(( (RANDOM << 15 | RANDOM) + 1 ))
  echo "fuzz seed: $seed"
fi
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

scratch_root=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
if [ -n "$seconds" ]; then
  how=(-max_total_time="$seconds")
  environment=(env)
  aslr=()
else
  how=(-reload=0 -use_cmp=0)
  environment=(env -i PATH="$PATH" HOME="${HOME:-$PWD}" LSAN_OPTIONS="$LSAN_OPTIONS")
  aslr=(setarch -R)
  if ! setarch -R true 2>/dev/null; then
    aslr=()
    echo "fuzz: address randomisation cannot be switched off here (setarch -R); the run may not repeat exactly"
  fi
fi
logs="$(mktemp -d)"
run() {
  local name="$1" work scratch dict=() count=()
  work="$(mktemp -d)"
  scratch="$(mktemp -d "$scratch_root/bvm-fuzz-XXXXXX")"
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  [ -z "$seconds" ] && count=(-runs="${RUNS[$name]:-$DEFAULT_RUNS}")
  mkdir -p "fuzz/corpus/$name" "build-fuzz/corpus/$name"
  # New inputs go to a scratch folder; the seed corpora are only read.
  local status=0
  "${environment[@]}" TMPDIR="$scratch" "${aslr[@]}" "build-fuzz/$name" -seed="$seed" "${count[@]}" "${how[@]}" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${dict[@]}" "$work" "fuzz/corpus/$name" \
    "build-fuzz/corpus/$name" >"$logs/$name.log" 2>&1 || status=$?
  rm -rf "$work" "$scratch"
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
    sed -n 's/.*Test unit written to \(.*\)$/replay it alone: build-fuzz\/'"$name"' -seed='"$seed"' \1/p' "$logs/$name.log"
    failed=1
  else
    # Executions and coverage: libFuzzer's last status line and its statistics.
    grep -E '^#[0-9]+[[:space:]]+DONE|^stat::' "$logs/$name.log" || true
  fi
done
rm -rf "$logs"
exit "$failed"
