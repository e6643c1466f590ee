# Checks shared by the install tests: source it, then call check_tree. Needs $scratch, $version
# and $source set; counts what fails in $failures. Here-strings, not pipes, feed grep -q: under
# pipefail an early-exiting grep could fail the command feeding it.
app=org.skorrath.Skorrath
failures=0
system_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Exits with the count of failed checks.
finish() {
  if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
  echo "$1"
}

# PNG width and height from the IHDR chunk.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# check_tree ROOT PREFIX LABEL: the files of a tree installed for PREFIX, found under ROOT (the
# same folder, or a staging root with PREFIX inside it), and its game played from /.
check_tree() {
  local root=$1 prefix=$2 label=$3
  local exe=$root/games/skorrath
  [ -x "$exe" ] || fail "$label: no executable at games/skorrath"
  grep -q ', stripped' <<<"$(file "$exe")" || fail "$label: the installed game is not stripped"
  [ -e "$root/bin" ] && fail "$label: something is installed in bin/: $(ls "$root/bin")"
  local pack=$root/share/games/skorrath/assets
  [ -f "$pack/skr_loading.png" ] || fail "$label: no asset pack in share/games/skorrath"
  local font=$pack/fonts/brisak_bold.ttf
  if [ -L "$font" ]; then
    # Where the link leads once installed under PREFIX.
    local target
    target=$(readlink "$font")
    [[ $target = /* ]] || target=$(realpath -m "$prefix/share/games/skorrath/assets/fonts/$target")
    [ "$target" = "$system_font" ] || fail "$label: the pack's font leads to $target"
  else
    fail "$label: the pack's font is a copy, not a link to $system_font"
  fi
  local desktop=$root/share/applications/$app.desktop
  if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "$label: desktop entry does not validate"
    grep -qx "Icon=$app" "$desktop" || fail "$label: desktop entry names another icon"
    grep -qx "Exec=$prefix/games/skorrath" "$desktop" ||
      fail "$label: desktop entry runs $(grep '^Exec=' "$desktop")"
  else
    fail "$label: no desktop entry"
  fi
  local metainfo=$root/share/metainfo/$app.metainfo.xml
  if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$label: metainfo does not validate"
    for tag in content_rating release developer_name; do
      grep -q "<$tag[ >]" "$metainfo" || fail "$label: metainfo has no $tag"
    done
  else
    fail "$label: no metainfo"
  fi
  for size in 16 24 32 48 64 128 256; do
    local icon=$root/share/icons/hicolor/${size}x${size}/apps/$app.png
    if [ -f "$icon" ]; then
      [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$label: icon $size is $(png_size "$icon")"
    else
      fail "$label: no ${size}x${size} icon"
    fi
  done
  local svg=$root/share/icons/hicolor/scalable/apps/$app.svg
  grep -q '<svg .*viewBox="0 0 256 256"' "$svg" 2>/dev/null || fail "$label: no scalable icon"
  [ -f "$root/share/man/man6/skorrath.6.gz" ] || fail "$label: no man page in section 6"
  grep -q '^\.TH SKORRATH 6' <<<"$(gzip -dc "$root/share/man/man6/skorrath.6.gz")" ||
    fail "$label: the man page is not a section-6 page"
  # The page documents every option --help names.
  local page name
  page=$(gzip -dc "$root/share/man/man6/skorrath.6.gz" 2>/dev/null)
  for name in $(grep -o -- '--[a-z][a-z-]*' <<<"$("$exe" --help)" | sort -u); do
    grep -qF -- "${name//-/\\-}" <<<"$page" || fail "$label: the man page leaves out $name"
  done
  local doc=$root/share/doc/skorrath
  head -n1 "$doc/copyright" 2>/dev/null |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "$label: the copyright file is not machine-readable"
  grep -qx 'License: Expat' "$doc/copyright" 2>/dev/null || fail "$label: copyright names no licence"
  grep -q "^ $(sed -n 5p "$source/LICENSE")\$" "$doc/copyright" 2>/dev/null ||
    fail "$label: copyright lacks the licence's text"
  grep -q "^skorrath ($version) " <<<"$(gzip -dc "$doc/changelog.gz" 2>/dev/null | sed -n 1p)" ||
    fail "$label: no changelog entry for $version"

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
