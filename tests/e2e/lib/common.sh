# Shared by the end-to-end checks: a private X server with a window manager, and small helpers.
# Usage: source it, then call start_desktop; everything started is stopped on exit.

set -euo pipefail

E2E_PIDS=()
cleanup_desktop() {
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup_desktop EXIT

# Takes the check's arguments (the program, the output folder), starts the desktop and makes an empty
# application-data folder in $data; sets $program and $out.
begin_check() {
  program=$1
  out=$2
  mkdir -p "$out"
  start_desktop
  data=$(mktemp -d)
  trap 'cleanup_desktop; rm -rf "$data"' EXIT
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The X server picks a free display itself (-displayfd), so checks run side by side never share one.
# E2E_SCREEN sets the screen size (default 1280x800).
start_desktop() {
  local fifo display=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x800}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  read -r -t 10 display <"$fifo" || true
  rm -f "$fifo"
  [ -n "$display" ] || fail "no X server could be started"
  export DISPLAY=":$display"
  openbox >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  # The window manager is ready once it has claimed the screen.
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}

# Waits until the process has a visible window whose name matches; prints its id.
wait_for_window() {
  local pid=$1 name=$2 seconds=${3:-20} id
  for _ in $(seq $((seconds * 10))); do
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits for the process (a child of this shell) to end and sets EXIT_CODE. Fails after the given seconds.
# Not to be called in a command substitution: only this shell can wait for its child.
wait_for_exit() {
  local pid=$1 seconds=${2:-20}
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      EXIT_CODE=0
      wait "$pid" || EXIT_CODE=$?
      return 0
    fi
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  fail "the program did not end within ${seconds}s"
}

screenshot() {
  import -window root "$1" 2>/dev/null || xwd -root -silent | convert xwd:- "$1"
}

# Clicks at a point of the window's content area (window coordinates of the design). The content
# area sits below the menu bar: its height is the window's height less the content's height.
click_content() {
  local id=$1 x=$2 y=$3 contentHeight=${4:-560}
  eval "$(xdotool getwindowgeometry --shell "$id")"
  local menuBar=$((HEIGHT - contentHeight))
  xdotool mousemove --window "$id" "$x" $((y + menuBar)) click 1
}

# Prints column xN of the one row of Prefs.
record_value() {
  sqlite3 "$1" "SELECT x$2 FROM Prefs LIMIT 1"
}

# Writes a legacy file with carriage-return line endings, one argument a line.
write_legacy_cr() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\r' "$@" >"$file"
}

# Lines 3 to 29 of a legacy file whose values pass every entry check, with distinct values.
VALID_LEGACY_REST=(1 "" 0 1 25 1 "My image" 6 1 80 0 "someone@example.com" "me@example.com" "" "Clipboard item"
  "My text copy" "My image copy" 3 "" "backup-2026-12-01.zip" "2026-12-01" 1 2 1 0 1 1)

# Writes "Preferences.txt" into $data with the window position given and VALID_LEGACY_REST.
write_valid_legacy() {
  write_legacy_cr "$data/Quillora/Preferences.txt" "$1" "$2" "${VALID_LEGACY_REST[@]}"
}

# Prints "x y" of each menu open below the window's menu bar (Qt's pop-up windows of the process),
# left to right.
open_menus() {
  local pid=$1 window=$2 id
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local top=$((Y - 40)) bottom=$((Y + 60))
  for id in $(xdotool search --all --onlyvisible --pid "$pid" --class . 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    eval "$(xdotool getwindowgeometry --shell "$id")"
    [ "$Y" -ge "$top" ] && [ "$Y" -le "$bottom" ] && [ "$HEIGHT" -gt 20 ] && echo "$X $Y"
  done | sort -n
}

# Waits a moment for exactly one open menu and prints its left edge; fails otherwise.
open_menu_x() {
  local pid=$1 window=$2 menus=""
  for _ in $(seq 20); do
    menus=$(open_menus "$pid" "$window")
    [ "$(printf '%s' "$menus" | grep -c .)" = 1 ] && break
    sleep 0.1
  done
  [ "$(printf '%s' "$menus" | grep -c .)" = 1 ] || fail "expected one open menu, found: '${menus}'"
  echo "${menus%% *}"
}

# Presses keys in the window, then lets the program catch up.
press() {
  xdotool key --clearmodifiers "$@"
  sleep 0.4
}

# How much a region WxH+X+Y differs between two screenshots: the root mean square of the colour
# differences, from 0 (alike) to 1.
region_difference() {
  local a b
  a=$(mktemp --suffix=.png)
  b=$(mktemp --suffix=.png)
  convert "$1" -crop "$3" +repage "$a"
  convert "$2" -crop "$3" +repage "$b"
  compare -metric RMSE "$a" "$b" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
  rm -f "$a" "$b"
}

# Writes the legacy file from the arguments (one a line, carriage-return endings), starts the program
# on it with its log in $out/NAME.log, and waits for the Preferences window, active; sets $pid and
# $window.
open_preferences() {
  local log=$1
  shift
  write_legacy_cr "$data/Quillora/Preferences.txt" "$@"
  XDG_DATA_HOME="$data" "$program" >"$out/$log.log" 2>&1 &
  pid=$!
  window=$(wait_for_window "$pid" "^Preferences$") || fail "the Preferences window did not appear"
  sleep 1
  xdotool windowactivate --sync "$window" 2>/dev/null || true
}
