#!/usr/bin/env bash
# Builds the optimised preset and runs every benchmark, printing each figure as a ratio measured in
# this one run, then a summary block for the README.
#
#   bench/run.sh            start-up runs: 15 of each program (BENCH_RUNS=N to change)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-15}
bin=build/release/bench

./scripts/setup.sh

echo "== Release build"
cmake --preset release >/dev/null
cmake --build --preset release

export QT_QPA_PLATFORM=offscreen
# Qt's notes on a missing runtime folder and on what the offscreen platform cannot do are not results.
log=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$work" "$log"' EXIT
mkdir "$work/Quillora"
cp samples/Preferences.txt "$work/Quillora/"
export XDG_DATA_HOME="$work"

# One run of a start-up program: its "shown_us=N peak_kb=N" line.
shown() {
  local line
  line=$("$bin/$1" 2>>"$log" | grep '^shown_us=') || {
    echo "$1 failed; its messages:" >&2
    cat "$log" >&2
    exit 1
  }
  echo "$line"
}

# "met" when value <= limit.
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print (v <= l) ? "met" : "NOT met" }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*$1=\([0-9]*\).*/\1/p"; }

echo
echo "== Start-up and peak memory: $runs runs of each program, one after the other"
: >"$work/quillora" && : >"$work/plain"
for _ in $(seq "$runs"); do
  shown bench_startup_quillora >>"$work/quillora"
  shown bench_plain_qt_window >>"$work/plain"
done
q_ms=$(field shown_us <"$work/quillora" | median | awk '{ printf "%.1f", $1 / 1000 }')
p_ms=$(field shown_us <"$work/plain" | median | awk '{ printf "%.1f", $1 / 1000 }')
q_mb=$(field peak_kb <"$work/quillora" | median | awk '{ printf "%.1f", $1 / 1024 }')
p_mb=$(field peak_kb <"$work/plain" | median | awk '{ printf "%.1f", $1 / 1024 }')
r=$(ratio "$q_ms" "$p_ms")
startup="start-up: quillora $q_ms ms, plain Qt $p_ms ms, ratio $r (target <= 1.3, $(verdict "$r" 1.3))"
r=$(ratio "$q_mb" "$p_mb")
memory="peak memory: $q_mb MB vs $p_mb MB, ratio $r (target <= 1.2, $(verdict "$r" 1.2))"
echo "$startup"
echo "$memory"

echo
echo "== Idle: 2 s to settle, then 10 s with the four timers running"
idle_out=$("$bin/bench_idle" 2>>"$log")
echo "$idle_out" | grep -v '^idle_cpu_us=' || true
cpu_us=$(echo "$idle_out" | field idle_cpu_us)
wall_ms=$(echo "$idle_out" | field measured_ms)
repaints=$(echo "$idle_out" | field repaints)
share=$(awk -v c="$cpu_us" -v w="$wall_ms" 'BEGIN { printf "%.3f", c / (w * 10) }')
idle="idle: CPU $(awk -v c="$cpu_us" 'BEGIN { printf "%.1f", c / 1000 }') ms over $(awk -v w="$wall_ms" 'BEGIN { printf "%.0f", w / 1000 }') s = $share % of one core (target <= 0.5 %, $(verdict "$share" 0.5)), repaints: $repaints (target 0, $(verdict "$repaints" 0))"
echo "$idle"

echo
echo "== Legacy reader on a 100 MB file"
reader_out=$("$bin/bench_legacy_reader")
echo "$reader_out"
reader=$(echo "$reader_out" | grep '^legacy reader:')
import=$(echo "$reader_out" | grep '^read and trimmed')

cat <<EOF

== Summary (offscreen platform, $(nproc) cores, $(date +%Y-%m-%d))
    $startup
    $memory
    $idle
    $reader
    import path, $import
EOF
