#!/usr/bin/env bash
# "Show" on the Export page hands the default export folder to the desktop's opener as one file URL,
# in one run, however its name reads to a shell. A logging stand-in for the opener ("xdg-open") is
# first on PATH; a shell taking the name apart would log other arguments or make files here.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"

folder="$data/a;touch x \$(touch y)"
mkdir -p "$folder"
rest=("${VALID_LEGACY_REST[@]}")
rest[1]=$folder  # line 4, the default export folder
write_legacy_cr "$data/Quillora/Preferences.txt" 100 120 "${rest[@]}"

bin="$data/bin"
mkdir -p "$bin"
log="$data/opener.log"
cat >"$bin/xdg-open" <<SCRIPT
#!/bin/sh
{ printf '%s' "\$#"; for a in "\$@"; do printf '\t%s' "\$a"; done; printf '\n'; } >>'$log'
SCRIPT
chmod +x "$bin/xdg-open"
cwd="$data/cwd"
mkdir -p "$cwd"

(cd "$cwd" && XDG_DATA_HOME="$data" XDG_CURRENT_DESKTOP="" PATH="$bin:$PATH" exec "$program") >"$out/show_folder.log" 2>&1 &
pid=$!
window=$(wait_for_window "$pid" "^Preferences$") || fail "the Preferences window did not appear"
wait_until "the Preferences window to be active" activate "$window"
wait_quit_enabled "$window"
press ctrl+Tab
click_content "$window" 288 160  # "Show"
wait_until "the opener to run" test -s "$log"
settle  # a second run of the opener would show now
screenshot "$out/show_folder.png"
quit_and_wait "$window" "$pid"
[ "$EXIT_CODE" = 0 ] || fail "exit code $EXIT_CODE, expected 0"

[ -s "$log" ] || fail "the opener was not run"
expected="$(printf '1\tfile://%s' "${folder// /%20}")"
runs=$(wc -l <"$log")
[ "$runs" = 1 ] || fail "the opener ran $runs times: $(cat "$log")"
[ "$(cat "$log")" = "$expected" ] || fail "the opener got '$(cat "$log")', expected '$expected'"
[ -z "$(ls -A "$cwd")" ] || fail "something ran in the working folder: $(ls -A "$cwd")"
[ ! -e "$data/x" ] && [ ! -e "$data/y" ] && [ ! -e "$folder/x" ] || fail "a shell ran part of the name"
echo "show folder: one run of the opener with the folder's file URL"
