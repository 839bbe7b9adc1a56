#!/usr/bin/env bash
# Fails when a source folder includes a folder above it in the layer order below (same layer
# and lower layers are fine). Prints each offending include.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
# rank of each folder under src/; folders of one rank may use each other. platform/ is ranked
# by its sub-folders: files and pictures, then elements, then the frame loop, then what drives
# it (scripts, the advert stand-in, the backends). Attempts come above the bank, whose text
# rules decide an answer. The screens' floor: the advert controller, the practice screen, the
# touch behaviours that drive it, the start screen that opens it.
declare -A rank=([platform/io]=0 [platform/render]=1 [platform/ui]=2 [platform/runtime]=3
                 [platform/script]=4 [platform/ads]=4 [platform/sdl]=4 [platform/web]=4
                 [platform/headless]=5
                 [config]=10 [bank]=11 [attempt]=12 [drag]=13
                 [ads]=14 [practice]=15 [view]=16 [start]=17 [tools]=18 [app]=18)
bad=0
for dir in "${!rank[@]}"; do
    [[ -d "src/$dir" ]] || continue
    while IFS=: read -r file line include; do
        target="${include#*\"}"
        top="${target%%/*}"
        # "platform/ui/Label.h" belongs to platform/ui, "practice/GameControl.h" to practice
        [[ -n "${rank[$top]+x}" ]] && target="$top" || target="${target%/*}"
        [[ -n "${rank[$target]+x}" ]] || continue
        if ((rank[$target] > rank[$dir])); then
            echo "$file:$line: $dir includes $target, a folder above it"
            bad=1
        fi
    done < <(grep -rn -o '#include "[a-z]*/[a-z]*/\?' "src/$dir" || true)
done
exit $bad
