#!/usr/bin/env bash
# One command: install what is missing, build, and play. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
exec build/skorrath --assets build/assets "$@"
