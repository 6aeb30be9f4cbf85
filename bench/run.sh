#!/usr/bin/env bash
# Builds the benchmark programs (optimised) and runs every benchmark. Each figure is a ratio to its
# baseline measured in this same run: the median of paired measurements, the two sides of a pair taken
# one right after the other and the order alternating from pair to pair, with the spread (min-max)
# of the pairs' ratios beside it and a verdict against its target.
#
# Start-up is judged by the instructions executed from the exec to the first paint, as callgrind
# counts them: a count does not move with the machine's load as a time does. Every ratio of times
# (start-up, idle, the reader) is given with a 95 % interval of its median and judged only when that
# interval lies wholly on one side of the target: else it is reported, not judged. A reading that fails
# (a program that had ended, a count or time it did not report) never becomes a figure: the figure
# says "not measured" and why, and the run goes on; the exit status is 0 then, as for any figure (the
# figures are no pass or fail), and not 0 only when a benchmark program itself failed.
#
#   bench/run.sh     BENCH_PAIRS=N pairs of each figure (default 30), BENCH_IDLE_S=S seconds at rest
#                    (default 60), BENCH_COUNTS=N counted start-ups of each program on each platform
#                    (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."

pairs=${BENCH_PAIRS:-30}
idle_s=${BENCH_IDLE_S:-60}
counts=${BENCH_COUNTS:-3}
bin=build/release/bench
started=$SECONDS

./scripts/setup.sh

echo "== Release build of the benchmark programs"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_exec bench_startup_quillora bench_plain_qt_window bench_cpu_time \
  bench_legacy_reader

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

# For a file of pairs, "LOW HIGH COVERAGE": the distribution-free interval of the median of the
# pairs' ratios, from the k-th lowest to the k-th highest ratio, k the largest for which it holds the
# median with at least 95 % chance (the count of ratios under the median is binomial, n and 1/2);
# "none" below 6 pairs, where no k will do.
median_interval() {
  awk '{ printf "%.6f\n", $1 / $2 }' "$1" | sort -g | awk '
    { r[NR] = $1 }
    END {
      n = NR; p = 0.5 ^ n; below = 0; k = 0
      for (j = 0; j < n; j++) {
        below += p  # the chance that at most j ratios lie under the median
        if (below > 0.025) break
        k = j + 1; coverage = 1 - 2 * below
        p = p * (n - j) / (j + 1)
      }
      if (k < 1) print "none"
      else printf "%s %s %.1f\n", r[k], r[n + 1 - k], 100 * coverage
    }'
}
# "ratio R, 95 % interval of the median LOW-HIGH (spread MIN-MAX over N pairs), target <= T, VERDICT"
# for a file of pairs of times: met or NOT met when the interval lies wholly on one side of the target,
# else reported, not judged.
timed_figure() {
  local r_med r_min r_max low high coverage judged
  read -r r_med r_min r_max _ _ < <(pair_stats "$1")
  read -r low high coverage < <(median_interval "$1")
  if [ "$low" = none ]; then
    printf "ratio %.3f (spread %.3f-%.3f over %d pairs, too few for an interval of the median), target <= %s, reported, not judged" \
      "$r_med" "$r_min" "$r_max" "$(wc -l <"$1")" "$2"
    return
  fi
  judged=$(awk -v l="$low" -v h="$high" -v t="$2" 'BEGIN { l = sprintf("%.3f", l); h = sprintf("%.3f", h)
    print (h + 0 <= t + 0) ? "met" : (l + 0 > t + 0) ? "NOT met" : "reported, not judged" }')
  printf "ratio %.3f, %s %% interval of the median %.3f-%.3f (spread %.3f-%.3f over %d pairs), target <= %s, %s" \
    "$r_med" "$coverage" "$low" "$high" "$r_min" "$r_max" "$(wc -l <"$1")" "$2" "$judged"
}

# A reading that fails never becomes a figure: its reason goes into $work/FIGURE.failed, and the
# figure's line says "not measured" with the first reason. A program that fails (ends with an error)
# still ends the run.
failed() { echo "$2" >>"$work/$1.failed"; }
# Prints "not measured: WHY" when a reading of the figure failed; else fails.
not_measured() { [ -s "$work/$1.failed" ] && echo "not measured: $(head -n 1 "$work/$1.failed")"; }
# Ends the run when a program ended with an error: that is a fault of the program, not of a reading.
program_failed() {
  echo "$1 ended with status $2; the messages:" >&2
  cat "$log" >&2
  exit 1
}

# One start-up under callgrind, from the exec to the first paint, where first_paint.h dumps the count
# as the part "first paint" and stops counting: sets $count to the instructions counted, or empties it
# and fails the figure $1.count. Qt's hash seed is fixed so that both programs' hash tables are laid
# out alike from run to run.
counted() {
  local out=$work/callgrind.$2 status=0
  count=
  rm -f "$out" "$out".*
  QT_HASH_SEED=0 valgrind --tool=callgrind -q --callgrind-out-file="$out" "$bin/$2" >/dev/null 2>>"$log" || status=$?
  [ "$status" -eq 0 ] || program_failed "$2 under callgrind" "$status"
  if ! grep -q '^desc: Trigger: Client Request: first paint' "$out.1" 2>/dev/null; then
    failed "$1.count" "$2 counted no first paint under callgrind"
    return 0
  fi
  count=$(sed -n 's/^summary: \([0-9]*\)$/\1/p' "$out.1")
  if ! [[ $count =~ ^[1-9][0-9]*$ ]]; then
    failed "$1.count" "callgrind's count of $2 reads '$count'"
    count=
  fi
}
# $counts counted start-ups of each program on the present platform, "program baseline" lines into
# $work/$1.count; stops at a failed reading.
startup_counts() {
  local q
  : >"$work/$1.count"
  for _ in $(seq "$counts"); do
    counted "$1" bench_startup_quillora
    q=$count
    counted "$1" bench_plain_qt_window
    [ -n "$q" ] && [ -n "$count" ] || return 0
    echo "$q $count" >>"$work/$1.count"
  done
}
# "ratio R (P M against B M instructions, medians of N runs; the runs of each differ by at most D %),
# target <= T, VERDICT" for a file of counts: the ratio of the two medians.
count_figure() {
  local q_med q_min q_max p_med p_min p_max
  read -r q_med q_min q_max < <(awk '{ print $1 }' "$1" | stats)
  read -r p_med p_min p_max < <(awk '{ print $2 }' "$1" | stats)
  awk -v qm="$q_med" -v q0="$q_min" -v q1="$q_max" -v pm="$p_med" -v p0="$p_min" -v p1="$p_max" -v n="$(wc -l <"$1")" \
    -v t="$2" 'BEGIN {
      d = 100 * (q1 - q0) / qm; if (100 * (p1 - p0) / pm > d) d = 100 * (p1 - p0) / pm
      r = sprintf("%.3f", qm / pm)
      printf "ratio %s (%.1f M against %.1f M instructions, medians of %d runs; the runs of each differ by at most %.2f %%), target <= %s, %s",
        r, qm / 1e6, pm / 1e6, n, d, t, (r + 0 <= t + 0) ? "met" : "NOT met" }'
}

# One start-up from exec to first paint: sets $reading to "painted_us peak_kb", or empties it and
# fails the figures $2.time and $2.memory (a zero is no reading either).
painted() {
  local out status=0
  reading=
  out=$("$bin/bench_exec" "$bin/$1" 2>>"$log") || status=$?
  [ "$status" -eq 0 ] || program_failed "$1" "$status"
  if ! grep -Eqx 'painted_us=[1-9][0-9]* peak_kb=[1-9][0-9]*' <<<"$out"; then
    failed "$2.time" "$1 reported no first paint"
    failed "$2.memory" "$1 reported no first paint"
    return 0
  fi
  reading="$(field painted_us <<<"$out") $(field peak_kb <<<"$out")"
}

# Start-up pairs on the present platform, into $work/$1.time and $work/$1.memory; stops at a failed
# reading.
startup_pairs() {
  local q p
  : >"$work/$1.time" && : >"$work/$1.memory"
  painted bench_startup_quillora "$1"; painted bench_plain_qt_window "$1"  # warm caches
  for i in $(seq "$pairs"); do
    if ((i % 2)); then
      painted bench_startup_quillora "$1"; q=$reading
      painted bench_plain_qt_window "$1"; p=$reading
    else
      painted bench_plain_qt_window "$1"; p=$reading
      painted bench_startup_quillora "$1"; q=$reading
    fi
    [ -n "$q" ] && [ -n "$p" ] || return 0
    echo "${q% *} ${p% *}" >>"$work/$1.time"
    echo "${q#* } ${p#* }" >>"$work/$1.memory"
  done
}

# The processor time in ns that each idle program has used so far, all its threads counted, those that
# have ended too (Qt's pooled threads start and end at rest): sets $cpu_q and $cpu_p, or empties them
# and fails the idle figure.
cpu_reading() {
  local out gone=()
  cpu_q='' cpu_p=''
  if ! out=$("$bin/bench_cpu_time" "$quillora_pid" "$plain_pid" 2>"$work/cpu_time.err"); then
    if ended "$quillora_pid"; then gone+=(bench_startup_quillora); fi
    if ended "$plain_pid"; then gone+=(bench_plain_qt_window); fi
    if [ ${#gone[@]} -gt 0 ]; then
      failed idle "${gone[*]} had ended before the last reading"
    else
      failed idle "bench_cpu_time failed: $(cat "$work/cpu_time.err")"
    fi
    return 0
  fi
  read -r cpu_q cpu_p <<<"$(paste -sd' ' <<<"$out")"
  if ! [[ $cpu_q =~ ^[0-9]+$ && $cpu_p =~ ^[0-9]+$ ]]; then
    failed idle "bench_cpu_time printed '$(paste -sd' ' <<<"$out")'"
    cpu_q='' cpu_p=''
  fi
}

# Waits until a file holds a first-paint line.
painted_line() { grep -q '^painted_us=' "$1" 2>/dev/null; }
wait_painted() {
  poll painted_line "$1" && return 0
  echo "no first paint in $1; messages:" >&2
  cat "$log" >&2
  exit 1
}

echo
echo "== Start-up to first paint: instructions, $counts counted runs of each program on each platform"
start_desktop
startup_counts x
QT_QPA_PLATFORM=offscreen startup_counts offscreen
count_x="instructions to first paint, X with a window manager: $(not_measured x.count || count_figure "$work/x.count" 1.05)"
count_off="instructions to first paint, offscreen: $(not_measured offscreen.count || count_figure "$work/offscreen.count" 1.05)"
echo "$count_x"
echo "$count_off"

echo
echo "== Start-up to first paint: time and peak memory, $pairs pairs"
startup_pairs x
echo "X with a window manager: $(not_measured x.time || side "$work/x.time" 1000 ms)"
QT_QPA_PLATFORM=offscreen startup_pairs offscreen
echo "offscreen:               $(not_measured offscreen.time || side "$work/offscreen.time" 1000 ms)"
startup_x="time to first paint, X with a window manager: $(not_measured x.time || timed_figure "$work/x.time" 1.05)"
startup_off="time to first paint, offscreen: $(not_measured offscreen.time || timed_figure "$work/offscreen.time" 1.05)"
if why=$(not_measured x.memory); then
  memory="peak memory at first paint: $why"
else
  memory="peak memory at first paint ($(side "$work/x.memory" 1024 MB)): $(figure "$work/x.memory" 1.05)"
fi
echo "$startup_x"
echo "$startup_off"
echo "$memory"

echo
echo "== Idle: both programs on screen at once, cursor blinking, 2 s to settle, then $idle_s s"
# Each on a desktop of its own, so that each window has the focus and its cursor blinks.
# Both stay until they are told to end (SIGTERM), once the last reading is taken: a program that ended
# on a timer of its own could end before it on a loaded machine.
"$bin/bench_exec" "$bin/bench_startup_quillora" --idle >"$work/idle.quillora" 2>>"$log" &
quillora_pid=$!
E2E_PIDS+=("$quillora_pid")
start_desktop
"$bin/bench_exec" "$bin/bench_plain_qt_window" --stay >"$work/idle.plain" 2>>"$log" &
plain_pid=$!
E2E_PIDS+=("$plain_pid")
wait_painted "$work/idle.quillora"
wait_painted "$work/idle.plain"
sleep 2
window=$(awk -v s="$idle_s" -v n="$pairs" 'BEGIN { printf "%.3f", s / n }')
: >"$work/idle"
cpu_reading
q0=$cpu_q p0=$cpu_p
for _ in $(seq "$pairs"); do
  [ -n "$q0" ] || break
  sleep "$window"
  cpu_reading
  [ -n "$cpu_q" ] || break
  dq=$((cpu_q - q0)) dp=$((cpu_p - p0))
  # A process's processor time never goes back, and a ratio needs a baseline that did some work.
  if ((dq < 0 || dp < 0)); then
    failed idle "a processor time went back in a window ($dq ns against $dp ns)"
    break
  fi
  if ((dp == 0)); then
    failed idle "bench_plain_qt_window used no processor time in a window"
    break
  fi
  echo "$dq $dp" >>"$work/idle"
  q0=$cpu_q p0=$cpu_p
done
# Both must still run after the last reading, so that it was theirs and no other process's.
still_running() { if ended "$2"; then failed idle "$1 had ended before the last reading"; fi; }
still_running bench_startup_quillora "$quillora_pid"
still_running bench_plain_qt_window "$plain_pid"
kill -TERM "$quillora_pid" "$plain_pid" 2>/dev/null || true
wait_for_exit "$quillora_pid"
[ "$EXIT_CODE" -eq 0 ] || program_failed "bench_startup_quillora --idle" "$EXIT_CODE"
wait_for_exit "$plain_pid"
[ "$EXIT_CODE" -eq 0 ] || program_failed "bench_plain_qt_window --stay" "$EXIT_CODE"
if why=$(not_measured idle); then
  idle="idle CPU, in windows of $window s: $why"
else
  idle_total=$(awk -v s="$idle_s" '{ q += $1; p += $2 } END { printf "%.1f ms against %.1f ms over %d s = %.3f %% against %.3f %% of one core", q / 1e6, p / 1e6, s, q / (s * 1e7), p / (s * 1e7) }' "$work/idle")
  idle="idle CPU, in windows of $window s ($idle_total): $(timed_figure "$work/idle" 1.05)"
fi
# The program's own timer work is reported, not judged: it is an absolute share of one core with no
# baseline measured alike (the baseline's timers have no handlers), so nothing in the run cancels
# what the machine's load does to it, and a verdict on it could flip with the load. The idle figure
# above, the whole process against the baseline, is the one judged.
if ! grep -Eqx 'timer_cpu_us=[0-9]+ timer_fires=[0-9]+ measured_ms=[1-9][0-9]*' "$work/idle.quillora"; then
  timers="the program's own timer work: not measured: bench_startup_quillora printed no timer figures when told to end"
else
  timers="the program's own timer work: $(awk -v c="$(field timer_cpu_us <"$work/idle.quillora")" \
    -v f="$(field timer_fires <"$work/idle.quillora")" -v w="$(field measured_ms <"$work/idle.quillora")" \
    'BEGIN { printf "%.2f ms in %d firings over %.0f s = %.4f %% of one core", c / 1000, f, w / 1000, c / (w * 10) }'), reported, not judged (a share of a core, with no baseline to compare)"
fi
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
  sed '/^pair /d' <<<"$reader_out"
  awk '/^pair / { print $2, $3 }' <<<"$reader_out" >"$work/reader.$kind"
  size=$(sed -n 's/^file: [^,]*, \([0-9.]* MB\).*/\1/p' <<<"$reader_out")
  if [ "$(grep -Ecx 'pair [1-9][0-9]* [1-9][0-9]*' <<<"$reader_out")" -ne "$pairs" ] ||
    [ "$(grep -c '^pair ' <<<"$reader_out")" -ne "$pairs" ]; then
    failed "reader.$kind" "bench_legacy_reader gave no $pairs pairs of times"
  fi
  [ -n "$size" ] || failed "reader.$kind" "bench_legacy_reader named no file size"
  if why=$(not_measured "reader.$kind"); then
    reader[$kind]="import path, ${reader_names[$kind]}: $why"
  else
    reader[$kind]="import path, ${reader_names[$kind]}, on $size ($(side "$work/reader.$kind" 1000 ms)): $(timed_figure "$work/reader.$kind" 2.0)"
  fi
  growth=$(sed -n 's/^peak_growth_kb=\([0-9]*\)$/\1/p' <<<"$reader_out")
  if [ -n "$growth" ]; then
    reader[$kind]+="; peak memory growth $(awk -v k="$growth" 'BEGIN { printf "%.1f", k / 1024 }') MB (flat: <= 1 MB, $(verdict "$growth" 1024))"
  else
    reader[$kind]+="; peak memory growth not measured: bench_legacy_reader printed none"
  fi
  echo "${reader[$kind]}"
done

cat <<EOF

== Summary ($(nproc) cores, $(date +%Y-%m-%d), bench/run.sh took $((SECONDS - started)) s)
    $count_x
    $count_off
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
