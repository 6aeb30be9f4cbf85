#!/usr/bin/env bash
# Runs a benchmark program once to its first paint, on a copy of a legacy file: it must end well and
# report the paint.
#
#   paints_once.sh BENCH_EXEC PROGRAM LEGACY_FILE
set -euo pipefail
for program in "$1" "$2"; do
  [ -x "$program" ] || {
    echo "FAIL: $program is not built: the default build builds it (cmake --build --preset <preset>)" >&2
    exit 1
  }
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir "$data/Quillora"
cp "$3" "$data/Quillora/Preferences.txt"
status=0
out=$(XDG_DATA_HOME=$data "$1" "$2") || status=$?
echo "$out"
[ "$status" -eq 0 ] || { echo "FAIL: $2 ended with status $status" >&2; exit 1; }
grep -Eq '^painted_us=[0-9]+ peak_kb=[0-9]+$' <<<"$out" || { echo "FAIL: $2 reported no first paint" >&2; exit 1; }
