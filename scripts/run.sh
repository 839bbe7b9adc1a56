#!/usr/bin/env bash
# Builds the release binaries and runs the main job on the bundled sample exam.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/src/tools/exam-tools answers --content content "$@"
