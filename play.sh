#!/usr/bin/env bash
# Installs what is missing, builds the game and its data set (nothing else: no tests, benchmarks
# or tools a player does not need) and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
scripts/play_build.sh
exec build/game/bvm "$@"
