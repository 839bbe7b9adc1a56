#!/usr/bin/env bash
# Renders the sample exam's pictures and the app icons from their SVG sources with rsvg-convert
# (Debian package librsvg2-bin; scripts/install-deps.sh installs it).
#
#   scripts/make-pictures.sh            rewrites content/images/*.png and packaging/*.png
#   scripts/make-pictures.sh OUT        writes the same files under OUT/images and OUT/packaging
#
# content/images/src/NAME.svg is drawn at the size its width and height give, which is the
# picture's size in layout units; the app picks the file that suits the screen (NAME.png,
# NAME@2x.png, NAME@3x.png):
#   icon-*.svg     control icons, at 1x, 2x and 3x
#   other *.svg    question and explanation pictures, 980 units wide, at 1x and 2x
# packaging/exam-practice.svg is the app icon: exam-practice.png (256 px, the desktop entry's)
# and icon-192.png, icon-512.png for the web build; packaging/icon-maskable.svg is the web build's
# maskable icon (icon-maskable-512.png: the mark within the central circle a launcher may keep).
#
# The PNGs are committed; scripts/check-pictures.py checks that they are what this script makes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -gt 1 ]]; then
    echo "usage: make-pictures.sh [OUT]" >&2
    exit 2
fi
if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert not found: run scripts/install-deps.sh (package librsvg2-bin)" >&2
    exit 1
fi
if [[ $# -eq 1 ]]; then
    mkdir -p "$1"
    out=$(cd "$1" && pwd)
    images=$out/images
    packaging=$out/packaging
else
    images=$root/content/images
    packaging=$root/packaging
fi
mkdir -p "$images" "$packaging"

# One line per PNG: source, zoom or pixel size, target.
jobs() {
    local svg name
    for svg in "$root"/content/images/src/*.svg; do
        name=$(basename "$svg" .svg)
        echo "$svg -z1 $images/$name.png"
        echo "$svg -z2 $images/$name@2x.png"
        if [[ $name == icon-* ]]; then
            echo "$svg -z3 $images/$name@3x.png"
        fi
    done
    local app=$root/packaging/exam-practice.svg
    echo "$app -s256 $packaging/exam-practice.png"
    echo "$app -s192 $packaging/icon-192.png"
    echo "$app -s512 $packaging/icon-512.png"
    echo "$root/packaging/icon-maskable.svg -s512 $packaging/icon-maskable-512.png"
}

render() {
    local svg=$1 size=$2 target=$3
    case $size in
        -z*) rsvg-convert --zoom "${size#-z}" -o "$target" "$svg" ;;
        -s*) rsvg-convert --width "${size#-s}" --height "${size#-s}" -o "$target" "$svg" ;;
    esac
    echo "$target"
}
export -f render

jobs | xargs -P "$(nproc)" -n 3 bash -c 'render "$@"' _ | sed "s|^$root/||" | sort
