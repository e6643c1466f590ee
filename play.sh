#!/usr/bin/env bash
# One command: install what is missing, build the game and its pack, and play. Extra arguments go
# to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --play
scripts/build.sh --play
exec build/skorrath "$@"
