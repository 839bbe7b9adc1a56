#!/usr/bin/env bash
# Remakes docs/screenshots/: plays tour.script headless at 1080x1920 on the bundled sample
# exam with a fresh data folder, then halves every picture to 540x960.
#   scripts/screenshots/make.sh [path/to/exam-app]
set -euo pipefail
cd "$(dirname "$0")/../.."
app=${1:-build/release/src/app/exam-app}
if [[ ! -x "$app" ]]; then
    echo "No exam-app at $app: build it first or pass its path" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$app" --content content --data-dir "$work/data" --headless --size 1080x1920 --seed 1 \
    --script scripts/screenshots/tour.script --screenshot-dir "$work/shots" >/dev/null
mkdir -p docs/screenshots
rm -f docs/screenshots/*.png
for shot in "$work"/shots/*.png; do
    printf '%s\0%s\0' "$shot" "docs/screenshots/$(basename "$shot")"
done | xargs -0 -n 2 -P "$(nproc)" python3 scripts/screenshots/downscale.py 2
echo "$(ls docs/screenshots/*.png | wc -l) pictures in docs/screenshots/"
