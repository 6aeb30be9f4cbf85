#!/usr/bin/env bash
# An invalid default name typed into its field shows the red mark and disables "Quit", and a click on
# "Quit" stores nothing; corrected, the mark goes, "Quit" is enabled again and stores the values.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
open_preferences invalid_name 100 120 1 "" 0 1 25 1 "My image" 6 1 80 0 "" "" "" "" \
  "My text copy" "My image copy" 3 "" "" "" 1 2 1 0 1 1

# Replaces the text of the image copy's name field, on the "Settings" page.
retype_image_name() {
  click_content "$window" 500 223
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$1"
}
act_until retype_image_name abc -- mark_shown "$window" "$MARK_IMAGE_NAME" ||
  fail "no mark beside the image copy's name"
wait_quit_disabled "$window"
screenshot "$out/invalid-name.png"
click_content "$window" 340 520
settle
kill -0 "$pid" 2>/dev/null || fail "the program ended although a name was invalid"
[ ! -e "$data/Quillora/Settings.sqlite" ] || fail "values were stored although a name was invalid"

act_until retype_image_name Images -- not mark_shown "$window" "$MARK_IMAGE_NAME" || fail "the mark stayed"
quit_and_wait "$window" "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
[ "$(record_value "$data/Quillora/Settings.sqlite" 19)" = "Images" ] || fail "the corrected name was not stored"
echo "invalid name: marked and Quit disabled while invalid, stored once corrected"
