#!/usr/bin/env bash
# A save that has returned survives a power cut: under strace, the settings folder is synced after
# the journal's removal ends the transaction, for a first save (new file) and for a save over the
# existing row; a new file's folder entry is synced before the save writes its journal. When that
# last sync fails, the values are stored all the same and the person is told they may not survive.
# When the new file's folder sync or the journal's removal fails on a first save, nothing is stored:
# the plain failure's message, exit code 1, and the folder holds what it held before the save.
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

# The call of a trace that removes the journal, as strace's injection counts it: the system call's
# name and its number among that thread's calls of that name.
journal_removal_call() {
  awk -v journal="\"$db-journal\"" '
    $2 ~ /^unlink(at)?\(/ {
      name = $2; sub(/\(.*$/, "", name); count[$1 " " name]++
      if (index($0, journal)) { print name, count[$1 " " name]; exit }
    }' "$1"
}

# The number of the fsync that makes a new file's folder entry durable, among the fsync calls of the
# thread that created the file.
creation_sync_number() {
  awk -v folder="\"$folder\"" -v db="\"$db\"" '
    $2 ~ /^fsync\(/ { count[$1]++ }
    $2 ~ /^openat\(/ {
      split($0, args, ", ")
      if (args[2] == folder) onFolder[$1 " " $NF] = 1
      if (args[2] == db && /O_EXCL/ && $NF ~ /^[0-9]+$/) creator = $1
    }
    creator != "" && $1 == creator && $2 ~ /^fsync\(/ {
      fd = $2; sub(/^fsync\(/, "", fd); sub(/\).*$/, "", fd)
      if (onFolder[$1 " " fd]) { print count[$1]; exit }
    }' "$1"
}

# The size (WIDTHxHEIGHT) of the message box on screen beside the window given: boxes of one text
# are of one size, and the two messages of a failed save differ in length.
message_box_size() {
  local box
  box=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$1" | head -n 1)
  [ -n "$box" ] || return 0
  xdotool getwindowgeometry --shell "$box" | awk -F= '$1 == "WIDTH" { w = $2 } $1 == "HEIGHT" { h = $2 } END { print w "x" h }'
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

# The plain failure's message box, for the failures below to be compared with: a file that is no
# database gives "An error has occured".
printf 'not a database\n' >"$db"
start_traced plain_failure 103
click_quit "$WINDOW" "$PID"
message_shown "$WINDOW" || fail "plain failure: the program ended without a message"
plain_failure_box=$(message_box_size "$WINDOW")
screenshot "$out/save_synced-plain-failure-message.png"
xdotool key --clearmodifiers Return
wait_for_exit "$PID"
[ "$EXIT_CODE" = 1 ] || fail "plain failure: exit code $EXIT_CODE, expected 1"
rm "$db"

# A first save with one call failed (EIO injected by the strace arguments given) stores nothing: the
# plain failure's message, exit code 1, and the folder holds exactly what it held before the save.
failed_first_save() {
  local name=$1 before after box
  shift
  start_traced "$name" 104 "$@"
  before=$(ls -A "$folder")
  click_quit "$WINDOW" "$PID"
  message_shown "$WINDOW" || fail "$name: the program ended without a message"
  box=$(message_box_size "$WINDOW")
  screenshot "$out/save_synced-$name-message.png"
  xdotool key --clearmodifiers Return
  wait_for_exit "$PID"
  grep -Eq '^[0-9]+ +[a-z0-9]+\(.* = -1 EIO .*INJECTED' "$TRACE" || fail "$name: no failure was injected"
  [ "$box" = "$plain_failure_box" ] ||
    fail "$name: the message box is $box, the plain failure's (\"An error has occured\") is $plain_failure_box"
  [ "$EXIT_CODE" = 1 ] || fail "$name: exit code $EXIT_CODE, expected 1"
  after=$(ls -A "$folder")
  echo "$name: message shown, exit code 1, the folder after the save holds: $(echo $after)"
  [ "$after" = "$before" ] ||
    fail "$name: the folder held '$(echo $before)' before the save and holds '$(echo $after)' after it"
}

# The journal's removal is what commits: when it fails, the new file and its journal are removed.
read -r removal removal_number <<<"$(journal_removal_call "$first_trace")"
[ -n "$removal_number" ] || fail "no removal of the journal in the trace of the first save"
failed_first_save failed_journal_removal -e inject="$removal":error=EIO:when="$removal_number"

# The new file's folder entry cannot be made durable: the save goes no further, the new file removed.
number=$(creation_sync_number "$first_trace")
[ -n "$number" ] || fail "no folder sync after the new file's creation in the trace of the first save"
failed_first_save failed_creation_sync -e inject=fsync:error=EIO:when="$number"
echo "save synced: the folder is synced after the journal's removal, and after a new file's creation"
