#!/usr/bin/env bash
# Installs the build into a scratch prefix and, through its .deb, into a scratch root, and plays
# each installed copy headless from another folder; checks the .deb as Debian would (lintian,
# the games layout, hardening) and that packaging it again gives the same bytes.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
. "$(dirname "$0")/installed_tree.sh"

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache CMAKE_PROJECT_VERSION)

# 1. cmake --install into a scratch prefix.
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix" "$scratch/prefix" prefix

# The binary alone, far from any pack, says so in one line and fails.
mkdir -p "$scratch/lonely"
cp "$scratch/prefix/games/skorrath" "$scratch/lonely/"
set +e
(cd / && "$scratch/lonely/skorrath" --headless --data-dir "$scratch/lonely/data" --run-for 1) \
  >"$scratch/lonely/out" 2>"$scratch/lonely/err"
status=$?
set -e
[ $status -eq 1 ] || fail "without a pack the game exited $status"
[ "$(wc -l <"$scratch/lonely/err")" -eq 1 ] || fail "without a pack: $(cat "$scratch/lonely/err")"
grep -q 'no asset pack' "$scratch/lonely/err" || fail "without a pack: $(cat "$scratch/lonely/err")"

# 2. No build or source folder in the game (debug paths, file names): a checkout elsewhere
# builds the same bytes. The installed copy is stripped, so the build tree's is the one to scan.
# Hardened as Debian builds. A sanitized build is a test build, with neither promise.
if [ "$(cache SKORRATH_SANITIZE)" != ON ]; then
  for folder in "$build" "$source"; do
    grep -qaF "$folder" "$build/skorrath" && fail "the game holds the folder $folder"
  done
  dynamic=$(readelf -d "$build/skorrath")
  grep -q 'FLAGS.*\bNOW\b' <<<"$dynamic" || fail "the game is not linked with -z now"
  grep -q GNU_RELRO <<<"$(readelf -lW "$build/skorrath")" || fail "the game has no read-only relocations"
  symbols=$(nm -D "$build/skorrath")
  grep -q ' __stack_chk_fail' <<<"$symbols" || fail "the game has no stack protector"
  grep -q ' __[a-z]*_chk\b' <<<"$symbols" || fail "the game uses no checked (fortified) calls"
fi

# 3. The .deb, twice from the same build with one SOURCE_DATE_EPOCH: the same bytes.
export SOURCE_DATE_EPOCH=1798113600
for run in 1 2; do
  cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb$run" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
done
deb=$(ls "$scratch"/deb1/*.deb 2>/dev/null | head -n1)
if [ -z "$deb" ]; then
  fail "cpack made no .deb"
else
  cmp -s "$deb" "$scratch/deb2/$(basename "$deb")" || fail "packaging twice gave two different .debs"
  depends=$(dpkg-deb -f "$deb" Depends)
  for dep in libsdl2-2.0-0 libpng16-16 libsdl2-ttf-2.0-0 libvorbisfile3 libsqlite3-0 libc6 \
             fonts-dejavu-core; do
    grep -q "\b$dep\b" <<<"$depends" || fail "the .deb does not depend on $dep: $depends"
  done
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the .deb is not in section games"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb has version $(dpkg-deb -f "$deb" Version)"
  [ "$(dpkg-deb -f "$deb" Maintainer)" = "$(cache SKORRATH_MAINTAINER)" ] ||
    fail "the .deb's maintainer is $(dpkg-deb -f "$deb" Maintainer)"
  dpkg-deb -c "$deb" >"$scratch/deb-contents"
  grep -q ' \./usr/games/skorrath$' "$scratch/deb-contents" || fail "the game is not in /usr/games"
  grep -q ' \./usr/share/games/skorrath/assets/skr_loading.png$' "$scratch/deb-contents" ||
    fail "the pack is not in /usr/share/games/skorrath"
  grep -q '\.ttf$' "$scratch/deb-contents" && ! grep -q '^l.*\.ttf -> ' "$scratch/deb-contents" &&
    fail "the .deb ships a font file"
  # lintian: no error, no warning; what it still notes is shown in the log. Its temporary
  # files (which it does not always remove) stay in the scratch folder.
  mkdir -p "$scratch/lintian-tmp"
  TMPDIR=$scratch/lintian-tmp lintian -I --pedantic "$deb" >"$scratch/lintian" 2>&1 || true
  cat "$scratch/lintian"
  grep -q '^[EW]: ' "$scratch/lintian" && fail "lintian finds errors or warnings in the .deb"
  dpkg -x "$deb" "$scratch/root"
  # fonts-dejavu-core, which the .deb depends on, as the system has it.
  mkdir -p "$scratch/root$(dirname "$system_font")"
  ln -s "$system_font" "$scratch/root$system_font"
  check_tree "$scratch/root/usr" /usr deb
fi

finish "install and package checks passed"
