#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, EXAM_FUZZ=ON) and runs each of them in turn,
# for a number of seconds or a number of inputs each. Exits non-zero when any target finds a
# crash, a leak, a timeout or an out-of-memory input; the input is kept under the build folder.
#
#   scripts/fuzz.sh                          every target, 15 s each
#   scripts/fuzz.sh -t 600 bank_parse_fuzz   one target, 10 minutes
#   scripts/fuzz.sh -r 10000000              every target, ten million inputs each
#   scripts/fuzz.sh -t 60 -- -fork=4         extra libFuzzer flags after --
#
# Seeds come from fuzz/corpus/NAME (NAME: the target without "_fuzz", or the target itself) and
# stay untouched; new inputs go to BUILD/fuzz-work/TARGET, so a later run starts from them.
set -euo pipefail

usage() {
    echo "usage: $0 [-t seconds | -r runs] [-b build-dir] [-n] [target...] [-- libFuzzer flags]" >&2
    exit 2
}

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=15
runs=""
build="$root/build/fuzz"
skip_build=0
while getopts "t:r:b:nh" opt; do
    case "$opt" in
    t) seconds="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    b) build="$(realpath -m "$OPTARG")" ;;
    n) skip_build=1 ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))

targets=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
    targets+=("$1")
    shift
done
[[ "${1:-}" == "--" ]] && shift
extra=("$@")

if [[ ${#targets[@]} -eq 0 ]]; then
    for source in "$root"/fuzz/*_fuzz.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

if [[ $skip_build -eq 0 ]]; then
    cmake --preset fuzz -S "$root" -B "$build" >/dev/null
    cmake --build "$build" --target "${targets[@]}"
fi

if [[ -n "$runs" ]]; then
    limit=(-runs="$runs")
else
    limit=(-max_total_time="$seconds")
fi

# The first of NAME, NAME_fuzz that exists under $1 with suffix $2.
find_input() {
    local base="$1" target="$2" suffix="$3"
    for name in "${target%_fuzz}" "$target"; do
        if [[ -e "$base/$name$suffix" ]]; then
            echo "$base/$name$suffix"
            return
        fi
    done
}

failed=()
for target in "${targets[@]}"; do
    binary="$build/fuzz/$target"
    [[ -x "$binary" ]] || { echo "$target: no binary at $binary" >&2; exit 2; }
    work="$build/fuzz-work/$target"
    artifacts="$build/fuzz-artifacts/$target"
    log="$build/fuzz-logs/$target.log"
    mkdir -p "$work" "$artifacts" "$(dirname "$log")"
    flags=("${limit[@]}" -print_final_stats=1 -artifact_prefix="$artifacts/")
    dict="$(find_input "$root/fuzz" "$target" .dict)"
    [[ -n "$dict" ]] && flags+=(-dict="$dict")
    corpus=("$work")
    seeds="$(find_input "$root/fuzz/corpus" "$target" "")"
    [[ -n "$seeds" ]] && corpus+=("$seeds")

    echo "== $target (${limit[*]})"
    started=$SECONDS
    status=0
    "$binary" "${flags[@]}" "${extra[@]}" "${corpus[@]}" >"$log" 2>&1 || status=$?
    executed="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 |
        grep -o '[0-9]*$' || true)"
    if [[ -z "$executed" ]]; then
        executed="$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)"
    fi
    echo "   ${executed:-?} inputs in $((SECONDS - started)) s, exit $status, log $log"
    if [[ $status -ne 0 ]]; then
        grep -E 'ERROR:|SUMMARY:|Test unit written' "$log" >&2 || tail -20 "$log" >&2
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzing failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing passed: ${targets[*]}"
