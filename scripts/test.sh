#!/usr/bin/env bash
# Builds and runs the whole test suite twice: plain (debug) and under the address+undefined
# sanitizers. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

echo "== layers =="
bash scripts/check-layers.sh

echo "== pictures (committed PNGs against their SVG sources) =="
python3 scripts/check-pictures.py

echo "== content lint =="
./build/debug/src/tools/exam-tools lint content --render

# A short run of every fuzz target (about a minute together); scripts/fuzz.sh runs them longer.
echo "== fuzz (short) =="
bash scripts/fuzz.sh -t 12

# The browser build in headless chromium as a phone; the attempt bytes are compared with those
# of the native headless build above, and Mono reads the browser's exam file.
echo "== web (browser tests) =="
EXAM_APP="$PWD/build/debug/src/app/exam-app" EXAM_INTEROP="$PWD/build/debug/tests/interop/Assembly-CSharp.exe" \
  bash scripts/web-test.sh
