#!/usr/bin/env bash
# A legacy file with carriage-return line endings opens in a real window; "Quit" leaves the expected
# value in every column of Prefs in "Settings.sqlite" and ends with exit code 0. Screenshots of the
# four pages are kept.
#
# Four files, so that no two columns can trade places unseen: the texts and numbers differ from each
# other, and each on/off value follows the bits of its own number across the four runs.
source "$(dirname "$0")/lib/common.sh"
begin_check "$@"
db="$data/Quillora/Settings.sqlite"
export_folder="$data/Exports"
backup_folder="$data/Backups"
mkdir -p "$export_folder" "$backup_folder"

# The legacy file's lines as the program's table of them gives them (one row a line).
lines_table="$(dirname "$0")/../../prefs_window/legacy_lines.def"
line_count=$(grep -c '^LINE(' "$lines_table")
[ "$line_count" -gt 0 ] || fail "no lines in $lines_table"

# Line of each on/off value: the check boxes' lines, then the radio pair's (a step of its own, found by
# its control); the n-th is on in run r when bit r of n+1 is set.
mapfile -t flag_lines < <(sed -n 's/^LINE(\([0-9]*\), [A-Za-z0-9]*, Flag,.*/\1/p' "$lines_table")
radio_line=$(sed -n 's/^LINE(\([0-9]*\), [A-Za-z0-9]*, Own, "", RadioButtonA1,.*/\1/p' "$lines_table")
[ -n "$radio_line" ] || fail "no line of the radio pair RadioButtonA1 in $lines_table"
flag_lines+=("$radio_line")

# The columns of Prefs, as many as the settings writer makes (its kColumns).
writer="$(dirname "$0")/../../prefs_behaviour/settings_record.cpp"
column_count=$(sed -n 's/^constexpr int kColumns = \([0-9]*\);.*/\1/p' "$writer")
[ -n "$column_count" ] || fail "no 'constexpr int kColumns = N;' in $writer"
[ "$column_count" -ge "$line_count" ] || fail "$column_count columns in $writer for $line_count lines in $lines_table"

for run in 0 1 2 3; do
  declare -A line=(
    [1]=$((100 + run)) [2]=$((120 + run)) [4]=$export_folder [7]=$((25 + run)) [9]="Export $run"
    [10]=6 [12]=80 [13]=0 [14]="to$run@example.com" [15]="from$run@example.com" [16]="cc$run@example.com"
    [17]="Subject $run" [18]="Text copy $run" [19]="Image copy $run" [20]=3 [21]=$backup_folder
    [22]="backup-$run.zip" [23]="2026-12-0$((run + 1))" [25]=2
  )
  for i in "${!flag_lines[@]}"; do
    line[${flag_lines[$i]}]=$((((i + 1) >> run) & 1))
  done
  lines=()
  for n in $(seq 1 "$line_count"); do lines+=("${line[$n]:-}"); done

  rm -f "$db"
  open_preferences "quit_saves-$run" "${lines[@]}"
  if [ "$run" = 0 ]; then
    for page in settings export mail backup; do
      screenshot "$out/page-$page.png"
      press ctrl+Tab
    done
  fi
  quit_and_wait "$window" "$pid"
  [ "$EXIT_CODE" = 0 ] || fail "run $run: exit code $EXIT_CODE, expected 0"

  [ -f "$db" ] || fail "run $run: no settings database"
  # The columns as the program made them: x1, x2, ... in order, as many as the writer has.
  mapfile -t columns < <(sqlite3 "$db" "SELECT name FROM pragma_table_info('Prefs')")
  [ "${#columns[@]}" = "$column_count" ] || fail "run $run: Prefs has ${#columns[@]} columns, expected $column_count"
  for i in "${!columns[@]}"; do
    [ "${columns[$i]}" = "x$((i + 1))" ] || fail "run $run: column $((i + 1)) of Prefs is '${columns[$i]}'"
  done
  # What is stored: line N in xN as it is, but for x13, "Don't show PNG warning", which is always on;
  # a column past the lines is empty.
  line[13]=1
  for column in $(seq 1 "$column_count"); do
    value=$(record_value "$db" "$column")
    want=${line[$column]:-}
    [ "$value" = "$want" ] || fail "run $run: x$column is '$value', expected '$want'"
  done
  [ "$(sqlite3 "$db" 'SELECT count(*) FROM Prefs')" = 1 ] || fail "run $run: Prefs has more than one row"
  unset line
done
echo "quit saves: $column_count values stored in each of four runs, exit code 0"
