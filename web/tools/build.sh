#!/usr/bin/env bash
# Builds the browser version into build-web/ (the desktop build's asset pack must exist).
set -euo pipefail
cd "$(dirname "$0")/../.."
# Debian ships emscripten's parser dependency outside node's own search path.
acorn_dir=$(dirname "$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$')" 2>/dev/null || true)
export NODE_PATH="${acorn_dir%/acorn}${NODE_PATH:+:$NODE_PATH}"
[ -d web/node_modules/sql.js ] || (cd web && npm ci --no-audit --no-fund --loglevel=error)
emcmake cmake -S web -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSKORRATH_ASSETS="${SKORRATH_ASSETS:-$PWD/build/assets}" >/dev/null
cmake --build build-web --parallel "${WEB_BUILD_JOBS:-$(nproc)}"
