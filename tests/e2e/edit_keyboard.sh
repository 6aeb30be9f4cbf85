#!/usr/bin/env bash
# The Edit commands chosen from the keyboard (Alt+E, arrows, Return) act on the focused field: the
# text copy's name is selected and copied there, then selected and pasted over the image copy's
# name; "Quit" stores both. Enabled items are the ones the field allows, so the steps are few.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
open_preferences edit_keyboard 100 120 1 "" 0 1 25 1 "My image" 6 1 80 0 "" "" "" "" \
  "Notes" "Pictures" 3 "" "" "" 1 2 1 0 1 1

# Chooses an Edit item from the keyboard: Alt+E opens the menu on its first enabled item, Down moves
# over enabled items only.
choose_edit() {
  local downs=$1 shot=${2:-}
  press alt+e
  open_menu_x "$pid" "$window" >/dev/null
  for _ in $(seq "$downs"); do press Down; done
  [ -z "$shot" ] || screenshot "$shot"
  press Return
  wait_menus_closed "$pid" "$window"
}

click_content "$window" 500 121  # "Name: Notes", caret at the click, nothing selected
choose_edit 0 "$out/edit-keyboard-select-all.png"  # only "Select All" is enabled
choose_edit 1 "$out/edit-keyboard-copy.png"        # Cut, then Copy
click_content "$window" 500 223  # "Name: Pictures"
choose_edit 1  # Paste, then Select All
choose_edit 2 "$out/edit-keyboard-paste.png"  # Cut, Copy, then Paste
screenshot "$out/edit-keyboard-done.png"
quit_and_wait "$window" "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
db="$data/Quillora/Settings.sqlite"
[ "$(record_value "$db" 18)" = "Notes" ] || fail "the text copy's name is '$(record_value "$db" 18)', expected 'Notes'"
[ "$(record_value "$db" 19)" = "Notes" ] || fail "the image copy's name is '$(record_value "$db" 19)', expected 'Notes'"
echo "edit from the keyboard: Select All, Copy and Paste acted on the focused fields"
