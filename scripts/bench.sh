#!/usr/bin/env bash
# Builds the benchmarks (release), runs every one of them with its physical references in the
# same run, and writes docs/performance.md with the figures, the ratios, the goals and the
# machine they were measured on.
#
# Every ratio is taken against a reference measured in the same run and interleaved with it:
# - Google Benchmark programs run with --benchmark_enable_random_interleaving and repetitions,
#   so that a figure and its reference (in the same program) alternate; medians are reported;
# - the codec and Mono's binary formatter (warm, in its own process) alternate round by round;
# - the cold start of `exam-app --headless` and of a bare SDL program drawing one text line
#   alternate run by run;
# - the peak memory of the app after 100 page turns and of the bare SDL program with the font
#   and the bank alternate run by run.
#
#   scripts/bench.sh            everything, 0.5 s minimum per benchmark, 5 rounds
#   scripts/bench.sh -q         quick: 0.1 s per benchmark, 3 rounds
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
min_time=0.5
rounds=5
if [[ "${1:-}" == "-q" ]]; then
    min_time=0.1
    rounds=3
fi

bash scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)"

out="$root/build/bench/results"
rm -rf "$out"
mkdir -p "$out"
bin=build/bench/bench
for exe in "$bin"/*/bench_*; do
    [[ -x "$exe" ]] || continue
    name="$(basename "$exe")"
    echo "== $name"
    # What the programs before wrote reaches the disk now, not inside this one's fsyncs.
    sync
    "$exe" --benchmark_min_time="$min_time" --benchmark_repetitions="$rounds" \
        --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
        --benchmark_format=console \
        --benchmark_out="$out/$name.json" --benchmark_out_format=json
done

# Codec against Mono's formatter, round by round.
interop="build/bench/tests/interop/Assembly-CSharp.exe"
if [[ -f "$interop" ]] && command -v mono >/dev/null; then
    for ((i = 1; i <= rounds; ++i)); do
        mono "$interop" time 2000 >>"$out/mono.txt"
        "$bin/attempt/bench_attempt_file" --benchmark_filter='^encodeDecodeAttempt$' \
            --benchmark_min_time="$min_time" --benchmark_format=json 2>/dev/null |
            python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"], b["time_unit"])' \
                >>"$out/codec.txt"
    done
    cat "$out/mono.txt"
fi

font="$(fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null || true)"
[[ -f "$font" ]] || font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
app=build/bench/src/app/exam-app
bare="$bin/platform/bare_sdl_text"

# Cold start: the whole process, to the end of its first frame, against the bare program.
if [[ -x "$app" && -x "$bare" && -f "$font" ]]; then
    printf '%s\n' 'frames 1' 'quit' >"$out/one-frame.script"
    for ((i = 1; i <= 4 * rounds; ++i)); do
        t0=$(date +%s%N)
        "$app" --headless --size 1080x1920 --data-dir "$(mktemp -d)" \
            --script "$out/one-frame.script" >/dev/null 2>&1 || true
        t1=$(date +%s%N)
        "$bare" "$font" >/dev/null 2>&1 || true
        t2=$(date +%s%N)
        echo "$((t1 - t0)) $((t2 - t1))" >>"$out/coldstart.txt"
    done
fi

# Peak memory: the app, headless, opening a practice attempt of the 767-question bank and
# turning 100 pages, against the bare program with the font and the same bank read in.
if [[ -x "$bin/practice/make_peak_content" && -x "$bare" && -f "$font" ]]; then
    "$bin/practice/make_peak_content" build/bench/peak-content >/dev/null
    {
        printf '%s\n' 'tap ShowPracticeUI' 'wait 0.5' 'tap NewPractice' 'wait 3'
        for ((i = 0; i < 100; ++i)); do printf '%s\n' 'tap forward' 'wait 0.12'; done
        printf '%s\n' 'tap Review' 'wait 1' 'tap backFromReview' 'wait 1' 'tap first' 'wait 1' 'frames 10' 'quit'
    } >"$out/peak.script"
    bank="$(ls build/bench/peak-content/text/*.txt | head -1)"
    for ((i = 1; i <= rounds; ++i)); do
        if ! /usr/bin/time -v "$app" --content build/bench/peak-content \
            --data-dir "$(mktemp -d)" --headless --size 1080x1920 --script "$out/peak.script" \
            2>"$out/peak-run.txt" >/dev/null; then
            echo "the peak-memory run failed:" >&2
            head -5 "$out/peak-run.txt" >&2
            break
        fi
        grep "Maximum resident" "$out/peak-run.txt" | sed 's/^/app /' >>"$out/peak.txt"
        /usr/bin/time -v "$bare" "$font" "$bank" 2>&1 >/dev/null |
            grep "Maximum resident" | sed 's/^/bare /' >>"$out/peak.txt"
    done
    cat "$out/peak.txt" 2>/dev/null || true
fi

# Written aside first: the report keeps the page's browser section, so it reads the page.
python3 scripts/perf-report.py "$out" >"$out/performance.md"
mv "$out/performance.md" docs/performance.md
echo "wrote docs/performance.md"
