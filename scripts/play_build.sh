#!/usr/bin/env bash
# Builds what ./play.sh starts, into build/: the game and its data set, optimised, and nothing
# else (no tests, benchmarks or tools a player does not need). CI builds it the same way with
# warnings as errors (BVM_WERROR=ON), so that a player's build prints none.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBVM_TESTS=OFF -DBVM_BENCH=OFF \
  -DBVM_WERROR="${BVM_WERROR:-OFF}" >/dev/null
cmake --build build --parallel "$(nproc)" --target bvm game_data
