#!/usr/bin/env bash
# One command: install what is missing, build, and run every benchmark, then print the figures
# that have targets. The window benchmarks need a display: without one, everything runs under one
# virtual X server. The browser's needs its build (web/tools/build.sh); without it, it says so.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${SKORRATH_BENCH_INNER:-}" ] && command -v xvfb-run > /dev/null; then
  exec env SKORRATH_BENCH_INNER=1 xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi
results=build/bench-results
mkdir -p "$results"
for b in build/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@" | tee "$results/$(basename "$b").txt"
done

# The value of counter $2 on the line of benchmark $1 ("-" when it did not run).
figure() {
  local line
  line=$(grep -h "^$1[/ ]" "$results"/*.txt 2>/dev/null | head -n1 || true)
  sed -n "s/.*[[:space:]]$2=\([^[:space:]]*\).*/\1/p" <<<"$line" | grep . || echo "-"
}
spread() { echo "$(figure "$1" "$2_min") / $(figure "$1" "$2_median") / $(figure "$1" "$2_max")"; }
echo
echo "Figures with targets (min / median / max of the paired ratios):"
printf '  %-52s %-28s %s\n' \
  "window CPU, idle main screen, x bare window" "$(spread BM_WindowCpu/idle x_bare)" "<= 1.0" \
  "window CPU, battle 8 taps/s, x bare window" "$(spread BM_WindowCpu/battle x_bare)" "<= 1.5" \
  "exec to first presented frame, x bare window" "$(spread BM_WindowStartup x_bare)" "<= 1.5" \
  "max RSS, window idle, x bare window" "$(spread BM_WindowCpu/idle rss_x_bare)" "<= 3" \
  "Chromium CPU, main screen, new player, x bare WebGL" "$(spread BM_BrowserCpu/new_player x_bare)" "<= 2" \
  "Chromium CPU, main screen, returning, x bare WebGL" "$(spread BM_BrowserCpu/second_visit x_bare)" "<= 2" \
  "Chromium CPU, main screen, ?seed=7, x bare WebGL" "$(spread BM_BrowserCpu/seeded x_bare)" "<= 2" \
  "headless busy battle, real save, simulated s per s" "$(figure BM_HeadlessBattle simulated_s_per_s)" ">= 10k"
