#!/usr/bin/env bash
# Installs every Debian package the game needs to build, play and test. With --play, only what
# building and playing need (no test, benchmark or packaging tools).
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libx11-dev
  libsqlite3-dev sqlite3
  libpng-dev
  libcairo2-dev libvorbis-dev libogg-dev
  fonts-dejavu-core gettext
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdg-utils
  parallel
  desktop-file-utils appstream dpkg-dev file lintian
  openbox wmctrl xdotool
  emscripten node-acorn nodejs chromium libstb-dev tesseract-ocr tesseract-ocr-eng
  firefox-esr
)
# The browser build's npm: some nodejs builds bring their own and conflict with Debian's.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)
# Needed only by the tests, the benchmarks, the packaging checks and the browser build.
# (GNU parallel is for the balance lab, tools/balance, and its test; playing needs none of it.)
TEST_ONLY=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils appstream dpkg-dev file parallel
           lintian openbox wmctrl xdotool
           emscripten node-acorn nodejs chromium libstb-dev npm tesseract-ocr tesseract-ocr-eng firefox-esr)
if [ "${1:-}" = "--play" ]; then
  play=()
  for p in "${PACKAGES[@]}"; do
    [[ " ${TEST_ONLY[*]} " == *" $p "* ]] || play+=("$p")
  done
  PACKAGES=("${play[@]}")
fi
# `install-deps.sh fuzz` adds what scripts/fuzz.sh needs: clang and its libFuzzer runtime.
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
# Another apt run (a parallel build, the desktop updater) may hold the lock: wait for it.
APT_OPTS=(-o DPkg::Lock::Timeout=600)
$SUDO apt-get "${APT_OPTS[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${APT_OPTS[@]}" install -y -qq --no-install-recommends "${missing[@]}"
