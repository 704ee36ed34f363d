#!/usr/bin/env python3
"""Times named commands side by side, alternately, on given tables.

    bench/alternate.py --rounds 11 \\
        --run swar  'RAWDATAFILE_PATH=swar build-bench/bench/rawdatafile-convert {}' \\
        --run blocks 'RAWDATAFILE_PATH=blocks build-bench/bench/rawdatafile-convert {}' \\
        /tmp/rawdatafile-bench/random10-100MB.txt ...

A command is a shell-like word list: leading NAME=VALUE words set its
environment (RAWDATAFILE_* settings not given are removed), `{}` stands for the
table, which is also linked as TEST.TXT in the work folder where every command
runs. Each round runs every command once on every table, starting at the next
command each round. Before each run TEMP.DAT is deleted, written data synced,
and the table and the program read into the page cache. Each run is timed as a
whole process, standard output discarded. Prints per table and command the
median, the lowest and the highest time, MB/s at the median, and the median
time over the first command's, with the median, lowest and highest of the
per-round ratios.
"""

import argparse
import json
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from page_cache import read_through


def parse_command(text):
    words = shlex.split(text)
    environment = {}
    while words and "=" in words[0] and not words[0].startswith(("/", ".")):
        name, value = words.pop(0).split("=", 1)
        environment[name] = value
    if not words:
        sys.exit(f"alternate: no program in {text!r}")
    return environment, words


def run_once(environment, words, table, work):
    (work / "TEMP.DAT").unlink(missing_ok=True)
    link = work / "TEST.TXT"
    link.unlink(missing_ok=True)
    link.symlink_to(table)
    os.sync()
    program = os.path.abspath(shutil.which(words[0]) or words[0])
    for path in (table, program):
        read_through(path)
    command = [program] + [w.replace("{}", str(table)) for w in words[1:]]
    env = {k: v for k, v in os.environ.items() if not k.startswith("RAWDATAFILE_")}
    env.update(environment)
    start = time.perf_counter()
    finished = subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    if finished.returncode != 0:
        sys.exit(f"alternate: {' '.join(command)} exited with {finished.returncode}")
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--run", nargs=2, action="append", metavar=("NAME", "COMMAND"), required=True)
    parser.add_argument("--work", help="folder to run in (default: a new temporary one)")
    parser.add_argument("--json", help="also write every time to this file")
    parser.add_argument("tables", nargs="+")
    args = parser.parse_args()
    runs = [(name, *parse_command(text)) for name, text in args.run]
    tables = [Path(t).resolve() for t in args.tables]
    work = Path(args.work or tempfile.mkdtemp(prefix="alternate-"))
    work.mkdir(parents=True, exist_ok=True)
    print(f"{os.cpu_count()} processors; load average {os.getloadavg()[0]:.2f} at the start", flush=True)
    times = {(t.name, name): [] for t in tables for name, _, _ in runs}
    for round_index in range(args.rounds):
        for table in tables:
            shift = round_index % len(runs)
            for name, environment, words in runs[shift:] + runs[:shift]:
                times[(table.name, name)].append(run_once(environment, words, table, work))
        print(f"round {round_index + 1}/{args.rounds} done", file=sys.stderr, flush=True)
    (work / "TEMP.DAT").unlink(missing_ok=True)
    (work / "TEST.TXT").unlink(missing_ok=True)
    if not args.work:
        work.rmdir()
    print(f"{args.rounds} rounds; load average {os.getloadavg()[0]:.2f} at the end")
    first = runs[0][0]
    print(f"| table | command | median ms | min-max ms | MB/s | median / {first} | per-round ratio median (min-max) |")
    print("|---|---|---:|---:|---:|---:|---:|")
    for table in tables:
        size = table.stat().st_size
        base = times[(table.name, first)]
        for name, _, _ in runs:
            each = times[(table.name, name)]
            median = statistics.median(each)
            ratios = [a / b for a, b in zip(each, base)]
            print(f"| {table.name} | {name} | {median * 1e3:.1f} | {min(each) * 1e3:.1f}-{max(each) * 1e3:.1f} | "
                  f"{size / 1e6 / median:,.0f} | {median / statistics.median(base):.3f} | "
                  f"{statistics.median(ratios):.3f} ({min(ratios):.3f}-{max(ratios):.3f}) |")
    if args.json:
        Path(args.json).write_text(json.dumps({f"{t}|{n}": v for (t, n), v in times.items()}, indent=1))


if __name__ == "__main__":
    main()
