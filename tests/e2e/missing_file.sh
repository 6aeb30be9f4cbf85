#!/usr/bin/env bash
# Without "Preferences.txt" the program shows its message; once dismissed it ends with exit code 0,
# and no Preferences window ever appears.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
XDG_DATA_HOME="$data" "$program" >"$out/missing_file.log" 2>&1 &
pid=$!

box=$(wait_for_window "$pid" ".") || fail "no message box appeared"
screenshot "$out/missing_file.png"
title=$(xdotool getwindowname "$box")
[ "$title" = Quillora ] || fail "the message box is titled '$title', expected 'Quillora'"
xdotool search --all --onlyvisible --pid "$pid" --name "^Preferences$" >/dev/null 2>&1 &&
  fail "the Preferences window appeared"
xdotool windowactivate --sync "$box" key --clearmodifiers Return 2>/dev/null ||
  xdotool key --window "$box" Return
wait_for_exit "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
[ ! -e "$data/Quillora" ] || fail "a product folder was created"
echo "missing file: message shown, exit code 0"
