#!/usr/bin/env bash
# Sets up, builds and runs every test. Tests that need a window get a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup dev
# The include arrows between the game's folders follow the allowed table.
./scripts/check-layers
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
runner=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  runner=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${runner[@]}" ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
