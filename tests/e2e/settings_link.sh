#!/usr/bin/env bash
# "Settings.sqlite" as the person's own symbolic link: a dangling one makes the save fail with the message
# and exit code 1 and is left in place; one to an empty file elsewhere gets the row written through it.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
write_valid_legacy 100 120
db="$data/Quillora/Settings.sqlite"
target="$data/elsewhere/Settings.sqlite"

# Starts the program, clicks "Quit" once it is enabled and waits until the program ends or shows its
# message box.
quit_once() {
  XDG_DATA_HOME="$data" "$program" >>"$out/settings_link.log" 2>&1 &
  pid=$!
  window=$(wait_for_window "$pid" "^Preferences$") || fail "the Preferences window did not appear"
  click_quit "$window" "$pid"
}

ln -s "$target" "$db"
quit_once
message=$(xdotool search --onlyvisible --pid "$pid" --name "." 2>/dev/null | grep -vx "$window" | head -n 1 || true)
[ -n "$message" ] || fail "no message after a save through a dangling link"
screenshot "$out/settings-link-message.png"
xdotool windowactivate --sync "$message" key --clearmodifiers Return 2>/dev/null || xdotool key Return
wait_for_exit "$pid"
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE after the failed save, expected 1"
[ -L "$db" ] || fail "the link was removed"
[ "$(readlink "$db")" = "$target" ] || fail "the link now points to $(readlink "$db")"
[ ! -e "$target" ] || fail "a file was created where the link points"

mkdir -p "$(dirname "$target")"
: >"$target"
quit_once
wait_for_exit "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE for a link to an empty file, expected 0"
[ -L "$db" ] || fail "the link was replaced"
[ "$(record_value "$target" 1),$(record_value "$target" 18)" = "100,My text copy" ] ||
  fail "the row was not written through the link"
echo "settings link: left in place when dangling, written through otherwise"
