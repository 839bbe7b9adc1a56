#!/usr/bin/env bash
# Runs the commands that docs/ and README.md show, on a copy of the bundled content, and fails
# when one of them fails or when a documented command or option is run by nothing here.
#   tests/tools/docs-commands.sh EXAM_TOOLS EXAM_APP SOURCE_ROOT
set -uo pipefail
tools=$1
app=$2
root=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp -r "$root/content" content
ln -s "$root/scripts" scripts
ran="$work/ran.txt"
: >"$ran"
failed=0

# run STATUS PROGRAM ARGS...: runs the program, wants that exit status, records the command.
run() {
    local want=$1 prog=$2
    shift 2
    local exe=$tools
    [[ $prog == exam-app ]] && exe=$app
    echo "$prog $*" >>"$ran"
    "$exe" "$@" >out.txt 2>err.txt
    local got=$?
    if [[ $got != "$want" ]]; then
        echo "FAILED (exit $got, wanted $want): $prog $*"
        cat err.txt out.txt | head -20
        failed=1
    fi
}

# docs/exam-package.md: the first steps of a new package.
run 0 exam-tools new mine
run 0 exam-tools lint mine
run 0 exam-app --content mine --headless --data-dir data-mine
run 0 exam-tools new mine2 --from content --name MINE
run 1 exam-tools new mine

# docs/exam-tools.md and README.md
run 0 exam-tools --version
run 0 exam-tools lint --help
run 0 exam-tools lint
run 0 exam-tools lint content --json
run 0 exam-tools lint mine --render
run 0 exam-tools answers
run 0 exam-tools answers --content content --json
run 0 exam-tools answers --content mine --write
run 0 exam-tools answers --content content --bank content/text/Quenta.txt --count 68
run 1 exam-tools diff content mine
run 1 exam-tools diff content mine --data data-mine
run 0 exam-tools diff content/text/Quenta.txt content --json --all
run 0 exam-tools compare --content "$root/tests/data/tools/compare" --data-dir reports \
    --current Halvex --new Halvex-New --count 3 --count-new 5
printf '\001\000\000\000\002\000\000\000' >two.vce
run 0 exam-tools vce two.vce

# docs/exam-tools.md: a layout in layout units to dp, then left alone.
printf '{"rect": {"size": [105, 210]}}' >old-layout.json
run 0 exam-tools layout-units old-layout.json
run 0 exam-tools layout-units old-layout.json --write
run 0 exam-tools layout-units old-layout.json --write

# docs/script-format.md: scripted runs, repeatable with --seed; they leave attempt files.
run 0 exam-app --headless --size 1080x1920 --dpi 420 --script scripts/screenshots/start.txt \
    --screenshot-dir build/screenshots --data-dir data
run 2 exam-app --headless --dpi 2000 --data-dir data
run 0 exam-app --headless --seed 7 --script scripts/screenshots/tour.script \
    --screenshot-dir build/shots --data-dir data-tour
run 0 exam-tools attempt show data-tour/Exam-1
run 0 exam-tools attempt check data-tour --content content --json
run 0 exam-app --version
run 0 exam-app --content content --data-dir data --headless --size 540x960 --screen start
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
if [[ -f $font ]]; then
    run 0 exam-app --headless --data-dir data --font "$font"
else
    echo "exam-app --font (skipped: no $font)" >>"$ran"
fi

# Every documented command line (in a fenced block), with every option it names, was run.
documented=$(awk '/^```/ { inside = !inside; next } inside' "$root"/docs/*.md "$root/README.md" |
    sed -e ':a' -e '/\\$/N; s/\\\n//; ta' |
    sed -e ':b' -e '$!N; s/\n[[:space:]]\{1,\}\[/ [/; tb' -e 'P; D' | grep -E '^[[:space:]]*(exam-tools|exam-app)([[:space:]]|$)')
while read -r prog first second rest; do
    command=$prog
    if [[ $prog == exam-tools && $first != -* && $first != \[* ]]; then
        command="$prog $first"
        [[ $first == attempt ]] && command="$command $second"
    fi
    if ! grep -qE "^$command( |$)" "$ran"; then
        echo "NOT RUN: documented command \"$command\""
        failed=1
        continue
    fi
    for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$first $second $rest" | sort -u); do
        if ! grep -E "^$command( |$)" "$ran" | grep -qE -- "$option( |$)"; then
            echo "NOT RUN: documented option \"$command $option\""
            failed=1
        fi
    done
done <<<"$documented"

exit $failed
