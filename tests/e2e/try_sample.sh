#!/usr/bin/env bash
# The newcomer's command, scripts/try.sh, with the built program in place of the build: the window
# shows the sample's values, "Quit" stores them in the trial folder, the script says where, and the
# person's own folders get nothing.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
repo=$(cd "$(dirname "$0")/../.." && pwd)
home="$data/home"  # the person's home, with no application-data folder of its own
mkdir -p "$home"
sample=$(md5sum <"$repo/samples/Preferences.txt")
cat >"$data/run-built.sh" <<RUN
#!/bin/sh
echo \$\$ >"$data/program.pid"
exec "$program"
RUN
chmod +x "$data/run-built.sh"

HOME="$home" TMPDIR="$data" QUILLORA_TRY_RUN="$data/run-built.sh" env -u XDG_DATA_HOME \
  bash "$repo/scripts/try.sh" >"$out/try_sample.log" 2>&1 &
script=$!
wait_until "the program to be started" test -s "$data/program.pid"
window=$(wait_for_window "$(cat "$data/program.pid")" "^Preferences$") || fail "the Preferences window did not appear"
wait_quit_enabled "$window"
screenshot "$out/try-sample.png"
quit_and_wait "$window" "$script"
[ "$EXIT_CODE" = 0 ] || fail "try.sh ended with $EXIT_CODE: $(cat "$out/try_sample.log")"

db=$(sed -n 's/^The settings database was written to //p' "$out/try_sample.log")
case "$db" in "$data"/quillora-try.*/Quillora/Settings.sqlite) ;; *) fail "try.sh named '$db'" ;; esac
[ -f "$db" ] || fail "no settings database at $db"
[ "$(sqlite3 "$db" 'SELECT count(*) FROM Prefs')" = 1 ] || fail "Prefs does not hold one row"
[ "$(record_value "$db" 18)" = "$(tr '\r' '\n' <"$repo/samples/Preferences.txt" | sed -n 18p)" ] ||
  fail "the stored text copy name is not the sample's"
[ -z "$(ls -A "$home")" ] || fail "the person's home got files: $(ls -A "$home")"
[ "$(md5sum <"$repo/samples/Preferences.txt")" = "$sample" ] || fail "the sample file was changed"
echo "try.sh: the sample opened in a trial folder, Quit stored it there, the home stayed empty"
