#!/usr/bin/env bash
# Builds the benchmark programs (optimised) and runs every benchmark. Each figure is a ratio to its
# baseline measured in this same run: the median of paired measurements, the two sides of a pair taken
# one right after the other and the order alternating from pair to pair, with the spread (min-max)
# of the pairs' ratios beside it and a verdict against its target.
#
#   bench/run.sh     BENCH_PAIRS=N pairs of each figure (default 30), BENCH_IDLE_S=S seconds at rest
#                    (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

pairs=${BENCH_PAIRS:-30}
idle_s=${BENCH_IDLE_S:-60}
bin=build/release/bench
started=$SECONDS

./scripts/setup.sh

echo "== Release build of the benchmark programs"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_exec bench_startup_quillora bench_plain_qt_window bench_legacy_reader

log=$(mktemp)
work=$(mktemp -d)
# The end-to-end checks' desktop: a private X server with a window manager.
# shellcheck source=../tests/e2e/lib/common.sh
source tests/e2e/lib/common.sh
trap 'cleanup_desktop; rm -rf "$work" "$log"' EXIT
mkdir "$work/Quillora"
cp samples/Preferences.txt "$work/Quillora/"
export XDG_DATA_HOME="$work"

field() { sed -n "s/.*$1=\([0-9]*\).*/\1/p"; }
# "median min max" of a column of numbers.
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "%s %s %s\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'; }
# For lines "program baseline": the median, min and max of the pairs' ratios, then the medians of
# each side.
pair_stats() {
  local file=$1
  read -r r_med r_min r_max < <(awk '{ printf "%.6f\n", $1 / $2 }' "$file" | stats)
  read -r a_med _ _ < <(awk '{ print $1 }' "$file" | stats)
  read -r b_med _ _ < <(awk '{ print $2 }' "$file" | stats)
  echo "$r_med $r_min $r_max $a_med $b_med"
}
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v + 0 <= l + 0) ? "met" : "NOT met" }'; }
# "ratio R (spread MIN-MAX over N pairs), target <= T, met" for a file of pairs.
figure() {
  local r_med r_min r_max
  read -r r_med r_min r_max _ _ < <(pair_stats "$1")
  printf "ratio %.3f (spread %.3f-%.3f over %d pairs), target <= %s, %s" "$r_med" "$r_min" "$r_max" \
    "$(wc -l <"$1")" "$2" "$(verdict "$(printf %.3f "$r_med")" "$2")"
}
side() { read -r _ _ _ a b < <(pair_stats "$1"); awk -v a="$a" -v b="$b" -v d="$2" -v u="$3" 'BEGIN { printf "%.1f %s against %.1f %s", a / d, u, b / d, u }'; }

# One start-up from exec to first paint: "painted_us peak_kb".
painted() {
  local out
  out=$("$bin/bench_exec" "$bin/$1" 2>>"$log") || true
  if ! grep -q '^painted_us=' <<<"$out"; then
    echo "$1 did not report its first paint; its messages:" >&2
    cat "$log" >&2
    exit 1
  fi
  echo "$(field painted_us <<<"$out") $(field peak_kb <<<"$out")"
}

# Start-up pairs on the present platform, into $work/$1.time and $work/$1.memory.
startup_pairs() {
  local q p
  painted bench_startup_quillora >/dev/null && painted bench_plain_qt_window >/dev/null  # warm caches
  : >"$work/$1.time" && : >"$work/$1.memory"
  for i in $(seq "$pairs"); do
    if ((i % 2)); then
      q=$(painted bench_startup_quillora) && p=$(painted bench_plain_qt_window)
    else
      p=$(painted bench_plain_qt_window) && q=$(painted bench_startup_quillora)
    fi
    echo "${q% *} ${p% *}" >>"$work/$1.time"
    echo "${q#* } ${p#* }" >>"$work/$1.memory"
  done
}

# Processor time of each thread of a process: "thread ns" lines.
cpu_snapshot() {
  local task
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)"
  done
}
# The processor time in ns between two snapshots, over the threads alive in both (Qt's pooled
# threads end after a while at rest, taking their counts with them).
cpu_delta() { awk 'NR == FNR { was[$1] = $2; next } ($1 in was) { s += $2 - was[$1] } END { print s + 0 }' "$1" "$2"; }

# Waits until a file holds a first-paint line.
wait_painted() {
  for _ in $(seq 200); do
    grep -q '^painted_us=' "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "no first paint in $1; messages:" >&2
  cat "$log" >&2
  exit 1
}

echo
echo "== Start-up to first paint and peak memory, $pairs pairs"
start_desktop
startup_pairs x
echo "X with a window manager: $(side "$work/x.time" 1000 ms)"
echo "offscreen:               $(QT_QPA_PLATFORM=offscreen startup_pairs offscreen; side "$work/offscreen.time" 1000 ms)"
startup_x="start-up to first paint, X with a window manager: $(figure "$work/x.time" 1.05)"
startup_off="start-up to first paint, offscreen: $(figure "$work/offscreen.time" 1.05)"
memory="peak memory at first paint ($(side "$work/x.memory" 1024 MB)): $(figure "$work/x.memory" 1.05)"
echo "$startup_x"
echo "$startup_off"
echo "$memory"

echo
echo "== Idle: both programs on screen at once, cursor blinking, 2 s to settle, then $idle_s s"
# Each on a desktop of its own, so that each window has the focus and its cursor blinks.
"$bin/bench_exec" "$bin/bench_startup_quillora" --idle $((idle_s + 5)) >"$work/idle.quillora" 2>>"$log" &
quillora_pid=$!
start_desktop
"$bin/bench_exec" "$bin/bench_plain_qt_window" --stay >"$work/idle.plain" 2>>"$log" &
plain_pid=$!
wait_painted "$work/idle.quillora"
wait_painted "$work/idle.plain"
sleep 2
window=$(awk -v s="$idle_s" -v n="$pairs" 'BEGIN { printf "%.3f", s / n }')
: >"$work/idle"
cpu_snapshot $quillora_pid >"$work/q0" && cpu_snapshot $plain_pid >"$work/p0"
for _ in $(seq "$pairs"); do
  sleep "$window"
  cpu_snapshot $quillora_pid >"$work/q1" && cpu_snapshot $plain_pid >"$work/p1"
  echo "$(cpu_delta "$work/q0" "$work/q1") $(cpu_delta "$work/p0" "$work/p1")" >>"$work/idle"
  mv "$work/q1" "$work/q0" && mv "$work/p1" "$work/p0"
done
kill "$plain_pid"
wait "$plain_pid" 2>/dev/null || true
wait "$quillora_pid" || { echo "bench_startup_quillora --idle failed; its messages:" >&2; cat "$log" >&2; exit 1; }
timer_us=$(field timer_cpu_us <"$work/idle.quillora")
timer_ms=$(field measured_ms <"$work/idle.quillora")
timer_fires=$(field timer_fires <"$work/idle.quillora")
idle_total=$(awk -v s="$idle_s" '{ q += $1; p += $2 } END { printf "%.1f ms against %.1f ms over %d s = %.3f %% against %.3f %% of one core", q / 1e6, p / 1e6, s, q / (s * 1e7), p / (s * 1e7) }' "$work/idle")
idle="idle CPU, in windows of $window s ($idle_total): $(figure "$work/idle" 1.05)"
timer_share=$(awk -v c="$timer_us" -v w="$timer_ms" 'BEGIN { printf "%.4f", c / (w * 10) }')
timers="the program's own timer work: $(awk -v c="$timer_us" 'BEGIN { printf "%.2f", c / 1000 }') ms in $timer_fires firings over $(awk -v w="$timer_ms" 'BEGIN { printf "%.0f", w / 1000 }') s = $timer_share % of one core, target <= 0.02 %, $(verdict "$timer_share" 0.02)"
echo "$idle"
echo "$timers"
cleanup_desktop

echo
echo "== Legacy reader: the import's path (read and trim) against wc -l on the same file, $pairs pairs a kind"
# One figure for each kind of file people have: plain ASCII with line feeds, with the carriage returns of
# classic Mac files, Mac OS Roman text (carriage returns), UTF-8 text; each line of the last two not ASCII.
reader_kinds=(ascii cr macroman utf8)
declare -A reader_names=([ascii]="ASCII, LF" [cr]="ASCII, CR" [macroman]="Mac OS Roman, CR" [utf8]="UTF-8, LF")
declare -A reader
for kind in "${reader_kinds[@]}"; do
  reader_out=$("$bin/bench_legacy_reader" --pairs "$pairs" --kind "$kind")
  grep -v '^pair ' <<<"$reader_out"
  grep '^pair ' <<<"$reader_out" | awk '{ print $2, $3 }' >"$work/reader.$kind"
  growth=$(grep '^peak_growth_kb=' <<<"$reader_out" | field peak_growth_kb)
  reader[$kind]="import path, ${reader_names[$kind]}, on $(grep '^file:' <<<"$reader_out" | sed 's/^file: [^,]*, \([0-9.]* MB\).*/\1/') ($(side "$work/reader.$kind" 1000 ms)): $(figure "$work/reader.$kind" 2.0); peak memory growth $(awk -v k="$growth" 'BEGIN { printf "%.1f", k / 1024 }') MB (flat: <= 1 MB, $(verdict "$growth" 1024))"
  echo "${reader[$kind]}"
done

cat <<EOF

== Summary ($(nproc) cores, $(date +%Y-%m-%d), bench/run.sh took $((SECONDS - started)) s)
    $startup_x
    $startup_off
    $memory
    $idle
    $timers
    ${reader[ascii]}
    ${reader[cr]}
    ${reader[macroman]}
    ${reader[utf8]}
EOF
