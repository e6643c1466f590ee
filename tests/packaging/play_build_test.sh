#!/usr/bin/env bash
# A build for playing (BUILD_TESTING off) configures without GoogleTest and Google Benchmark and
# holds no test or benchmark target. Usage: play_build_test.sh SOURCE_DIR
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$1" -B "$scratch" -G Ninja -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$scratch/log" 2>&1 ||
  { cat "$scratch/log" >&2; echo "FAIL: a play build does not configure without the test libraries" >&2; exit 1; }
# Here-strings, not pipes: under pipefail an early-exiting grep -q could fail the echo feeding it.
targets=$(ninja -C "$scratch" -t targets all | cut -d: -f1)
grep -qx skorrath <<<"$targets" || { echo "FAIL: no skorrath target" >&2; exit 1; }
grep -qx assets <<<"$targets" || { echo "FAIL: no assets target" >&2; exit 1; }
if grep -E '(^|/)(test|bench)_[a-z_]+$' <<<"$targets"; then
  echo "FAIL: a play build holds the test or benchmark targets above" >&2
  exit 1
fi
echo "play build checks passed"
