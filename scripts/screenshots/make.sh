#!/usr/bin/env bash
# Remakes docs/screenshots/: plays tour.script headless at 1080x1920 on the bundled sample
# exam with a fresh data folder, then halves every picture to 540x960. Then the start screen,
# a practice page and the review list on a 720x1600 phone and a 2048x1536 tablet, halved, into
# docs/screenshots/shapes/.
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
# Only the tour's pictures are replaced: the others in the folder are made by other scripts.
for shot in "$work"/shots/*.png; do
    printf '%s\0%s\0' "$shot" "docs/screenshots/$(basename "$shot")"
done | xargs -0 -n 2 -P "$(nproc)" python3 scripts/screenshots/downscale.py 2
echo "$(ls "$work"/shots/*.png | wc -l) pictures from the tour in docs/screenshots/"

mkdir -p docs/screenshots/shapes
for size in 720x1600 2048x1536; do
    "$app" --content content --data-dir "$work/data-$size" --headless --size "$size" \
        --script scripts/screenshots/tour.script --screenshot-dir "$work/$size" >/dev/null
    python3 scripts/screenshots/downscale.py 2 \
        "$work/$size/01-start-mode-choice.png" "docs/screenshots/shapes/$size-start.png" \
        "$work/$size/04-practice-single-answer.png" "docs/screenshots/shapes/$size-practice.png" \
        "$work/$size/18-review-list.png" "docs/screenshots/shapes/$size-review.png"
done
echo "$(ls docs/screenshots/shapes/*.png | wc -l) pictures in docs/screenshots/shapes/"
