#!/usr/bin/env bash
# Installs what is missing, builds the game, makes the stand-in data set and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBVM_TESTS=OFF >/dev/null
cmake --build build --parallel "$(nproc)"
if cmake --build build --target help | grep -q '^[^ ]*game_data'; then
  cmake --build build --target game_data
fi
exec build/game/bvm "$@"
