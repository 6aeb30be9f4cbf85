#!/usr/bin/env bash
# Fuzzes for a bounded total time (default 60 s), split evenly between the two targets, each
# starting from its seed corpus in tests/fuzz/corpus/<name without _fuzz>:
#   legacy_import_fuzz  the legacy reader and the import into the window
#   record_writer_fuzz  the settings record's write and read-back
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(legacy_import_fuzz record_writer_fuzz)
# Inputs may reach past twice the reader's 64 KiB chunk, so lines cross its chunk boundaries.
max_len=$((2 * 64 * 1024 + 8192))
# Every target of the fuzzing build, so that clang's warnings are errors there too.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
share=$((seconds / ${#targets[@]}))
[ "$share" -ge 1 ] || share=1  # 0 would mean no limit at all
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  cp "tests/fuzz/corpus/${target%_fuzz}/"* "$work/"
  echo "== $target, ${share} s"
  status=0
  "./build/fuzz/tests/fuzz/$target" -max_total_time="$share" -timeout=10 -rss_limit_mb=4096 -max_len="$max_len" \
    -print_final_stats=1 "$work" || status=$?
  rm -rf "$work"
  [ "$status" = 0 ] || exit "$status"
done
