#!/usr/bin/env bash
# An invalid default name typed into its field keeps "Quit" disabled; corrected, "Quit" stores the values.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
write_legacy_cr "$data/Quillora/Preferences.txt" 100 120 1 "" 0 1 25 1 "My image" 6 1 80 0 "" "" "" "" \
  "My text copy" "My image copy" 3 "" "" "" 1 2 1 0 1 1
XDG_DATA_HOME="$data" "$program" >"$out/invalid_name.log" 2>&1 &
pid=$!

window=$(wait_for_window "$pid" "^Preferences$") || fail "the Preferences window did not appear"
sleep 1
# The image copy's name field, on the "Settings" page.
click_content "$window" 500 223
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "abc"
sleep 1.5  # the checks need up to three 250 ms periods to disable "Quit"
screenshot "$out/invalid-name.png"
click_content "$window" 340 520
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program ended although a name was invalid"
[ ! -e "$data/Quillora/Settings.sqlite" ] || fail "values were stored although a name was invalid"

click_content "$window" 500 223
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "Images"
sleep 1.5  # the checks need up to three 250 ms periods to enable "Quit" again
click_content "$window" 340 520
wait_for_exit "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
[ "$(record_value "$data/Quillora/Settings.sqlite" 19)" = "Images" ] || fail "the corrected name was not stored"
echo "invalid name: Quit disabled while invalid, stored once corrected"
