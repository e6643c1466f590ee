#!/usr/bin/env bash
# Installs the build into a scratch prefix and, through its .deb, into a scratch root, and plays
# each installed copy headless from another folder. Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
app=org.skorrath.Skorrath
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# PNG width and height from the IHDR chunk.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# Checks the files of an installed tree rooted at $1 (the prefix) and plays its binary.
check_tree() {
  local prefix=$1 label=$2
  local exe=$prefix/bin/skorrath
  [ -x "$exe" ] || fail "$label: no executable at bin/skorrath"
  [ -f "$prefix/share/skorrath/assets/fonts/brisak_bold.ttf" ] || fail "$label: no asset pack"
  local desktop=$prefix/share/applications/$app.desktop
  if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "$label: desktop entry does not validate"
    grep -qx "Icon=$app" "$desktop" || fail "$label: desktop entry names another icon"
    grep -qx "Exec=skorrath" "$desktop" || fail "$label: desktop entry runs something else"
  else
    fail "$label: no desktop entry"
  fi
  local metainfo=$prefix/share/metainfo/$app.metainfo.xml
  if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$label: metainfo does not validate"
  else
    fail "$label: no metainfo"
  fi
  for size in 48 64 128 256; do
    local icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
    if [ -f "$icon" ]; then
      [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$label: icon $size is $(png_size "$icon")"
    else
      fail "$label: no ${size}x${size} icon"
    fi
  done
  [ -f "$prefix/share/man/man6/skorrath.6.gz" ] || fail "$label: no man page in section 6"
  gzip -dc "$prefix/share/man/man6/skorrath.6.gz" | grep -q '^\.TH SKORRATH 6' ||
    fail "$label: the man page is not a section-6 page"
  cmp -s "$prefix/share/doc/skorrath/LICENSE" "$source/LICENSE" || fail "$label: LICENSE missing or changed"
  grep -q 'MIT License' "$prefix/share/doc/skorrath/copyright" || fail "$label: copyright lacks our licence"
  grep -q 'Bitstream' "$prefix/share/doc/skorrath/copyright" || fail "$label: copyright lacks the font's notice"

  # Played from /, with nothing of the build tree in reach.
  local out=$scratch/$label-run
  mkdir -p "$out"
  if ! (cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --headless --data-dir "$out/data" \
          --run-for 4 --dump-scene "$out/dump.json" --screenshot "$out/shot.png") 2>"$out/err"; then
    fail "$label: the installed game did not run: $(cat "$out/err")"
  fi
  [ -s "$out/data/save.sqlite" ] || fail "$label: the installed game left no save"
  grep -q '"world01.png"' "$out/dump.json" 2>/dev/null || fail "$label: the scene did not come up"
  [ "$(png_size "$out/shot.png" 2>/dev/null)" = "640x1136" ] || fail "$label: no screenshot"
  [ "$("$exe" --version)" = "skorrath $version" ] || fail "$label: --version says $("$exe" --version)"
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# 1. cmake --install into a scratch prefix.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix" prefix

# The binary alone, far from any pack, says so in one line and fails.
mkdir -p "$scratch/lonely"
cp "$scratch/prefix/bin/skorrath" "$scratch/lonely/"
set +e
(cd / && "$scratch/lonely/skorrath" --headless --data-dir "$scratch/lonely/data" --run-for 1) \
  >"$scratch/lonely/out" 2>"$scratch/lonely/err"
status=$?
set -e
[ $status -eq 1 ] || fail "without a pack the game exited $status"
[ "$(wc -l <"$scratch/lonely/err")" -eq 1 ] || fail "without a pack: $(cat "$scratch/lonely/err")"
grep -q 'no asset pack' "$scratch/lonely/err" || fail "without a pack: $(cat "$scratch/lonely/err")"

# 2. The .deb, unpacked into a scratch root.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$scratch"/deb/*.deb 2>/dev/null | head -n1)
if [ -z "$deb" ]; then
  fail "cpack made no .deb"
else
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libsdl2-2.0-0 libpng16-16 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6; do
    grep -q "\b$lib\b" <<<"$depends" || fail "the .deb does not depend on $lib: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the .deb is not in section games"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb has version $(dpkg-deb -f "$deb" Version)"
  dpkg-deb -c "$deb" >"$scratch/deb-contents"
  grep -q ' \./usr/bin/skorrath$' "$scratch/deb-contents" || fail "the .deb does not install to /usr"
  dpkg -x "$deb" "$scratch/root"
  check_tree "$scratch/root/usr" deb
  file "$scratch/root/usr/bin/skorrath" | grep -q ', stripped' || fail "the .deb's binary is not stripped"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install and package checks passed"
