#!/usr/bin/env bash
# Builds the game (optimised) and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target quellorbits
exec ./build/release/src/app/quellorbits "$@"
