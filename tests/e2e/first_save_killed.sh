#!/usr/bin/env bash
# The program killed at each write step of its first save (each call that opens, writes, syncs, closes or
# removes the settings database or its journal, killed in turn at its first, second, ... use) leaves
# files that the next "Quit" still stores its row in, every time.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
command -v strace >/dev/null || fail "strace is missing (scripts/setup.sh installs it)"
log="$out/first_save_killed.log"
: >"$log"

# Runs the program (under the command given before it, if any) and clicks "Quit" as soon as it is
# enabled; sets EXIT_CODE. The window is searched by name: under strace the pid is strace's.
run_and_quit() {
  local window=""
  XDG_DATA_HOME="$data" "$@" "$program" >>"$log" 2>&1 &
  local pid=$!
  window=$(wait_for_window "$pid" "^Preferences$" any) || fail "the Preferences window did not appear"
  # The program ends (stored, or killed), or a failed save waits in its message box: note it, and
  # dismiss it.
  MESSAGE_SHOWN=no
  click_quit "$window" "$pid"
  if kill -0 "$pid" 2>/dev/null; then
    MESSAGE_SHOWN=yes
    xdotool key --clearmodifiers Return
  fi
  wait_for_exit "$pid"
}

db="$data/Quillora/Settings.sqlite"
# Describes what the kill left, looking at a copy: opening the file itself would already roll back a
# journal left behind, which is the next run's work.
describe_files() {
  local copy size="none" table="-" journal=none
  [ -e "$db-journal" ] && journal=left
  [ -e "$db" ] || { echo "no file, journal $journal"; return; }
  size=$(stat -c %s "$db")
  copy=$(mktemp -d)
  cp "$db" "$copy/s.sqlite"
  table=$(sqlite3 "$copy/s.sqlite" "SELECT count(*) FROM sqlite_master WHERE name = 'Prefs'" 2>/dev/null || echo "?")
  rm -rf "$copy"
  echo "file $size bytes, Prefs tables $table without the journal, journal $journal"
}

points=0
recovered=0
without_table=0
for call in openat write pwrite64 fsync fdatasync ftruncate close unlink; do
  for n in $(seq 1 50); do
    rm -rf "$data/Quillora"
    write_valid_legacy 100 120
    # A leak check cannot run under a tracer (it traces the process itself), so it is off for this run.
    run_and_quit env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      strace -f -qq -o /dev/null -P "$db" -P "$db-journal" \
      -e "inject=$call:signal=KILL:when=$n"
    if [ "$EXIT_CODE" = 0 ]; then
      # The save ran to its end without the kill hitting: every point of this call is covered.
      [ "$(record_value "$db" 1)" = 100 ] || fail "an uninterrupted save under strace stored no row"
      break
    fi
    [ "$EXIT_CODE" = 137 ] || fail "$call #$n: exit code $EXIT_CODE, expected the kill (137)"
    points=$((points + 1))
    state=$(describe_files)
    # A file without the table is what the save before this fix could not get past.
    case "$state" in *"Prefs tables 0"* | *"Prefs tables ?"*) without_table=$((without_table + 1)) ;; esac
    run_and_quit
    if [ "$EXIT_CODE" = 0 ] && [ "$(record_value "$db" 1)" = 100 ] && [ "$(record_value "$db" 18)" = "My text copy" ] &&
      [ "$(sqlite3 "$db" 'SELECT count(*) FROM Prefs')" = 1 ]; then
      recovered=$((recovered + 1))
      echo "$call #$n killed: $state; the next Quit stored the row" | tee -a "$log"
    else
      echo "$call #$n killed: $state; the next Quit failed with exit code $EXIT_CODE (message shown: $MESSAGE_SHOWN)" | tee -a "$log"
    fi
  done
done
echo "first save killed: $points kill points, $recovered recovered, $without_table left a file without the table"
[ "$points" -ge 10 ] || fail "only $points kill points were reached"
[ "$recovered" = "$points" ] || fail "$((points - recovered)) of $points kills broke the next save"
