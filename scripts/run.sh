#!/usr/bin/env bash
# Builds the release binaries and opens the app on the bundled sample exam. Without a display
# it plays the screenshot tour headless instead and says where the pictures are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
app=./build/release/src/app/exam-app
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display: playing scripts/screenshots/tour.script headless; screenshots in build/screenshots"
    mkdir -p build/screenshots
    exec "$app" --content content --data-dir "$(mktemp -d)" --headless --size 1080x1920 \
        --script scripts/screenshots/tour.script --screenshot-dir build/screenshots "$@"
fi
exec "$app" --content content "$@"
