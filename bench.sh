#!/usr/bin/env bash
# One command: install what is missing, build, and run every benchmark. The window benchmarks
# need a display: without one, everything runs under one virtual X server.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${SKORRATH_BENCH_INNER:-}" ] && command -v xvfb-run > /dev/null; then
  exec env SKORRATH_BENCH_INNER=1 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi
for b in build/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
