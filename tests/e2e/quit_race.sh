#!/usr/bin/env bash
# "Quit" clicked in the same breath as an edit, before the entry-check timers have caught up: a name
# made too short, or an emptied "Max display", is not stored; the program goes on with the mark and the
# disabled "Quit" showing why, and stores the corrected values afterwards.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
write_valid_legacy 100 120
db="$data/Quillora/Settings.sqlite"
XDG_DATA_HOME="$data" "$program" >"$out/quit_race.log" 2>&1 &
pid=$!
window=$(wait_for_window "$pid" "^Preferences$") || fail "the Preferences window did not appear"
wait_quit_enabled "$window"

eval "$(xdotool getwindowgeometry --shell "$window")"
menuBar=$((HEIGHT - 560))
# Content-area points of the design: "Quit", the text-copy name, "Max display".
quit=(340 $((520 + menuBar)))
textName=(499 $((120 + menuBar)))
maxDisplay=(205 $((200 + menuBar)))

# Clicks a field, selects its text, types (or erases) and clicks "Quit", all in one go.
edit_and_quit() {
  local x=$1 y=$2
  shift 2
  xdotool mousemove --window "$window" "$x" "$y" click 1 key --clearmodifiers ctrl+a "$@" \
    mousemove --window "$window" "${quit[@]}" click 1
}

still_running_without_a_record() {
  settle
  kill -0 "$pid" 2>/dev/null || fail "$1: the program ended"
  [ ! -e "$db" ] || fail "$1: a settings database was written: x18 '$(record_value "$db" 18)', x7 '$(record_value "$db" 7)'"
}

# Each step is repeated should its first click go astray; the state it waits for ends the wait at
# once when the program has ended, which the check after it then reports.
text_name_marked() { ended "$pid" || mark_shown "$window" "$MARK_TEXT_NAME"; }
act_until edit_and_quit "${textName[@]}" key a b -- text_name_marked || fail "no mark beside the text copy's name"
still_running_without_a_record "name 'ab'"
wait_quit_disabled "$window"
screenshot "$out/quit-race-name.png"
# "Quit" is disabled now: a click on it does nothing.
xdotool mousemove --window "$window" "${quit[@]}" click 1
still_running_without_a_record "a click on the disabled Quit"

# Selects a field's text and types over it.
retype() {
  local x=$1 y=$2
  shift 2
  xdotool mousemove --window "$window" "$x" "$y" click 1 key --clearmodifiers ctrl+a type "$@"
}
act_until retype "${textName[@]}" "Renamed copy" -- quit_enabled "$window" || fail "\"Quit\" stayed disabled"
quit_off_or_ended() { ended "$pid" || quit_disabled "$window"; }
act_until edit_and_quit "${maxDisplay[@]}" key BackSpace -- quit_off_or_ended || fail "\"Quit\" stayed enabled"
still_running_without_a_record "an emptied Max display"
screenshot "$out/quit-race-max.png"

act_until retype "${maxDisplay[@]}" 42 -- quit_enabled "$window" || fail "\"Quit\" stayed disabled"
quit_and_wait "$window" "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE after the corrections, expected 0"
[ "$(record_value "$db" 18)" = "Renamed copy" ] || fail "x18 is '$(record_value "$db" 18)'"
[ "$(record_value "$db" 7)" = 42 ] || fail "x7 is '$(record_value "$db" 7)'"
echo "quit race: nothing stored while a check failed; the corrected values stored"
