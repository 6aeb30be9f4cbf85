#!/usr/bin/env bash
# The menu bar worked from the keyboard: Alt+E opens Edit with its title highlighted, Left and Right
# move between the menus and skip the disabled and hidden ones, Escape closes. Screenshots are kept.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
open_preferences menu_keyboard 100 120 1 "" 0 1 25 1 "My image" 6 1 80 0 "" "" "" "" \
  "My text copy" "My image copy" 3 "" "" "" 1 2 1 0 1 1
click_content "$window" 500 121  # "Name: My text copy"
eval "$(xdotool getwindowgeometry --shell "$window")"
bar=$((HEIGHT - 560))
screenshot "$out/menu-closed.png"

# The title of the open menu is highlighted: its place on the bar looks clearly unlike the closed bar.
title_highlighted() {
  local shot=$1 x=$2 y=$3
  awk -v d="$(region_difference "$shot" "$out/menu-closed.png" "24x$((bar - 8))+$((x + 3))+$((y - bar + 4))")" \
    'BEGIN { exit !(d > 0.25) }'
}

# File is disabled: Alt+F opens nothing.
press alt+f
settle
[ -z "$(open_menus "$pid" "$window")" ] || fail "Alt+F opened a menu although File is disabled"
press Escape

press alt+e
edit=$(open_menu_x "$pid" "$window")
menuTop=$(open_menus "$pid" "$window" | awk '{ print $2 }')
screenshot "$out/menu-alt-e.png"
title_highlighted "$out/menu-alt-e.png" "$edit" "$menuTop" || fail "the Edit title is not highlighted"

press Right
image=$(open_menu_x "$pid" "$window" "$edit")
[ "$image" -gt "$edit" ] || fail "Right did not move from Edit to the next menu ($edit -> $image)"
screenshot "$out/menu-right.png"
title_highlighted "$out/menu-right.png" "$image" "$menuTop" || fail "the Image title is not highlighted"

# Text, Backup, Window; then past the disabled Help and Reorder and the hidden View to "Quillora".
last=$image
for step in text backup window quillora; do
  press Right
  x=$(open_menu_x "$pid" "$window" "$last")
  [ "$x" -gt "$last" ] || fail "Right to $step went from $last to $x"
  last=$x
done
screenshot "$out/menu-last.png"
title_highlighted "$out/menu-last.png" "$last" "$menuTop" || fail "the last title is not highlighted"
# From the last menu Right comes round to Edit, past the disabled File; Left goes back.
press Right
[ "$(open_menu_x "$pid" "$window" "$last")" = "$edit" ] || fail "Right from the last menu did not come round to Edit"
press Left
[ "$(open_menu_x "$pid" "$window" "$edit")" = "$last" ] || fail "Left from Edit did not go to the last menu"

press Escape Escape
wait_menus_closed "$pid" "$window"
screenshot "$out/menu-escaped.png"

# The window still takes keys and the mouse: "Quit" stores the values.
quit_and_wait "$window" "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
echo "menu keyboard: Alt+E opens Edit, Left and Right move and skip, Escape closes"
