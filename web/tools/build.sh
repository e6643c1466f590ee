#!/usr/bin/env bash
# Builds the browser version into build-web/ (the desktop build's asset pack must exist; its
# folder is $SKORRATH_ASSETS, default build/assets).
set -euo pipefail
cd "$(dirname "$0")/../.."
assets="${SKORRATH_ASSETS:-$PWD/build/assets}"
# Debian ships emscripten's parser dependency outside node's own search path.
acorn_dir=$(dirname "$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$')" 2>/dev/null || true)
export NODE_PATH="${acorn_dir%/acorn}${NODE_PATH:+:$NODE_PATH}"
[ -d web/node_modules/serve-static ] || (cd web && npm ci --no-audit --no-fund --loglevel=error)
# Configured once (and again only for another asset pack); later builds only run ninja.
if ! grep -qx "SKORRATH_ASSETS:PATH=$assets" build-web/CMakeCache.txt 2>/dev/null; then
  emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKORRATH_ASSETS="$assets" >/dev/null
fi
# What a new game shows in its first minute goes first in the page's asset pack: scene dumps of
# the desktop game playing itself (when it is built; $SKORRATH_DESKTOP names it).
desktop="${SKORRATH_DESKTOP:-$PWD/build/skorrath}"
first=build-web/first-dumps
if [ -x "$desktop" ]; then
  rm -rf "$first" && mkdir -p "$first/save"
  for t in 4 8 12 16 20 30 40 50 60; do echo "at $t dump $PWD/$first/at-$t.json"; done > "$first/script"
  "$desktop" --headless --data-dir "$first/save" --assets "$assets" --seed 1 --autoplay --run-for 60 \
    --script "$first/script" >/dev/null
fi
cmake --build build-web --parallel "${WEB_BUILD_JOBS:-$(nproc)}"
