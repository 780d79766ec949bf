#!/usr/bin/env bash
# Installs what is missing, builds the game and its data set (nothing else: no tests, benchmarks
# or tools a player does not need) and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBVM_TESTS=OFF -DBVM_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target bvm game_data
exec build/game/bvm "$@"
