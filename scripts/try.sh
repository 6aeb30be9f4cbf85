#!/usr/bin/env bash
# Builds the program and starts it on samples/Preferences.txt in a new temporary application-data
# folder, so that the person's own folders stay untouched. After "Quit" it says where the settings
# database was written.
set -euo pipefail
cd "$(dirname "$0")/.."
# The command that builds and starts the program; the end-to-end check puts a built program in place.
run=${QUILLORA_TRY_RUN:-./scripts/run.sh}
source scripts/lib/display.sh
require_display

data=$(mktemp -d "${TMPDIR:-/tmp}/quillora-try.XXXXXX")
mkdir "$data/Quillora"
cp samples/Preferences.txt "$data/Quillora/"
echo "Trying the program in $data"

status=0
XDG_DATA_HOME="$data" $run || status=$?

db="$data/Quillora/Settings.sqlite"
if [ -f "$db" ]; then
  echo "The settings database was written to $db"
elif [ "$status" -eq 0 ]; then
  echo "No settings database was written (only \"Quit\" stores the values); the trial folder is $data"
else
  echo "The program ended with exit status $status and wrote no settings database; the trial folder is $data"
fi
exit "$status"
