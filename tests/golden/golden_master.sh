#!/usr/bin/env bash
# The game's behaviour, pinned: every gallery state (its scene dumps, random draws and final save
# rows) and full autoplay games of a few seeds, compared by SHA-256 with expected.sha256. A change
# that means to alter what the game does or shows refreshes the list with --update, and its diff
# says which of the three kinds moved: `.rows` and `.draws` only move when a rule changes.
#
#   tests/golden/golden_master.sh BINARY ASSETS WORKDIR [--update]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
binary=$1 assets=$2 work=$3 update=${4:-}
expected="$here/expected.sha256"
size=540x960
seeds="1 2"

rm -rf "$work" && mkdir -p "$work"
out="$work/out"
"$root/tools/gallery/gallery" --binary "$binary" --assets "$assets" --out "$out" \
  --sizes "$size" --record >/dev/null

for seed in $seeds; do
  data="$work/autoplay-$seed"
  mkdir -p "$data"
  "$binary" --headless --data-dir "$data" --assets "$assets" --seed "$seed" --autoplay \
    --log-random "$out/$size/autoplay_$seed.draws" --dump-scene "$out/$size/autoplay_$seed.json" \
    >/dev/null 2>"$data/stderr" || { echo "golden: autoplay seed $seed failed" >&2; cat "$data/stderr" >&2; exit 1; }
  sqlite3 "$data/save.sqlite" "select * from kv order by key" >"$out/$size/autoplay_$seed.rows"
done

# Dumps name the run's own (temporary) folders in absolute paths: only the file names are kept.
sed -i -E 's|"/[^"]*/([^/"]*)"|"DIR/\1"|g' "$out/$size"/*.json

actual="$work/actual.sha256"
(cd "$out/$size" && sha256sum -- *.json *.draws *.rows) | sort -k2 >"$actual"
if [ "$update" = "--update" ]; then
  cp "$actual" "$expected"
  echo "golden: $(wc -l <"$expected") outputs written to $expected"
  exit 0
fi
if ! diff -u "$expected" "$actual" >"$work/diff"; then
  echo "golden: the game behaves differently from $expected; outputs that moved:" >&2
  grep '^[-+][0-9a-f]' "$work/diff" | awk '{print $2}' | sort -u | sed 's/^/  /' >&2
  echo "golden: this run's outputs are in $out/$size; refresh with --update if the change is meant" >&2
  exit 1
fi
echo "golden: $(wc -l <"$actual") outputs as expected"
