#!/usr/bin/env bash
# A save that has returned survives a power cut: under strace, the settings folder is synced after
# the journal's removal ends the transaction, for a first save (new file) and for a save over the
# existing row; a new file's folder entry is synced before the save writes its journal.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
command -v strace >/dev/null || fail "strace is missing (scripts/setup.sh installs it)"
folder="$data/Quillora"
db="$folder/Settings.sqlite"

# Runs one save of a legacy file whose first value is the second argument, under strace; the trace
# goes to $out/save_synced-NAME.trace.
traced_save() {
  write_valid_legacy "$2" 120
  local trace="$out/save_synced-$1.trace" window
  # A leak check cannot run under a tracer (it traces the process itself), so it is off for this run.
  XDG_DATA_HOME="$data" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -o "$trace" -e trace=openat,unlink,unlinkat,fsync,fdatasync "$program" >"$out/save_synced-$1.log" 2>&1 &
  local pid=$!
  # Under strace the pid is strace's: the window is found by its name (this check's display has no other).
  window=$(wait_for_window "$pid" "^Preferences$" any) || fail "$1: the Preferences window did not appear"
  quit_and_wait "$window" "$pid"
  [ "$EXIT_CODE" = 0 ] || fail "$1: exit code $EXIT_CODE, expected 0"
  [ "$(record_value "$db" 1)" = "$2" ] || fail "$1: the row was not stored"
  TRACE=$trace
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
echo "save synced: the folder is synced after the journal's removal, and after a new file's creation"
