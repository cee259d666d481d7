#!/usr/bin/env bash
# Sets up, builds and plays. Any arguments go to the game (see ./build/evenkeel --help).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target evenkeel
exec ./build/evenkeel "$@"
