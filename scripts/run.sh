#!/usr/bin/env bash
# Builds the program and starts it, once there is a display to show it on.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/display.sh
require_display
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quillora-preferences
exec ./build/release/quillora-preferences "$@"
