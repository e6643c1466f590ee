#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info). With --play, only what playing and
# installing need (the game, its asset pack and its man page): a fresh build/ is configured without
# tests and benchmarks, and an existing one keeps its choice but builds just those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
if [ "${1:-}" = "--play" ]; then
  if [ ! -f build/CMakeCache.txt ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
  fi
  cmake --build build --parallel "$jobs" --target skorrath assets man_page
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
  cmake --build build --parallel "$jobs"
fi
