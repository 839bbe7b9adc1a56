#!/usr/bin/env bash
# Fails when a source folder includes a folder above it in the layer order below (same layer
# and lower layers are fine). Prints each offending include.
set -euo pipefail
cd "$(dirname "$0")/.."
# rank of each folder under src/; folders of one rank may use each other
declare -A rank=([platform]=0 [config]=1 [bank]=2 [attempt]=3 [drag]=4
                 [practice]=5 [start]=5 [view]=5 [ads]=5 [tools]=6 [app]=6)
bad=0
for dir in "${!rank[@]}"; do
    [[ -d "src/$dir" ]] || continue
    while IFS=: read -r file line include; do
        target="${include#*\"}"
        target="${target%%/*}"
        [[ -n "${rank[$target]+x}" ]] || continue
        if ((rank[$target] > rank[$dir])); then
            echo "$file:$line: $dir includes $target, a folder above it"
            bad=1
        fi
    done < <(grep -rn -o '#include "[a-z]*/' "src/$dir" || true)
done
exit $bad
