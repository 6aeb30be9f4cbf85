#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests, then all of them again built
# with AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer; then fuzzing and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

echo "== Debug build and tests"
cmake --preset debug
cmake --build --preset debug
ctest --preset debug

echo "== Sanitizer build and tests"
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

echo "== Fuzzing the legacy reader and the import (60 s)"
./scripts/fuzz.sh 60

echo "== Benchmarks (figures, not a pass or fail)"
./bench/run.sh
