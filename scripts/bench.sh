#!/usr/bin/env bash
# Builds the benchmarks (release), runs every one of them, times Mono's binary formatter on the
# same attempt, measures the peak memory of the app on a 767-page practice attempt, and writes
# docs/performance.md with the figures, the ratios and the machine they were measured on.
#
#   scripts/bench.sh            everything, 0.5 s minimum per benchmark
#   scripts/bench.sh -q         quick: 0.1 s per benchmark
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
min_time=0.5
[[ "${1:-}" == "-q" ]] && min_time=0.1

bash scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

out="$root/build/bench/results"
rm -rf "$out"
mkdir -p "$out"
for exe in build/bench/bench/*/bench_*; do
    [[ -x "$exe" ]] || continue
    name="$(basename "$exe")"
    echo "== $name"
    "$exe" --benchmark_min_time="$min_time" --benchmark_format=console \
        --benchmark_out="$out/$name.json" --benchmark_out_format=json
done

interop="build/bench/tests/interop/Assembly-CSharp.exe"
if [[ -f "$interop" ]] && command -v mono >/dev/null; then
    mono "$interop" time 2000 >"$out/mono.txt"
    cat "$out/mono.txt"
fi

# Peak memory: the app, headless, opening and walking a practice attempt of the 767-question
# bank (build/bench/peak-content is made by the peak_memory_content helper program).
if [[ -x build/bench/bench/practice/make_peak_content ]]; then
    build/bench/bench/practice/make_peak_content build/bench/peak-content
    printf '%s\n' 'tap ShowPracticeUI' 'wait 0.5' 'tap NewPractice' 'wait 3' 'tap last' 'wait 1' \
        'tap Review' 'wait 1' 'tap first' 'wait 1' 'frames 10' 'quit' >"$out/peak.script"
    if ! /usr/bin/time -v build/bench/src/app/exam-app --content build/bench/peak-content \
        --data-dir "$(mktemp -d)" --headless --size 1080x1920 --script "$out/peak.script" \
        2>"$out/peak.txt" >/dev/null; then
        echo "the peak-memory run failed:" >&2
        head -5 "$out/peak.txt" >&2
        rm -f "$out/peak.txt"
    fi
    grep "Maximum resident" "$out/peak.txt" || true
fi

python3 scripts/perf-report.py "$out" >docs/performance.md
echo "wrote docs/performance.md"
