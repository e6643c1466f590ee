#!/usr/bin/env bash
# One command for the browser version: install what is missing, build it into build-web/ and
# serve it on http://127.0.0.1:8000/ (another port: ./web.sh PORT).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# The asset pack comes from the desktop build's generator, and the order it streams in from the
# desktop game playing its first minute.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target assets skorrath --parallel "$(nproc)"
web/tools/build.sh
exec node web/serve.mjs build-web/www "${1:-8000}"
