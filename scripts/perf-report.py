#!/usr/bin/env python3
"""Turns the benchmark results of scripts/bench.sh into docs/performance.md (on stdout).

usage: perf-report.py RESULTS_FOLDER
"""

import json
import platform
import re
import subprocess
import sys
from datetime import datetime, timezone
from pathlib import Path

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

def machine():
    def run(*cmd):
        try:
            return subprocess.run(cmd, capture_output=True, text=True, check=False).stdout
        except OSError:
            return ""

    cpu = re.search(r"Model name:\s*(.+)", run("lscpu"))
    mem = re.search(r"MemTotal:\s*(\d+) kB", Path("/proc/meminfo").read_text())
    compiler = run("c++", "--version").splitlines()[:1]
    return [
        ("CPU", cpu.group(1).strip() if cpu else platform.processor()),
        ("cores", run("nproc").strip()),
        ("memory", f"{int(mem.group(1)) / 1048576:.1f} GiB" if mem else "?"),
        ("system", f"{platform.system()} {platform.release()}"),
        ("compiler", compiler[0] if compiler else "?"),
        ("measured", datetime.now(timezone.utc).strftime("%Y-%m-%d %H:%M UTC")),
    ]


def load(folder):
    """The medians of every benchmark, by name (the repetitions' aggregate when there is one)."""
    results = {}
    for file in sorted(folder.glob("bench_*.json")):
        data = json.loads(file.read_text())
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            name = b.get("run_name", b["name"])
            if b.get("run_type") == "aggregate" or name not in results:
                results[name] = (file.stem, b)
    return results


def median(values):
    values = sorted(values)
    n = len(values)
    if n == 0:
        return None
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def ns(b):
    return b["real_time"] * UNITS[b.get("time_unit", "ns")]


def human(value_ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if value_ns >= scale:
            return f"{value_ns / scale:.3g} {unit}"
    return f"{value_ns:.3g} ns"


def base_name(name):
    return name.split("/min_time")[0]


def verdict(ok):
    return "met" if ok else "**missed**"


def ratio_line(what, top, bottom, goal_text, ok):
    return (f"| {what} | {human(top)} | {human(bottom)} | {top / bottom:.2f} | {goal_text} | "
            f"{verdict(ok)} |")


def main():
    folder = Path(sys.argv[1])
    results = load(folder)
    by_base = {base_name(n): b for n, (_, b) in results.items()}

    def get(name):
        b = by_base.get(name)
        return ns(b) if b else None

    print("# Performance\n")
    print("Measured by `scripts/bench.sh` (Google Benchmark, release build); rerun it to")
    print("refresh this page. Times are wall-clock medians per iteration. Every ratio is")
    print("against a physical reference measured in the same run and interleaved with it:")
    print("benchmarks of one program run in random interleaved order with repetitions, the")
    print("codec and Mono's formatter alternate round by round, and so do the cold starts and")
    print("the peak-memory runs of the app and of a bare SDL program")
    print("(`bench/platform/bare_sdl_text.c`). Text is drawn with the real font (DejaVu Sans).\n")
    print("## Machine\n")
    for key, value in machine():
        print(f"- {key}: {value}")

    print("\n## Goals\n")
    print("| figure | measured | reference | ratio | goal | |")
    print("|---|---|---|---|---|---|")
    mono = folder / "mono.txt"
    codec = folder / "codec.txt"
    if mono.exists() and codec.exists():
        pairs = re.findall(r"serialize_ns=(\d+) deserialize_ns=(\d+)", mono.read_text())
        mono_ns = median([float(a) + float(b) for a, b in pairs])
        ours = median([float(v) * UNITS[u] for v, u in
                       (line.split() for line in codec.read_text().splitlines() if line)])
        if mono_ns and ours:
            print(f"| Mono's formatter (warm, in its own process), serialise + deserialise, "
                  f"767 pages / our encode + decode | {human(mono_ns)} | {human(ours)} | "
                  f"{mono_ns / ours:.1f}x faster | >= 25x | {verdict(mono_ns / ours >= 25)} |")
    save, plain = get("BM_SaveChangedPracticeAttempt"), get("BM_PlainWriteFsyncRename")
    if save and plain:
        print(ratio_line("full save / write + fsync + rename + folder fsync of the same bytes",
                         save, plain, "<= 1.05", save / plain <= 1.05))
    turn, one = get("BM_PageTurn/bank:767"), get("BM_RenderSamePage/bank:767")
    if turn and one:
        renders = by_base["BM_PageTurn/bank:767"].get("renders_per_turn", 0)
        print(ratio_line(f"page turn, 767 questions ({renders:g} render per turn) / one render "
                         "of the same page", turn, one, "one render per turn", renders == 1))
    overdraw = by_base.get("BM_RenderSamePage/bank:767", {}).get("overdraw_screens")
    if overdraw is not None:
        print(f"| pixels painted by one render of a question page (the clear where there is "
              f"one, fills, pictures, text boxes) / the screen | {overdraw:.2f} screens | "
              f"1 screen | {overdraw:.2f} | <= 1.5 | {verdict(overdraw <= 1.5)} |")
    bare = get("BM_BareFrame")
    if one and bare:
        print(ratio_line("one render of a question page / a bare frame (clear + present)",
                         one, bare, "-", True).replace("| met |", "| - |"))
    t68, t20k = get("BM_PageTurn/bank:68"), get("BM_PageTurn/bank:20000")
    if t68 and t20k:
        print(ratio_line("page turn, 20000 / 68 questions", t20k, t68, "<= 1.2",
                         t20k / t68 <= 1.2))
    o20k = get("BM_OpenPractice/bank:20000")
    if o20k:
        print(f"| opening a practice attempt, 20000 questions | {human(o20k)} | - | - | "
              f"<= 50 ms | {verdict(o20k <= 50e6)} |")
    s500, r500 = get("BM_StartScreen/500"), get("BM_RawReadFiles/500")
    if s500 and r500:
        print(ratio_line("start screen, 500 files / raw read of the 500 files", s500, r500,
                         "<= 2", s500 / r500 <= 2))
    s5k, r5k = get("BM_StartScreen/5000"), get("BM_RawReadFiles/5000")
    if s500 and r500 and s5k and r5k:
        print(f"| start screen, 5000 files / 500 files | {human(s5k)} | {human(s500)} | "
              f"{s5k / s500:.1f} | linear: <= 1.05 x the raw read's growth, 1.05 x {r5k / r500:.1f} | "
              f"{verdict(s5k / s500 <= 1.05 * r5k / r500)} |")
    cold = folder / "coldstart.txt"
    if cold.exists():
        runs = [tuple(map(float, line.split())) for line in cold.read_text().splitlines() if line]
        app, bare_c = median([r[0] for r in runs]), median([r[1] for r in runs])
        if app and bare_c:
            print(ratio_line("cold start, `exam-app --headless` with a one-frame script / a bare "
                             "C program (SDL offscreen driver, one text line)", app, bare_c,
                             "-", True).replace("| met |", "| - |"))
    peak = folder / "peak.txt"
    if peak.exists():
        text = peak.read_text()
        app_kb = median([float(v) for v in re.findall(r"app .*?: (\d+)", text)])
        bare_kb = median([float(v) for v in re.findall(r"bare .*?: (\d+)", text)])
        if app_kb and bare_kb:
            print(f"| peak memory, 767-page practice attempt after 100 page turns, 1080x1920 / "
                  f"bare SDL + font + bank | {app_kb / 1024:.1f} MiB | {bare_kb / 1024:.1f} MiB | "
                  f"{app_kb / bare_kb:.2f} | <= 1.5 | {verdict(app_kb / bare_kb <= 1.5)} |")

    print("\n## Scaling\n")
    print("Page turns (one turn: the slider change and the frames of its deferred steps) and")
    print("opening a new practice attempt, by bank size; goal: a turn within 1.2x of the")
    print("68-question bank's, an opening under 50 ms at 20000.\n")
    print("| bank | page turn | / bank 68 | renders per turn | active elements | open practice | goal |")
    print("|---|---|---|---|---|---|---|")
    for bank in (68, 767, 5000, 20000):
        b = by_base.get(f"BM_PageTurn/bank:{bank}")
        o = get(f"BM_OpenPractice/bank:{bank}")
        if not b:
            continue
        rel = f"{ns(b) / t68:.2f}" if t68 else "-"
        print(f"| {bank} | {human(ns(b))} | {rel} | {b.get('renders_per_turn', 0):g} | "
              f"{b.get('active_elements', 0):g} | {human(o) if o else '-'} | "
              f"turn <= 1.2x, 1 render; open <= 50 ms |")
    print("\nStart screen by number of attempt files; goal: within 2x of the raw read at 500 files,")
    print("growing no faster than the raw read to 5000. With few files the screen's fixed part (the")
    print("row of no files: the layout file, one frame, measuring its text) is most of the time.\n")
    print("| files | start screen | raw read | ratio | goal |")
    print("|---|---|---|---|---|")
    empty = get("BM_StartScreen/0")
    if empty:
        print(f"| 0 | {human(empty)} | - | - | - |")
    goals = {50: "-", 500: "<= 2", 5000: "linear (above)"}
    for files in (50, 500, 5000):
        s_, r_ = get(f"BM_StartScreen/{files}"), get(f"BM_RawReadFiles/{files}")
        if s_ and r_:
            print(f"| {files} | {human(s_)} | {human(r_)} | {s_ / r_:.2f} | {goals[files]} |")
    b767 = by_base.get("BM_PageTurn/bank:767")
    if b767 and "text_budget_MiB" in b767:
        print("\n## Text cache\n")
        print(f"- budget: {b767['text_budget_MiB']:.1f} MiB (nine sixty-fourths of a 1080x1920 screen, and never less than the lines of the frame being drawn), "
              f"held after the turns: {b767['text_cache_MiB']:.1f} MiB")
        print(f"- hit rate over page turns of the 767-question bank: "
              f"{100 * b767['text_hit_rate']:.0f} %")

    browser = browser_section()
    if browser:
        print("\n" + browser.rstrip())

    print("\n## Every figure\n")
    print("| program | benchmark | time | CPU | counters |")
    print("|---|---|---|---|---|")
    for name, (program, b) in results.items():
        counters = ", ".join(f"{k}={v:g}" for k, v in b.items()
                             if k not in {"name", "run_name", "run_type", "repetitions",
                                          "repetition_index", "threads", "iterations",
                                          "real_time", "cpu_time", "time_unit",
                                          "family_index", "per_family_instance_index",
                                          "aggregate_name", "aggregate_unit"}
                             and isinstance(v, (int, float)))
        cpu = b["cpu_time"] * UNITS[b.get("time_unit", "ns")]
        print(f"| {program} | `{name}` | {human(ns(b))} | {human(cpu)} | {counters} |")


def browser_section():
    """The browser build's section of the current page, kept as it is: web/tests/lighthouse.mjs
    measures it, not this script's benchmarks."""
    page = Path(__file__).resolve().parent.parent / "docs" / "performance.md"
    if not page.is_file():
        return ""
    found = re.search(r"^## The browser build\n.*?(?=^## |\Z)", page.read_text(), re.S | re.M)
    return found.group(0) if found else ""


if __name__ == "__main__":
    main()
