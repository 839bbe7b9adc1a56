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

# (what, numerator benchmark, denominator benchmark): "numerator takes N x the denominator".
RATIOS = [
    ("full save / write+fsync+rename of the same bytes", "BM_SaveChangedPracticeAttempt",
     "BM_PlainWriteFsyncRename"),
    ("start screen with 500 attempts / reading the 500 files alone", "BM_StartScreen/500",
     "BM_Read500AttemptFiles"),
    ("a page turn with the 8 frames until its deferred steps are done and it is drawn, in all, / one 60 Hz frame",
     "BM_PageTurn/1", None),
    ("cold start to first frame / bare SDL window with the font loaded", "BM_ColdStartHeadless",
     "BM_ColdStartBareSdl"),
]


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
    results = {}
    for file in sorted(folder.glob("bench_*.json")):
        data = json.loads(file.read_text())
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            results[b["name"]] = (file.stem, b)
    return results


def ns(b):
    return b["real_time"] * UNITS[b.get("time_unit", "ns")]


def human(value_ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if value_ns >= scale:
            return f"{value_ns / scale:.3g} {unit}"
    return f"{value_ns:.3g} ns"


def base_name(name):
    return name.split("/min_time")[0]


def main():
    folder = Path(sys.argv[1])
    results = load(folder)
    by_base = {base_name(n): b for n, (_, b) in results.items()}
    print("# Performance\n")
    print("Measured by `scripts/bench.sh` (Google Benchmark, release build); rerun it to")
    print("refresh this page. Times are wall-clock per iteration.\n")
    print("## Machine\n")
    for key, value in machine():
        print(f"- {key}: {value}")
    print("\n## Figures\n")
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
    print("\n## Ratios\n")
    mono = folder / "mono.txt"
    if mono.exists():
        m = re.search(r"bytes=(\d+) serialize_ns=(\d+) deserialize_ns=(\d+)", mono.read_text())
        enc = next((b for n, b in by_base.items() if n.startswith("encodeAttempt")), None)
        dec = next((b for n, b in by_base.items() if n.startswith("decodeAttempt")), None)
        if m and enc and dec:
            print(f"- Mono's binary formatter on the same attempt ({m.group(1)} bytes): "
                  f"serialize {human(float(m.group(2)))}, deserialize {human(float(m.group(3)))}; "
                  f"ours encodes {float(m.group(2)) / ns(enc):.1f}x and decodes "
                  f"{float(m.group(3)) / ns(dec):.1f}x faster")
    frame_ns = 1e9 / 60
    for what, top, bottom in RATIOS:
        if bottom is None and top in by_base:
            print(f"- {what}: {human(ns(by_base[top]))} / {human(frame_ns)} = "
                  f"{ns(by_base[top]) / frame_ns:.2f}")
        elif top in by_base and bottom in by_base:
            print(f"- {what}: {human(ns(by_base[top]))} / {human(ns(by_base[bottom]))} = "
                  f"{ns(by_base[top]) / ns(by_base[bottom]):.2f}")
    peak = folder / "peak.txt"
    if peak.exists():
        m = re.search(r"Maximum resident set size \(kbytes\): (\d+)", peak.read_text())
        if m:
            print(f"\n## Memory\n\n- peak resident memory of the app on a 767-page practice "
                  f"attempt (headless, 1080x1920): {int(m.group(1)) / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
