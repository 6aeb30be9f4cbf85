#!/usr/bin/env bash
# The window opens with the focus in "Max display". The very first keys typed there, before any click
# or caret move, meet its digits-only mask too: a letter is refused, a digit taken, and "Quit" stores
# the number.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
open_preferences first_key 100 120 1 "" 0 1 25 1 "My image" 6 1 80 0 "" "" "" "" \
  "Notes" "Pictures" 3 "" "" "" 1 2 1 0 1 1

press a 3
screenshot "$out/first-key.png"
quit_and_wait "$window" "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0 (was \"Quit\" disabled by a letter in Max display?)"
db="$data/Quillora/Settings.sqlite"
[ "$(record_value "$db" 7)" = 253 ] || fail "Max display stored as '$(record_value "$db" 7)', expected '253'"
echo "first keys: the letter refused, the digit taken, 253 stored"
