# Shared by the end-to-end checks: a private X server with a window manager, and small helpers.
# Usage: source it, then call start_desktop; everything started is stopped on exit.

set -euo pipefail

# Every wait below ends as soon as its state is there; its limit only guards against a hang, far above
# the time anything takes on a loaded two-core machine.
E2E_GUARD=${E2E_GUARD:-120}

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
# E2E_SCREEN sets the screen size (default 1280x800). Now and then, on a crowded machine, the window
# manager cannot open the display it was given and ends at once: it is started again.
start_desktop() {
  local fifo display="" wm tries
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x800}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  read -r -t "$E2E_GUARD" display <"$fifo" || true
  rm -f "$fifo"
  [ -n "$display" ] || fail "no X server could be started"
  export DISPLAY=":$display"
  for tries in 1 2 3 4 5; do
    openbox >>"${out:-/tmp}/openbox.log" 2>&1 &
    wm=$!
    E2E_PIDS+=($wm)
    # The window manager is ready once it has claimed the screen.
    wm_ready_or_gone() { wm_ready || ended "$wm"; }
    wait_until "the window manager" wm_ready_or_gone
    wm_ready && return 0
    sleep 0.5
  done
  fail "the window manager did not start in $tries tries (${out:-/tmp}/openbox.log)"
}

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Runs the command until it succeeds, or returns 1 after the hang guard.
poll() {
  local deadline=$((SECONDS + E2E_GUARD))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Runs the command until it succeeds; fails, naming what it waited for, after the hang guard.
wait_until() {
  local what=$1
  shift
  poll "$@" || fail "waited ${E2E_GUARD}s for $what"
}

# Waits for a visible window of the process whose name matches and prints its id; returns 1 when the
# process ends first. With "any" as third argument, any window of this check's display will do: under
# a tracer the pid is the tracer's.
wait_for_window() {
  local pid=$1 name=$2 owner=(--pid "$1") id=""
  [ "${3:-}" != any ] || owner=()
  window_or_end() {
    id=$(xdotool search --all --onlyvisible "${owner[@]}" --name "$name" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] || ended "$pid"
  }
  poll window_or_end && [ -n "$id" ] && echo "$id"
}

# Waits for the process (a child of this shell) to end and sets EXIT_CODE.
# Not to be called in a command substitution: only this shell can wait for its child.
wait_for_exit() {
  if ! poll ended "$1"; then
    kill "$1" 2>/dev/null || true
    fail "the program did not end within ${E2E_GUARD}s"
  fi
  EXIT_CODE=0
  wait "$1" || EXIT_CODE=$?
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

# Waits for exactly one open menu, at another left edge than the one given (the menu open before a
# key moved to the next one), and prints its left edge.
open_menu_x() {
  local pid=$1 window=$2 previous=${3:-none} menus=""
  one_menu_moved() {
    menus=$(open_menus "$pid" "$window")
    [ "$(printf '%s' "$menus" | grep -c .)" = 1 ] && [ "${menus%% *}" != "$previous" ]
  }
  wait_until "one open menu (not at $previous; last seen: '${menus}')" one_menu_moved
  echo "${menus%% *}"
}

# Waits until no menu of the window is open.
wait_menus_closed() {
  no_menu_open() { [ -z "$(open_menus "$1" "$2")" ]; }
  wait_until "the menus to close" no_menu_open "$1" "$2"
}

# Presses keys in the window. The X server delivers them in order, so what follows waits for the state
# it needs rather than for a time.
press() {
  xdotool key --clearmodifiers "$@"
}

# A check that something does NOT happen can only be given a moment: on a slow machine it may pass
# when it should not, never fail when it should pass.
settle() {
  sleep "${1:-1}"
}

# The darkest grey level (0 black to 1 white) of a region WxH+X+Y of the window's content area
# (window coordinates of the design).
content_darkest() {
  local id=$1 region=$2 HEIGHT x y
  HEIGHT=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^HEIGHT=//p')
  x=${region#*+}
  y=${x#*+}
  x=${x%%+*}
  import -window "$id" png:- 2>/dev/null |
    convert png:- -crop "${region%%+*}+$x+$((y + HEIGHT - 560))" +repage -colorspace Gray -format '%[fx:minima]' info:
}

# "Quit" is enabled when its caption is drawn black, disabled when it is drawn grey; before the first
# paint the button is neither.
quit_enabled() { awk -v d="$(content_darkest "$1" 36x14+322+513)" 'BEGIN { exit !(d != "" && d < 0.3) }'; }
quit_disabled() { awk -v d="$(content_darkest "$1" 36x14+322+513)" 'BEGIN { exit !(d > 0.5 && d < 0.9) }'; }
wait_quit_enabled() { wait_until "\"Quit\" to be enabled" quit_enabled "$1"; }
wait_quit_disabled() { wait_until "\"Quit\" to be disabled" quit_disabled "$1"; }

# The red mark beside a default name (content-area region WxH+X+Y) shows.
mark_shown() {
  local id=$1 region=$2 HEIGHT x y
  HEIGHT=$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^HEIGHT=//p')
  x=${region#*+}
  y=${x#*+}
  x=${x%%+*}
  import -window "$id" png:- 2>/dev/null |
    convert png:- -crop "${region%%+*}+$x+$((y + HEIGHT - 560))" +repage -format '%[fx:minima.g] %[fx:maxima.r]' info: |
    awk '{ exit !($1 < 0.5 && $2 > 0.7) }'
}
MARK_TEXT_NAME=20x22+582+110
MARK_IMAGE_NAME=20x22+582+212

# Runs an action (the words before "--") until the state (the command after it) holds. On a crowded
# machine a click that reaches a window the window manager is still placing can be lost, so an action
# without effect after a few seconds is run again; an action repeated behind a slow first one finds
# its work done already (the program ended, a modal message up, the field's text replaced again).
# The state must not hold before the action has run.
act_until() {
  local action=() deadline=$((SECONDS + E2E_GUARD)) next=0
  while [ "$1" != -- ]; do action+=("$1"); shift; done
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    if [ "$SECONDS" -ge "$next" ]; then
      "${action[@]}" 2>/dev/null || true
      next=$((SECONDS + 5))
    fi
    sleep 0.1
  done
}

# Clicks at a point of the window's content area until the command succeeds.
click_until() {
  local window=$1 x=$2 y=$3
  shift 3
  act_until click_content "$window" "$x" "$y" -- "$@"
}

ended() { ! kill -0 "$1" 2>/dev/null; }

# A window other than the one given is on screen: the program's message box.
message_shown() { xdotool search --onlyvisible --name "." 2>/dev/null | grep -vqx "$1"; }

# Clicks "Quit" once it is enabled, until the program ends or shows a message box; fails the check
# when neither comes.
click_quit() {
  local window=$1 pid=$2
  wait_quit_enabled "$window"
  ended_or_message() { ended "$pid" || message_shown "$window"; }
  click_until "$window" 340 520 ended_or_message || fail "the program neither ended nor showed a message"
}

# Clicks "Quit" once it is enabled and waits for the program to end; sets EXIT_CODE. A message box in
# place of the end fails the check at once.
quit_and_wait() {
  local window=$1 pid=$2
  click_quit "$window" "$pid"
  ended "$pid" || fail "a message box appeared in place of the end of the program"
  wait_for_exit "$pid"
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
  wait_until "the Preferences window to be active" activate "$window"
  wait_until "the Preferences window to be framed" framed "$window"
  wait_quit_enabled "$window"  # painted, and its checks pass
}

# The window manager has framed the window.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

activate() { timeout 10 xdotool windowactivate --sync "$1" 2>/dev/null && [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Succeeds when the command fails.
not() { ! "$@"; }
