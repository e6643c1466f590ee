#!/usr/bin/env bash
# A new user's way in, on a clean clone of the committed tree: `./play.sh` opens the game window
# (on a virtual screen, closed as a desktop session ends it), then the README's install and .deb
# commands run exactly as written, in their order. `sudo` stands for a staged system root
# (DESTDIR) and `apt install` for a dry run of it; every installed copy is checked and played.
# Usage: readme_install_test.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
scratch=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
. "$(dirname "$0")/installed_tree.sh"

git clone -q "$source" "$scratch/clone"
cd "$scratch/clone"
export HOME=$scratch/home
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"

# 1. ./play.sh: it builds the game and opens its window.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$scratch/display")
SDL_AUDIODRIVER=dummy ./play.sh >"$scratch/play.log" 2>&1 &
game=$!
window=
for _ in $(seq 1800); do
  window=$(xdotool search --name '^Skorrath$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
  kill -0 $game 2>/dev/null || break
  sleep 0.5
done
if [ -z "$window" ]; then
  fail "./play.sh opened no window: $(tail -n 20 "$scratch/play.log")"
else
  sleep 4  # past the loading picture
  kill -TERM $game
  # A game that will not end is stopped for good after half a minute (and fails below).
  for _ in $(seq 60); do kill -0 $game 2>/dev/null || break; sleep 0.5; done
  kill -KILL $game 2>/dev/null || true
fi
status=0
wait $game || status=$?
[ $status -eq 0 ] || fail "./play.sh ended with $status: $(tail -n 20 "$scratch/play.log")"
[ -s "$HOME/.local/share/skorrath/save.sqlite" ] || fail "the played game left no save"
[ -s "$HOME/.config/skorrath/window.conf" ] || fail "the played game did not remember its window"
kill "$server" 2>/dev/null || true
server=
unset DISPLAY

# 2. The README's install block, line by line as written.
sed -n '/^## Install, or make a .deb/,/^## /p' "$source/README.md" |
  sed -n '/^```$/,/^```$/p' | sed '1d;$d' >"$scratch/readme-commands"
[ -s "$scratch/readme-commands" ] || fail "no install commands found in the README"
cat >"$scratch/run-commands" <<'PRELUDE'
set -euo pipefail
sudo() { DESTDIR="$SYSTEM_ROOT" "$@"; }
apt() {
  [ "$1" = install ] || { echo "apt: only install is staged here" >&2; return 1; }
  shift
  # Asked as on a machine without the game: where this very .deb is installed already, apt
  # would only say it is the newest version, and not show that it installs.
  eval "$(apt-config shell status Dir::State::status/f)"
  awk -v RS= -v ORS='\n\n' '$0 !~ /(^|\n)Package: skorrath(\n|$)/' "$status" >"$SYSTEM_ROOT.status"
  apt-get -s -o Dir::State::status="$SYSTEM_ROOT.status" install "$@" >"$SYSTEM_ROOT.apt" 2>&1 ||
    { cat "$SYSTEM_ROOT.apt" >&2; return 1; }
  for deb in "$@"; do dpkg -x "$deb" "$SYSTEM_ROOT"; done
}
PRELUDE
cat "$scratch/readme-commands" >>"$scratch/run-commands"
SYSTEM_ROOT=$scratch/system bash "$scratch/run-commands" >"$scratch/readme.log" 2>&1 ||
  fail "the README's commands failed: $(tail -n 20 "$scratch/readme.log")"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
check_tree "$scratch/system/usr/local" /usr/local system
check_tree "$HOME/.local" "$HOME/.local" home
grep -q '^Inst skorrath ' "$scratch/system.apt" 2>/dev/null || fail "apt would not install the .deb"
mkdir -p "$scratch/system$(dirname "$system_font")"
[ -e "$scratch/system$system_font" ] || ln -s "$system_font" "$scratch/system$system_font"
check_tree "$scratch/system/usr" /usr deb

finish "the README's play, install and .deb commands work on a clean clone"
