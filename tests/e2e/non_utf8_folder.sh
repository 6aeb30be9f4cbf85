#!/usr/bin/env bash
# An application-data folder whose name is not UTF-8 (a Latin-1 "é") is used as it is: the window
# opens on the "Preferences.txt" there, and "Quit" stores the row in "Settings.sqlite" beside it. The
# home folder is named so too: the export folder, unset, is its Desktop, stored byte for byte.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
latin1="$data/d$(printf '\351')"
write_legacy_cr "$latin1/Quillora/Preferences.txt" 100 120 "${VALID_LEGACY_REST[@]}"
XDG_DATA_HOME="$latin1" HOME="$latin1" "$program" >"$out/non_utf8_folder.log" 2>&1 &
pid=$!
window=$(wait_for_window "$pid" "^Preferences$" any) || fail "the Preferences window did not appear (a message box instead?)"
quit_and_wait "$window" "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"
db="$latin1/Quillora/Settings.sqlite"
[ -f "$db" ] || fail "no settings database in the folder"
[ "$(record_value "$db" 1)" = 100 ] && [ "$(record_value "$db" 18)" = "My text copy" ] || fail "the row was not stored"
[ "$(record_value "$db" 4)" = "$latin1/Desktop" ] || fail "the export folder is stored as '$(record_value "$db" 4)'"
echo "non-UTF-8 folder: the legacy file was read and the row stored beside it"
