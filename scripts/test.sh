#!/usr/bin/env bash
# Builds everything once and runs every test: the unit and end-to-end tests on a build with
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (the one build the tests need),
# a minute of fuzzing the legacy reader, and the benchmarks on an optimised build of their programs
# alone. Each stage prints how long it took.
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

stage "Sanitizer build"
cmake --preset asan
cmake --build --preset asan --target quillora_tests quillora-preferences

stage "Unit and end-to-end tests on the sanitizer build"
ctest --preset asan

stage "Fuzzing the legacy reader and the import (60 s)"
./scripts/fuzz.sh 60

stage "Benchmarks (figures, not a pass or fail)"
./bench/run.sh
stage ""
