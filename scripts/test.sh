#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests on a build with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (the one build the tests need),
# every target once optimised (so that what only the optimiser warns of is an error here too), a
# minute of fuzzing the legacy reader, and the benchmarks on that optimised build. Each stage prints
# how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

stage_started=$SECONDS
stage() {
  [ -z "${stage_name:-}" ] || echo "== $stage_name took $((SECONDS - stage_started)) s"
  stage_name=$1
  stage_started=$SECONDS
  [ -z "$stage_name" ] || echo "== $stage_name"
}

stage "Sanitizer build, every target"
cmake --preset asan
cmake --build --preset asan

stage "Unit and end-to-end tests on the sanitizer build"
ctest --preset asan

stage "Optimised build, every target"
cmake --preset release
cmake --build --preset release

stage "Fuzzing the legacy reader and the import (60 s)"
./scripts/fuzz.sh 60

stage "Benchmarks (figures, not a pass or fail)"
./bench/run.sh
stage ""
