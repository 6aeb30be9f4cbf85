#!/usr/bin/env bash
# A legacy file with carriage-return line endings opens in a real window; "Quit" leaves the 40 expected
# values in "Settings.sqlite" and ends with exit code 0. Screenshots of the four pages are kept.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
write_valid_legacy 100 120
XDG_DATA_HOME="$data" "$program" >"$out/quit_saves.log" 2>&1 &
pid=$!

window=$(wait_for_window "$pid" "^Preferences$") || fail "the Preferences window did not appear"
sleep 1.5
for page in settings export mail backup; do
  screenshot "$out/page-$page.png"
  xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+Tab 2>/dev/null || true
  sleep 0.4
done
click_content "$window" 340 520
wait_for_exit "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"

db="$data/Quillora/Settings.sqlite"
[ -f "$db" ] || fail "no settings database"
expected=(100 120 1 DESKTOP 0 1 25 1 "My image" 6 1 80 1 "someone@example.com" "me@example.com" ""
  "Clipboard item" "My text copy" "My image copy" 3 DESKTOP "backup-2026-12-01.zip" "2026-12-01" 1 2 1 0 1 1
  "" "" "" "" "" "" "" "" "" "" "")
for column in $(seq 1 40); do
  value=$(record_value "$db" "$column")
  want=${expected[$((column - 1))]}
  if [ "$want" = DESKTOP ]; then
    case "$value" in /*Desktop) ;; *) fail "x$column is '$value', expected the Desktop's path" ;; esac
  elif [ "$value" != "$want" ]; then
    fail "x$column is '$value', expected '$want'"
  fi
done
[ "$(sqlite3 "$db" 'SELECT count(*) FROM Prefs')" = 1 ] || fail "Prefs has more than one row"
echo "quit saves: 40 values stored, exit code 0"
