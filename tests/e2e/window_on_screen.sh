#!/usr/bin/env bash
# The Preferences window opens wholly inside the available area, frame and "Quit" included, on screens of
# 1280x800 and 1920x1080: with no stored position (an empty legacy file) and with one stored on a larger
# screen (3000, 2000). The position itself is kept: "Quit" stores the stored or computed one unchanged.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"

# Whether the window, frame included, and "Quit" lie inside the available area (the program moves it
# there once it is framed); notes where it is in $placement.
inside() {
  local case=$1 window=$2 area extents left right top bottom
  area=$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
  read -r ax ay aw ah _ <<<"$area"
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || return 1
  # xdotool reports a framed window's position off by the frame; the X server's own answer counts.
  local X Y WIDTH HEIGHT
  X=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
  Y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
  WIDTH=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
  HEIGHT=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
  local frameLeft=$((X - left)) frameTop=$((Y - top)) frameRight=$((X + WIDTH + right)) frameBottom=$((Y + HEIGHT + bottom))
  local menuBar=$((HEIGHT - 560))
  local quitBottom=$((Y + menuBar + 520 + 20))
  placement="frame $frameLeft,$frameTop to $frameRight,$frameBottom, \"Quit\" ending at $quitBottom; available $ax,$ay ${aw}x$ah"
  [ "$frameLeft" -ge "$ax" ] && [ "$frameTop" -ge "$ay" ] && [ "$frameRight" -le $((ax + aw)) ] &&
    [ "$frameBottom" -le $((ay + ah)) ] && [ "$quitBottom" -le $((ay + ah)) ]
}

for screen in 1280x800 1920x1080; do
  E2E_SCREEN=$screen start_desktop
  for case in empty stored-3000-2000; do
    rm -rf "$data/Quillora"
    if [ "$case" = empty ]; then
      mkdir -p "$data/Quillora" && : >"$data/Quillora/Preferences.txt"
    else
      write_valid_legacy 3000 2000
    fi
    XDG_DATA_HOME="$data" "$program" >"$out/window_on_screen.log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$pid" "^Preferences$") || fail "$screen $case: the Preferences window did not appear"
    # Painted, and framed: the check below reads the frame's extents.
    wait_quit_enabled "$window"
    wait_until "the frame of the window" framed "$window"
    placement=""
    poll inside "$screen $case" "$window" || fail "$screen $case: the window is not wholly inside the available area: $placement"
    echo "$screen $case: $placement"
    screenshot "$out/window-on-screen-$screen-$case.png"
    quit_and_wait "$window" "$pid"
    [ "$EXIT_CODE" = 0 ] || fail "$screen $case: exit code $EXIT_CODE"
    db="$data/Quillora/Settings.sqlite"
    # Without a stored position the computed default is stored: the 0-by-0 reference window centred.
    expected="3000,2000"
    [ "$case" = empty ] && expected="$((${screen%x*} / 2)),$((${screen#*x} / 2))"
    [ "$(record_value "$db" 1),$(record_value "$db" 2)" = "$expected" ] ||
      fail "$screen $case: stored position $(record_value "$db" 1),$(record_value "$db" 2), expected $expected"
  done
  # This screen's X server and window manager are done with.
  kill "${E2E_PIDS[-1]}" "${E2E_PIDS[-2]}" 2>/dev/null || true
done
echo "window on screen: inside the available area on both screens, the stored position kept"
