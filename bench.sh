#!/usr/bin/env bash
# One command: install what is missing, build, and run every benchmark.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
for b in build/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
