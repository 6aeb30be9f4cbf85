#!/usr/bin/env bash
# A save that has returned survives a power cut: under strace, the settings folder is synced after
# the journal's removal ends the transaction, for a first save (new file) and for a save over the
# existing row; a new file's folder entry is synced before the save writes its journal. When that
# last sync fails, the values are stored all the same and the person is told they may not survive.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
command -v strace >/dev/null || fail "strace is missing (scripts/setup.sh installs it)"
folder="$data/Quillora"
db="$folder/Settings.sqlite"

# Starts the program on a legacy file whose first value is the second argument, under strace (more
# arguments go to strace); the trace goes to $out/save_synced-NAME.trace. Sets PID, WINDOW and TRACE.
start_traced() {
  local name=$1
  write_valid_legacy "$2" 120
  shift 2
  TRACE="$out/save_synced-$name.trace"
  # A leak check cannot run under a tracer (it traces the process itself), so it is off for this run.
  XDG_DATA_HOME="$data" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -o "$TRACE" -e trace=openat,unlink,unlinkat,fsync,fdatasync "$@" "$program" >"$out/save_synced-$name.log" 2>&1 &
  PID=$!
  # Under strace the pid is strace's: the window is found by its name (this check's display has no other).
  WINDOW=$(wait_for_window "$PID" "^Preferences$" any) || fail "$name: the Preferences window did not appear"
}

# Runs one save under strace, which must succeed.
traced_save() {
  start_traced "$1" "$2"
  quit_and_wait "$WINDOW" "$PID"
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE, expected 0"
  [ "$(record_value "$db" 1)" = "$2" ] || fail "$1: the row was not stored"
}

# The number of the fdatasync call that syncs the folder after the journal's removal, among the
# calls of the thread that removed the journal (strace counts each thread's calls apart).
last_sync_number() {
  awk -v journal="\"$db-journal\"" '
    $2 ~ /^fdatasync\(/ { count[$1]++; if ($1 == saver) { print count[$1]; exit } }
    saver == "" && $2 ~ /^unlink(at)?\(/ && index($0, journal) && / = 0$/ { saver = $1 }' "$1"
}

# Reads a trace (threads' calls that strace split in two are joined again) and prints, in order, the
# events that matter: "create" (the new database file), "journal" (the journal opened), "unlink"
# (the journal removed) and "folder-sync" (an fsync or fdatasync of a descriptor open on the folder).
events() {
  awk -v folder="\"$folder\"" -v db="\"$db\"" -v journal="\"$db-journal\"" '
    / <unfinished \.\.\.>$/ { sub(/ <unfinished \.\.\.>$/, ""); pending[$1] = $0; next }
    /<\.\.\. [a-z0-9]+ resumed>/ { rest = $0; sub(/^.*resumed>/, "", rest); $0 = pending[$1] rest }
    {
      call = $0; sub(/^[0-9]+ +/, "", call)
      result = call; sub(/^.*= /, "", result); sub(/ .*$/, "", result)
      if (call ~ /^openat\(/) {
        split(call, args, ", ")
        if (result ~ /^[0-9]+$/) onFolder[result] = (args[2] == folder)
        if (args[2] == db && call ~ /O_EXCL/ && result ~ /^[0-9]+$/) print "create"
        if (args[2] == journal && result ~ /^[0-9]+$/) print "journal"
      } else if (call ~ /^unlink(at)?\(/ && index(call, journal) && result == "0") {
        print "unlink"
      } else if (call ~ /^f(data)?sync\(/) {
        fd = call; sub(/^f(data)?sync\(/, "", fd); sub(/\).*$/, "", fd)
        if (onFolder[fd] && result == "0") print "folder-sync"
      }
    }' "$1"
}

# Whether the events hold the first pattern (a sequence of events, each after the one before).
in_order() {
  local list=$1
  shift
  printf '%s\n' "$list" | awk -v want="$*" 'BEGIN { n = split(want, w, " "); i = 1 } i <= n && $0 == w[i] { i++ } END { exit i <= n }'
}

traced_save first 100
[ "$(sqlite3 "$db" 'SELECT count(*) FROM Prefs')" = 1 ] || fail "first: Prefs has not exactly one row"
first=$(events "$TRACE")
first_trace=$TRACE
echo "first save: $(printf '%s' "$first" | tr '\n' ' ')"
in_order "$first" create folder-sync journal || fail "first save: the new file's folder entry is not synced before the journal"
in_order "$first" unlink folder-sync || fail "first save: the folder is not synced after the journal's removal"

# Other values: SQLite writes nothing, and so neither journals nor syncs, for a row left as it was.
traced_save again 101
[ "$(sqlite3 "$db" 'SELECT count(*) FROM Prefs')" = 1 ] || fail "again: Prefs has not exactly one row"
again=$(events "$TRACE")
echo "save over the row: $(printf '%s' "$again" | tr '\n' ' ')"
in_order "$again" create && fail "again: the existing file was created anew"
in_order "$again" unlink folder-sync || fail "save over the row: the folder is not synced after the journal's removal"

# The last sync of a first save fails (EIO injected into that very call): the row is in the new file
# already, which is kept, and the program says so in a message of its own, then ends with exit code 1.
number=$(last_sync_number "$first_trace")
[ -n "$number" ] || fail "no folder sync after the journal's removal in the trace"
rm "$db"
start_traced failed_sync 102 -e inject=fdatasync:error=EIO:when="$number"
click_quit "$WINDOW" "$PID"
message_shown "$WINDOW" || fail "failed sync: the program ended without a message"
screenshot "$out/save_synced-failed-sync-message.png"
xdotool key --clearmodifiers Return
wait_for_exit "$PID"
grep -Eq '^[0-9]+ +fdatasync\([0-9]+\) += -1 EIO .*INJECTED' "$TRACE" || fail "failed sync: no failure was injected"
[ "$EXIT_CODE" = 1 ] || fail "failed sync: exit code $EXIT_CODE, expected 1"
[ -f "$db" ] || fail "failed sync: the new file holding the row was removed"
[ "$(record_value "$db" 1)" = 102 ] || fail "failed sync: the row in the file is not the one written"
echo "failed last sync of a first save: message shown, exit code 1, the new file kept with the row"
echo "save synced: the folder is synced after the journal's removal, and after a new file's creation"
