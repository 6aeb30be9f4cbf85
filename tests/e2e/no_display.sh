#!/usr/bin/env bash
# Without a display, scripts/try.sh and scripts/run.sh say so in their own words and end with status 1,
# before building, starting the program or making a trial folder; and try.sh does not take a program
# that failed for a window the person closed. No X server is started here.
set -euo pipefail
program=$1
out=$2
mkdir -p "$out"
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# case name | script | DISPLAY (empty: unset) | what the first line must say
cases=(
  "try_unset|scripts/try.sh||No display was found: DISPLAY is not set"
  "try_unreachable|scripts/try.sh|:64999|No display could be opened at DISPLAY=:64999"
  "run_unset|scripts/run.sh||No display was found: DISPLAY is not set"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name script display expected <<<"$case"
  mkdir "$tmp/$name"
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${display:+DISPLAY=$display} TMPDIR="$tmp/$name" \
    QUILLORA_TRY_RUN="$program" bash "$repo/$script" >"$out/no_display_$name.out" 2>"$out/no_display_$name.err" ||
    status=$?
  [ "$status" = 1 ] || fail "$name: $script ended with status $status, expected 1: $(cat "$out/no_display_$name.err")"
  head -n 1 "$out/no_display_$name.err" | grep -qF "$expected" ||
    fail "$name: $script said '$(head -n 1 "$out/no_display_$name.err")', expected it to begin with '$expected'"
  grep -qF "ssh -X" "$out/no_display_$name.err" || fail "$name: $script did not say how to get a display"
  [ ! -s "$out/no_display_$name.out" ] || fail "$name: $script went on: $(cat "$out/no_display_$name.out")"
  [ -z "$(ls -A "$tmp/$name")" ] || fail "$name: $script left $(ls -A "$tmp/$name")"
done
# A program that fails for any other reason is not taken for a window the person closed.
status=0
QT_QPA_PLATFORM=offscreen QUILLORA_TRY_RUN=false TMPDIR="$tmp" bash "$repo/scripts/try.sh" >"$out/no_display_failed.out" 2>&1 ||
  status=$?
[ "$status" = 1 ] || fail "try.sh with a failing program ended with status $status, expected 1"
grep -q "^The program ended with exit status 1 and wrote no settings database" "$out/no_display_failed.out" ||
  fail "try.sh with a failing program said: $(cat "$out/no_display_failed.out")"
echo "no display: try.sh and run.sh say so and end with status 1, having started nothing"
