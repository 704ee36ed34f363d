#!/usr/bin/env python3
"""Times the table conversion side by side with the tools a user could pick
instead, on generated tables, and writes the figures (compare.md) and a chart
(compare.png) into --out.

Every method runs once per table in each round, in an order that rotates
from round to round; the figures are medians over the rounds, with their
range, and each method's time over the conversion's in the same round.
Before the rounds, an untimed run of the project's conversion on each table
gives the reference: every other output is checked against it byte for byte
(by digest) in every round, and a method whose output differs is reported as
failed. A table written another way (CR line ends, blank lines, ", " ...) is
also shown over the plain table with the same values and as many lines.
Tables are made once into the cache folder and reused. The figures are
written whatever failed; the exit status is 1 when a method failed or wrote
other values, 0 otherwise.

Every run first installs what is missing: Debian packages with apt-get
(scripts/deps.sh build compare, and npm where no npm command is found, as
root or through sudo), and the npm packages of the peers into
~/.cache/rawdatafile-bench/npm. It then builds the project (Release) into
--build-dir, unless --no-build, and DuckDB's driver there when it is missing.
"""

import argparse
import contextlib
import ctypes
import datetime
import hashlib
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from page_cache import program_files, read_through

REPO = Path(__file__).resolve().parent.parent
DEFAULT_CACHE = os.environ.get("RAWDATAFILE_BENCH_CACHE", "/tmp/rawdatafile-bench")
# Debian's python3-numpy and python3-pandas serve the system's interpreter.
SYSTEM_PYTHON = "/usr/bin/python3"
# The conversion's own settings and polars' thread count; every run starts from the defaults.
SETTINGS = ("RAWDATAFILE_THREADS", "RAWDATAFILE_CHUNK_BYTES", "RAWDATAFILE_PATH", "POLARS_MAX_THREADS")
PEERS = REPO / "bench" / "peers"
# The npm packages of the peers, installed outside the repository.
NPM_DIR = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "rawdatafile-bench" / "npm"
NPM_PACKAGES = {"@duckdb/node-api": "2.0.0-r.1", "@duckdb/node-bindings-linux-x64": "2.0.0-r.1",
                "nodejs-polars": "0.26.1", "nodejs-polars-linux-x64-gnu": "0.26.1"}
DUCKDB_LIB = NPM_DIR / "node_modules" / "@duckdb" / "node-bindings-linux-x64"
# One colour a method in the chart: gnuplot's own cycle repeats after eight.
CHART_COLOURS = ["#9400d3", "#009e73", "#56b4e9", "#e69f00", "#f0e442", "#0072b2", "#e51e10", "#000000",
                 "#a0a0a0", "#8b4513", "#ff69b4", "#2e8b57", "#4682b4", "#ffa07a", "#6a5acd", "#bdb76b",
                 "#00ced1", "#800000", "#7fff00", "#ff00ff", "#191970", "#556b2f"]
MB = 1000 * 1000
MIB = 1024 * 1024

# The tables that the CSV readers (numpy, pandas and the peers) can read:
# bare integers, commas and LF, as many values on every line.
PLAIN_CSV = {"random10", "small10", "random1", "random1000"}


def plain_csv(kind):
    return kind in PLAIN_CSV

NUMPY_CODE = """
import sys, time, numpy
start = time.perf_counter()
numpy.loadtxt(sys.argv[1], delimiter=",", skiprows=1, dtype=numpy.int32).tofile(sys.argv[2])
print(time.perf_counter() - start)
"""

PANDAS_CODE = """
import sys, time, numpy, pandas
start = time.perf_counter()
pandas.read_csv(sys.argv[1], dtype=numpy.int32).to_numpy().tofile(sys.argv[2])
print(time.perf_counter() - start)
"""


class Method:
    """One way of converting a table: how to run it and what it writes."""

    def __init__(self, name, label, command, output=None, own_time=False, applies=lambda kind: True,
                 environment=None, over_output=False, compared=True, stdout_file=None):
        self.name = name
        self.label = label
        self.command = command    # table path -> argv
        self.environment = environment or {}  # set for the run, without a program in between
        self.output = output      # file in the work dir holding the 32-bit values, if any
        self.stdout_file = stdout_file  # file in the work dir that takes the standard output, if any
        self.own_time = own_time  # prints the seconds of its work, start-up excluded
        self.applies = applies    # table kind -> whether it can convert that table
        self.over_output = over_output  # timed over the output of an untimed run just before
        self.compared = compared  # whether its output must equal TEMP.DAT

    def written_files(self):
        return [name for name in (self.output, self.stdout_file) if name]


# RAWDATAFILE_THREADS=1 leaves the writer's thread beside the one parsing thread.
ONE_PARSING_THREAD = "one parsing thread and the writer's"


def conversion_methods(bin_dir, suffix="", label=""):
    """The project's conversion alone (bench/rawdatafile-convert: TEMP.DAT
    and no report) on all cores and on one parsing thread, each also timed
    over the TEMP.DAT of a run just before, as when a user runs it again."""
    def convert(t):
        return [str(bin_dir / "bench" / "rawdatafile-convert"), str(t)]
    one_thread = {"RAWDATAFILE_THREADS": "1"}
    program = "project: rawdatafile-convert (TEMP.DAT, no report)"
    return [
        Method("conversion" + suffix, program + label, convert, output="TEMP.DAT"),
        Method("conversion-1t" + suffix, f"{program}, {ONE_PARSING_THREAD}{label}", convert,
               output="TEMP.DAT", environment=one_thread),
        Method("again" + suffix, f"{program} over its TEMP.DAT{label}", convert, output="TEMP.DAT",
               over_output=True),
        Method("again-1t" + suffix, f"{program} over its TEMP.DAT, {ONE_PARSING_THREAD}{label}", convert,
               output="TEMP.DAT", environment=one_thread, over_output=True),
    ]


def console_methods(bin_dir):
    """The console tool as users run it, its report into /dev/null and into
    a file."""
    def report(t):
        return [str(bin_dir / "app" / "rawdatafile-report")]
    return [
        Method("console", "project: rawdatafile-report > /dev/null", report, output="TEMP.DAT"),
        Method("console-file", "project: rawdatafile-report > file", report, output="TEMP.DAT",
               stdout_file="report.txt"),
    ]


def peer_methods(bin_dir):
    """The strongest tools a user could pick instead, on all cores and on one
    thread, each timed on its own work from the read to the end of the write."""
    cores = str(os.cpu_count())

    def duckdb(threads):
        return lambda t: [str(bin_dir / "bench" / "duckdb-convert"), str(t), "duckdb.bin", threads]

    def polars(t):
        return ["node", str(PEERS / "polars-convert.js"), str(t), "polars.bin"]

    def fread(threads):
        return lambda t: ["Rscript", str(PEERS / "fread-convert.R"), str(t), "fread.bin", threads]

    node = {"NODE_PATH": str(NPM_DIR / "node_modules")}
    return [
        Method("duckdb", "DuckDB read_csv, all cores", duckdb(cores), output="duckdb.bin", own_time=True,
               applies=plain_csv),
        Method("duckdb-1t", "DuckDB read_csv, one thread", duckdb("1"), output="duckdb.bin", own_time=True,
               applies=plain_csv),
        Method("polars", "polars readCSV, all cores", polars, output="polars.bin", own_time=True, applies=plain_csv,
               environment=node),
        Method("polars-1t", "polars readCSV, one thread", polars, output="polars.bin", own_time=True,
               applies=plain_csv, environment={**node, "POLARS_MAX_THREADS": "1"}),
        Method("fread", "data.table fread, then R's transpose and writeBin (most of the time), all cores",
               fread("0"), output="fread.bin", own_time=True, applies=plain_csv),
        Method("fread-1t", "data.table fread, then R's transpose and writeBin (most of the time), one thread",
               fread("1"), output="fread.bin", own_time=True, applies=plain_csv),
    ]


def make_methods(bin_dir, against=None):
    bench = bin_dir / "bench"
    methods = conversion_methods(bin_dir)
    if against:
        methods += conversion_methods(against, "-against", f" ({against.name})")
    return methods + console_methods(bin_dir) + peer_methods(bin_dir) + [
        Method("numpy", "numpy loadtxt + tofile",
               lambda t: [SYSTEM_PYTHON, "-c", NUMPY_CODE, str(t), "numpy.bin"], output="numpy.bin",
               own_time=True, applies=plain_csv),
        Method("pandas", "pandas read_csv + tofile",
               lambda t: [SYSTEM_PYTHON, "-c", PANDAS_CODE, str(t), "pandas.bin"], output="pandas.bin",
               own_time=True, applies=plain_csv),
        Method("list-based", "list-based, 4-byte writes",
               lambda t: [str(bench / "list-based-baseline"), str(t), "list-based.bin"], output="list-based.bin"),
        Method("wc", "wc -l (scan floor)", lambda t: ["wc", "-l", str(t)]),
        # The table's own bytes: as many as TEMP.DAT holds only where values take about four bytes
        # each with their separator, as 0..999 do.
        Method("cat", "cat > file (a copy of the table; the write floor only where the output is as large)",
               lambda t: ["cat", str(t)], stdout_file="cat.out"),
    ]


class Table:
    def __init__(self, kind, megabytes, path):
        self.kind = kind
        self.megabytes = megabytes
        self.path = path
        self.size_name = f"{megabytes} MB" if megabytes < 1000 else f"{megabytes / 1000:g} GB"
        self.name = f"{kind} {self.size_name}"

    def size(self):
        return self.path.stat().st_size


def log(text):
    print(text, file=sys.stderr, flush=True)


def method_help(build_dir):
    """The methods and what each one times, for --help."""
    lines = ["methods (--methods; default all):"]
    for method in make_methods(build_dir, Path("AGAINST")):
        lines.append(f"  {method.name:20} {method.label}")
    lines += ["  conversion and its -1t, again and -against kinds run the project's bench/rawdatafile-convert",
              "  (TEMP.DAT and no report, not installed); console and console-file the console tool that "
              "users run;",
              f"  -1t: RAWDATAFILE_THREADS=1, {ONE_PARSING_THREAD}; again times the conversion over the "
              "TEMP.DAT",
              "  of an untimed run on the same table just before, as when a user runs the tool twice;",
              "  the -against methods (with --against) run another build's programs in the same rounds."]
    return "\n".join(lines)


def table_help(build_dir):
    """The kinds of table the generator makes: as it lists them once built,
    read from its source before."""
    generator = build_dir / "bench" / "rawdatafile-bench-table"
    if generator.exists():
        kinds = table_kinds(generator)
    else:
        source = (REPO / "bench" / "TableGenerator.cpp").read_text()
        kinds = re.findall(r'NamedTable\{"(\w+)",\s*\{[^}]*\},\s*"([^"]*)"', source)
    return "table kinds (--tables; default all):\n" + "\n".join(f"  {name:12} {text}" for name, text in kinds)


def parse_arguments():
    # The build folder first, so that the help can list the tables its generator makes.
    early = argparse.ArgumentParser(add_help=False)
    early.add_argument("--cache", default=DEFAULT_CACHE,
                       help="folder of the generated tables and the runs (default $RAWDATAFILE_BENCH_CACHE "
                            "or %(default)s)")
    early.add_argument("--build-dir", help="Release build folder (default: build in the cache folder)")
    known, _ = early.parse_known_args()
    build_dir = Path(known.build_dir or Path(known.cache) / "build").resolve()
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
                                     parents=[early],
                                     epilog=method_help(build_dir) + "\n\n" + table_help(build_dir))
    parser.add_argument("--quick", action="store_true", help="only the 100 MB tables, 3 rounds")
    parser.add_argument("--rounds", type=int, help="rounds (default 5, 3 with --quick)")
    parser.add_argument("--sizes", help="table sizes in MB, comma-separated (default 100,1000)")
    parser.add_argument("--tables", help="table kinds, comma-separated (default all; listed below)")
    parser.add_argument("--methods", help="methods, comma-separated (default all; listed below)")
    parser.add_argument("--against", help="another build folder whose conversion runs side by side with "
                        "this one's, for the cost of a change (its programs must be built)")
    parser.add_argument("--baseline-max-mb", type=int, default=100,
                        help="run the list-based baseline only on tables up to this size, 0 for all "
                             "(default %(default)s: it needs up to 17 times the table's size in memory, "
                             "and 2 to 6 minutes per GB)")
    parser.add_argument("--no-build", action="store_true",
                        help="use the project's programs already built in --build-dir")
    parser.add_argument("--no-micro", action="store_true", help="skip the micro benchmarks")
    parser.add_argument("--out", help="folder for compare.md and compare.png (default: report in the cache "
                                      "folder; docs/bench renews the committed ones)")
    args = parser.parse_args()
    args.rounds = args.rounds or (3 if args.quick else 5)
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    args.sizes = [int(s) for s in (args.sizes or ("100" if args.quick else "100,1000")).split(",")]
    args.build_dir = build_dir
    args.out = Path(args.out or Path(args.cache) / "report")
    return args


def install_packages():
    groups = ["build", "compare"] + ([] if shutil.which("npm") else ["npm"])
    subprocess.run(["bash", str(REPO / "scripts" / "deps.sh"), *groups], check=True)
    install_npm_packages()


def install_npm_packages():
    installed = {}
    for name in NPM_PACKAGES:
        manifest = NPM_DIR / "node_modules" / name / "package.json"
        installed[name] = json.loads(manifest.read_text())["version"] if manifest.exists() else None
    if installed != NPM_PACKAGES:
        # The platform packages are named: npm may leave out an optional dependency.
        log(f"installing {', '.join(NPM_PACKAGES)} into {NPM_DIR}")
        NPM_DIR.mkdir(parents=True, exist_ok=True)
        subprocess.run(["npm", "install", "--prefix", str(NPM_DIR), "--no-audit", "--no-fund", "--loglevel=error",
                        *(f"{name}@{version}" for name, version in NPM_PACKAGES.items())], check=True)


def build(build_dir):
    targets = ["rawdatafile-report", "rawdatafile-convert", "list-based-baseline", "rawdatafile-bench-table",
               "rawdatafile-bench"]
    subprocess.run(["cmake", "--preset", "bench", "-B", str(build_dir)], cwd=REPO, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build_dir), "-j", str(os.cpu_count()), "--target", *targets], check=True,
                   stdout=subprocess.DEVNULL)


def build_duckdb_driver(build_dir):
    """DuckDB's driver, against the library of its npm package, where it is
    missing or older than its source: a peer's program, built with or without
    --no-build."""
    driver = build_dir / "bench" / "duckdb-convert"
    source = PEERS / "duckdb-convert.c"
    if driver.exists() and driver.stat().st_mtime >= source.stat().st_mtime:
        return
    driver.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["cc", "-O2", "-Wall", "-o", str(driver), str(source), f"-L{DUCKDB_LIB}", "-l:libduckdb.so",
                    f"-Wl,-rpath,{DUCKDB_LIB}"], check=True)


def table_kinds(generator):
    listing = subprocess.run([str(generator), "--list"], check=True, capture_output=True, text=True).stdout
    return [line.split("\t", 1) for line in listing.splitlines()]


def layout_pairs(generator):
    """Each table written another way, with the plain table of the same values
    and as many lines that it is measured against."""
    listing = subprocess.run([str(generator), "--layouts"], check=True, capture_output=True, text=True).stdout
    return dict(line.split("\t") for line in listing.splitlines())


def layout_rows(tables, results, pairs):
    """Per layout whose plain table ran at the same size: its time over the
    plain table's, the median of the rounds' ratios and their range, on all
    cores and on one parsing thread."""
    by_name = {t.name: t for t in tables}
    methods = ["conversion", "conversion-1t"]
    header = ["table", "measured against"] + [f"{m}: time / plain" for m in methods]
    lines = []
    for table in tables:
        plain = by_name.get(f"{pairs.get(table.kind)} {table.size_name}")
        if plain is None:
            continue
        lines.append([table.name, plain.name] + [
            ratio_range_text(round_ratios(results.get((m, table.name), {}), results.get((m, plain.name), {})))
            for m in methods])
    return header, lines


def make_tables(generator, cache, kinds, sizes):
    cache.mkdir(parents=True, exist_ok=True)
    tables = []
    for megabytes in sizes:
        for kind in kinds:
            table = Table(kind, megabytes, cache / f"{kind}-{megabytes}MB.txt")
            if not table.path.exists():
                log(f"making {table.path}")
                subprocess.run([str(generator), kind, str(megabytes), str(table.path)], check=True)
            tables.append(table)
    return tables


def file_digest(path):
    digest = hashlib.blake2b()
    with open(path, "rb", buffering=0) as stream:
        while piece := stream.read(16 * MIB):
            digest.update(piece)
    return digest.hexdigest()


class Run:
    """What one run of a method gave."""

    def __init__(self, seconds, whole_seconds, cpu_seconds, peak):
        self.seconds = seconds              # the time reported: the whole process's, or the method's own
        self.whole_seconds = whole_seconds  # the whole process, start-up included
        self.cpu_seconds = cpu_seconds      # user and system time of the whole process
        self.peak = peak                    # peak RSS, bytes


def adopt_orphans():
    """Makes this process the parent of every process that a run leaves
    behind (the project closes an earlier TEMP.DAT in one), so that
    reap_orphans can wait for them."""
    PR_SET_CHILD_SUBREAPER = 36
    if ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def reap_orphans():
    """Waits for every process left behind by the runs so far, so that the
    work one run leaves for later never lands in the time of another."""
    while True:
        try:
            os.waitpid(-1, 0)
        except ChildProcessError:
            return


def settings_removed():
    return {k: v for k, v in os.environ.items() if k not in SETTINGS}


def run_once(method, table, work):
    """Runs one method on one table; returns a Run or raises RuntimeError.

    The peak and the CPU time come from /usr/bin/time, a small parent: a child
    of this interpreter would inherit the interpreter's own peak."""
    usage_file = work / "usage"
    with tempfile.TemporaryFile(dir=work) as out, tempfile.TemporaryFile(dir=work) as err:
        program = method.command(table.path)
        command = ["/usr/bin/time", "-f", "%M %U %S", "-o", str(usage_file), *program]
        # Every run starts alike: no output file left to truncate, or the
        # output of an untimed run just before, and nothing of an earlier run
        # still being written back.
        for name in method.written_files():
            (work / name).unlink(missing_ok=True)
        environment = settings_removed()
        environment.update(method.environment)
        if method.over_output:
            subprocess.run(program, cwd=work, env=environment, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        reap_orphans()
        os.sync()
        # Some hosts page out file pages left unused for a minute or so, which
        # would have a run read its table or its program from the disk.
        for path in dict.fromkeys([table.path, *program_files(command[0]), *program_files(program[0])]):
            read_through(path)
        with (open(work / method.stdout_file, "xb") if method.stdout_file
              else contextlib.nullcontext(out if method.own_time else subprocess.DEVNULL)) as stdout:
            start = time.perf_counter()
            finished = subprocess.run(command, cwd=work, env=environment,
                                      stdin=subprocess.DEVNULL, stdout=stdout, stderr=err)
            whole = time.perf_counter() - start
        reap_orphans()
        if finished.returncode != 0:
            err.seek(0)
            raise RuntimeError(f"exit {finished.returncode}: {err.read().decode(errors='replace').strip()[-400:]}")
        seconds = whole
        if method.own_time:
            out.seek(0)
            seconds = float(out.read().decode().split()[-1])
    peak_kib, user, system = usage_file.read_text().split()[-3:]
    return Run(seconds, whole, float(user) + float(system), int(peak_kib) * 1024)


def planned_runs(methods, tables, baseline_max_mb):
    return [(m, t) for t in tables for m in methods
            if m.applies(t.kind) and not (m.name == "list-based" and baseline_max_mb and t.megabytes > baseline_max_mb)]


def link_table(work, table):
    """Makes work's TEST.TXT lead to table."""
    test_txt = work / "TEST.TXT"
    test_txt.unlink(missing_ok=True)
    test_txt.symlink_to(table.path)


def reference_digests(bin_dir, tables, work):
    """Each table's reference: the digest of TEMP.DAT after an untimed run of
    the project's conversion, made whatever methods are measured."""
    references = {}
    for table in tables:
        log(f"reference for {table.name}")
        (work / "TEMP.DAT").unlink(missing_ok=True)
        link_table(work, table)
        subprocess.run([str(bin_dir / "bench" / "rawdatafile-convert"), str(table.path)], cwd=work,
                       env=settings_removed(), stdin=subprocess.DEVNULL, check=True)
        reap_orphans()
        references[table.name] = file_digest(work / "TEMP.DAT")
    (work / "TEMP.DAT").unlink(missing_ok=True)
    return references


def measure(runs, tables, rounds, work, references):
    """Returns {(method, table): {round: Run}} and the failures."""
    results = {}
    failed = {}
    for round_index in range(rounds):
        log(f"round {round_index + 1}/{rounds}")
        for table in tables:
            link_table(work, table)
            todo = [m for m, t in runs if t is table]
            shift = round_index % len(todo) if todo else 0
            for method in todo[shift:] + todo[:shift]:
                key = (method.name, table.name)
                if key in failed:
                    continue
                try:
                    run = run_once(method, table, work)
                except RuntimeError as error:
                    failed[key] = str(error)
                    log(f"  {table.name}: {method.name} failed: {error}")
                    continue
                if method.output and method.compared and file_digest(work / method.output) != references[table.name]:
                    failed[key] = "wrote other values than the project's conversion"
                    results.pop(key, None)
                    log(f"  {table.name}: {method.name} wrote other values than the project's conversion")
                    continue
                results.setdefault(key, {})[round_index] = run
                log(f"  {table.name:18} {method.name:11} {run.seconds:8.3f} s  {run.cpu_seconds:7.3f} s CPU  "
                    f"{run.peak / MIB:9.1f} MiB")
    for method in {m for m, _ in runs}:
        for name in method.written_files():
            (work / name).unlink(missing_ok=True)
    return results, failed


def round_ratios(runs, against):
    """The median of the rounds' times of runs over against's in the same
    round, and the lowest and the highest; None where no round has both."""
    ratios = [run.seconds / against[i].seconds for i, run in runs.items() if i in against]
    return (statistics.median(ratios), min(ratios), max(ratios)) if ratios else None


def ratio_range_text(ratios):
    """A median and its range, as the tables show them."""
    if ratios is None:
        return ""
    median, low, high = ratios
    return f"{median:.2f} ({low:.2f}-{high:.2f})"


def summarise(methods, tables, results, failed):
    rows = []
    for table in tables:
        size = table.size()
        reference = results.get(("conversion", table.name), {})
        reference_median = statistics.median(r.seconds for r in reference.values()) if reference else None
        for method in methods:
            key = (method.name, table.name)
            row = {"table": table.name, "method": method.label, "key": method.name}
            if key in results:
                each = results[key]
                times = [r.seconds for r in each.values()]
                median = statistics.median(times)
                row.update(seconds=median, fastest=min(times), slowest=max(times), mbps=size / MB / median,
                           peak_mib=max(r.peak for r in each.values()) / MIB,
                           cpu_seconds=statistics.median(r.cpu_seconds for r in each.values()),
                           cpu_share=statistics.median(r.cpu_seconds / r.whole_seconds for r in each.values()),
                           ratio=median / reference_median if reference_median else None,
                           # The method's time over the conversion's of the same round.
                           round_ratios=round_ratios(each, reference))
            else:
                row["missing"] = "failed" if key in failed else "skipped" if method.applies(table.kind) else "n/a"
            rows.append(row)
    return rows


# Each method timed against the one it is measured by, round by round: the
# conversion over its TEMP.DAT against the conversion (in this build and in
# the --against build), each one against the same method of the --against
# build.
SIDE_BY_SIDE = [("again", "conversion"), ("again-1t", "conversion-1t"), ("again-against", "conversion-against"),
                ("again-1t-against", "conversion-1t-against")] + [
    (name, name + "-against") for name in ("conversion", "conversion-1t", "again", "again-1t")]


def side_by_side_rows(methods, tables, results):
    """Per table, each pair's median ratio of the rounds and their range."""
    names = {m.name for m in methods}
    pairs = [(a, b) for a, b in SIDE_BY_SIDE if a in names and b in names]
    header = ["table"] + [f"{a} / {b}" for a, b in pairs]
    lines = []
    for table in tables:
        cells = [table.name]
        for a, b in pairs:
            cells.append(ratio_range_text(round_ratios(results.get((a, table.name), {}),
                                                       results.get((b, table.name), {}))))
        lines.append(cells)
    return header, lines


def format_rows(rows):
    header = ["table", "method", "MB/s", "median s", "fastest-slowest s", "time / conversion, per round",
              "CPU s", "CPU / wall", "peak RSS MiB"]
    lines = []
    for row in rows:
        if "missing" in row:
            lines.append([row["table"], row["method"], row["missing"]] + [""] * (len(header) - 3))
        else:
            lines.append([row["table"], row["method"], f"{row['mbps']:,.0f}", f"{row['seconds']:.3f}",
                          f"{row['fastest']:.3f}-{row['slowest']:.3f}", ratio_range_text(row.get("round_ratios")),
                          f"{row['cpu_seconds']:.3f}", f"{row['cpu_share'] * 100:.0f} %", f"{row['peak_mib']:,.1f}"])
    return header, lines


def print_table(header, lines):
    widths = [max(len(str(cell)) for cell in column) for column in zip(header, *lines)]
    for cells in [header, ["-" * w for w in widths], *lines]:
        print("  ".join(str(c).ljust(w) if i < 2 else str(c).rjust(w) for i, (c, w) in enumerate(zip(cells, widths))))


def summary_rows(methods, tables, rows):
    """One line per table: each method's MB/s, with its time over the
    conversion's after it, the median of the rounds' ratios and their range."""
    by_key = {(r["key"], r["table"]): r for r in rows}
    header = ["table"] + [m.name for m in methods]
    if any(m.name == "console" for m in methods):
        header.append("console peak RSS MiB")
    lines = []
    for table in tables:
        cells = [table.name]
        for method in methods:
            row = by_key[(method.name, table.name)]
            if "missing" in row:
                cells.append(row["missing"])
            elif method.name == "conversion" or row.get("round_ratios") is None:
                cells.append(f"{row['mbps']:,.0f}")
            else:
                median, low, high = row["round_ratios"]
                cells.append(f"{row['mbps']:,.0f} ({median:.2f}x, {low:.2f}-{high:.2f})")
        if "console peak RSS MiB" in header:
            console = by_key[("console", table.name)]
            cells.append(f"{console['peak_mib']:.1f}" if "peak_mib" in console else console["missing"])
        lines.append(cells)
    return header, lines


def markdown_table(header, lines, left=2):
    text = "| " + " | ".join(header) + " |\n|" + "|".join(["---"] * left + ["---:"] * (len(header) - left)) + "|\n"
    for cells in lines:
        text += "| " + " | ".join(cells) + " |\n"
    return text


def draw_chart(methods, tables, rows, png, machine):
    """Draws the methods that have figures into png; returns whether any had
    (without, png is removed: gnuplot draws no chart of nothing)."""
    shown = [m for m in methods if any(r["key"] == m.name and "mbps" in r for r in rows)]
    if not shown:
        png.unlink(missing_ok=True)
        return False
    by_key = {(r["key"], r["table"]): r for r in rows}
    with tempfile.TemporaryDirectory() as scratch:
        data = Path(scratch) / "chart.dat"
        with open(data, "w") as out:
            out.write("table\t" + "\t".join(f'"{m.label}"' for m in shown) + "\n")
            for table in tables:
                cells = [f"{by_key[(m.name, table.name)]['mbps']:.1f}" if "mbps" in by_key[(m.name, table.name)]
                         else "-" for m in shown]
                out.write(f'"{table.name}"\t' + "\t".join(cells) + "\n")
        # Two-line labels: the kind above the size.
        labels = ", ".join(f'"{t.kind}\\n{t.size_name}" {i}' for i, t in enumerate(tables))
        colours = "\n".join(f'set linetype {i} lc rgb "{c}"' for i, c in enumerate(CHART_COLOURS, 1))
        script = f"""
set terminal pngcairo size 1800,760 font "sans,11" noenhanced
{colours}
set output "{png}"
set title "Conversion throughput, MB of input per second (log scale, medians; no bar: n/a or skipped)\\n{machine}"
set datafile missing "-"
set datafile separator "\\t"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set boxwidth 0.9
set logscale y
set yrange [1:100000]
set grid ytics mytics
set ylabel "MB/s"
set xtics nomirror ({labels})
set key outside right top vertical Left reverse samplen 2
set bmargin 4
plot for [i=2:{len(shown) + 1}] "{data}" using i title columnheader(i)
"""
        subprocess.run(["gnuplot"], input=script, text=True, check=True)
    return True


def failure_lines(methods, tables, failed):
    """What went wrong, a line per method and table that failed, in the
    order of the tables."""
    labels = {m.name: m.label for m in methods}
    lines = []
    for table in tables:
        for method in methods:
            reason = failed.get((method.name, table.name))
            if reason is not None:
                lines.append(f"- {table.name}, {labels[method.name]}: {' '.join(reason.split())}\n")
    return lines


def write_report(out, preamble, methods, tables, rows, results, failed, machine, micro, layouts=([], [])):
    """Writes compare.md into out after the preamble's paragraphs, and its
    chart compare.png where any method has figures; layouts are the layout
    table's header and rows, none where no table has its plain one."""
    out.mkdir(parents=True, exist_ok=True)
    charted = draw_chart(methods, tables, rows, out / "compare.png", machine)
    report = [*preamble,
              "MB/s by method; in brackets the method's time over the project's conversion, the median of the "
              "rounds' ratios and their range:\n",
              markdown_table(*summary_rows(methods, tables, rows), left=1)]
    if layouts[1]:
        report += ["Layouts: each table written another way, its time over the plain table's with the same values "
                   "and as many lines, the median over the rounds of the ratios in the same round, and in "
                   "brackets the lowest and the highest:\n",
                   markdown_table(*layouts)]
    side_by_side = side_by_side_rows(methods, tables, results)
    if len(side_by_side[0]) > 1:
        report += ["Side by side: the median over the rounds of one method's time over the other's in the same "
                   "round, and in brackets the lowest and the highest of those ratios:\n",
                   markdown_table(*side_by_side, left=1)]
    if failed:
        report += ["Failed, with what went wrong (the first round it did):\n", "".join(failure_lines(methods, tables, failed))]
    report += [
        "Every method on every table:\n",
        markdown_table(*format_rows(rows)),
        "![Conversion throughput](compare.png)\n" if charted else "No chart: no method has figures.\n",
    ]
    if micro:
        report += ["## Micro benchmarks\n",
                   "`rawdatafile-bench`, medians of 5 repetitions: conversion of 100 MB tables, and per row of a "
                   "1,000,000-row table the cell reads of column 0 and the whole report into a discarding sink; "
                   "per value of a run of 8,192, the report's value texts, one at a time and with AVX2.\n",
                   markdown_table(["benchmark", "median"], micro)]
    (out / "compare.md").write_text("\n".join(report))


def run_micro(bench_binary, out_json):
    log("micro benchmarks")
    subprocess.run([str(bench_binary), "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                    f"--benchmark_out={out_json}", "--benchmark_out_format=json"], check=True)
    figures = []
    for each in json.loads(Path(out_json).read_text())["benchmarks"]:
        if each.get("aggregate_name") != "median":
            continue
        name = each["run_name"]
        if "bytes_per_second" in each:
            figures.append([name, f"{each['bytes_per_second'] / MB:,.0f} MB/s"])
        elif "per_row" in each:
            figures.append([name, f"{each['per_row'] * 1e9:.1f} ns per row"])
    return figures


def processor_speeds(bench_binary):
    """Each processor's speed at one thread's work held in its own cache: the
    micro benchmark of the report's value texts, one at a time, pinned to each
    processor in turn. On a shared machine processors differ, and change from
    minute to minute; this tells how far the run's figures can be trusted."""
    speeds = []
    for cpu in sorted(os.sched_getaffinity(0)):
        finished = subprocess.run(
            [str(bench_binary), "--benchmark_filter=^TextsOfValues/one_at_a_time/random$",
             "--benchmark_format=json", "--benchmark_min_time=0.1"],
            capture_output=True, text=True, preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
        if finished.returncode == 0:
            speeds.append(json.loads(finished.stdout)["benchmarks"][0]["per_row"] * 1e9)
    if not speeds:
        return "not measured"
    return (f"{min(speeds):.1f} to {max(speeds):.1f} ns per value, median {statistics.median(speeds):.1f}, "
            f"over {len(speeds)} processors")


def machine_description():
    model = "unknown processor"
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return f"{os.cpu_count()} cores, {model}"


def source_version():
    try:
        commit = subprocess.run(["git", "-C", str(REPO), "rev-parse", "--short", "HEAD"], capture_output=True,
                                text=True, check=True).stdout.strip()
        changed = subprocess.run(["git", "-C", str(REPO), "status", "--porcelain", "--untracked-files=no"],
                                 capture_output=True, text=True, check=True).stdout.strip()
        return commit + (" with local changes" if changed else "")
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def main():
    args = parse_arguments()
    install_packages()
    build_dir = args.build_dir
    if not args.no_build:
        log(f"building in {build_dir}")
        build(build_dir)
    generator = build_dir / "bench" / "rawdatafile-bench-table"
    known = table_kinds(generator)
    kinds = args.tables.split(",") if args.tables else [name for name, _ in known]
    unknown = set(kinds) - {name for name, _ in known}
    if unknown:
        sys.exit(f"compare: unknown tables {', '.join(sorted(unknown))}; known: {', '.join(n for n, _ in known)}")
    methods = make_methods(build_dir, Path(args.against).resolve() if args.against else None)
    if args.methods:
        wanted = args.methods.split(",")
        unknown = set(wanted) - {m.name for m in methods}
        if unknown:
            sys.exit(f"compare: unknown methods {', '.join(sorted(unknown))}")
        methods = [m for m in methods if m.name in wanted]
    if any(m.name.startswith("duckdb") for m in methods):
        build_duckdb_driver(build_dir)

    machine = machine_description()
    load_before = os.getloadavg()[0]
    print(f"machine: {machine}; load average {load_before:.1f}")
    speed_probe = build_dir / "bench" / "rawdatafile-bench"
    speeds_before = processor_speeds(speed_probe)
    print(f"processor speeds before (value texts one at a time, one thread pinned to each): {speeds_before}")
    cache = Path(args.cache)
    tables = make_tables(generator, cache, kinds, args.sizes)
    work = cache / "work"
    work.mkdir(exist_ok=True)
    started = datetime.datetime.now()
    source = source_version()  # before this run writes its chart into the tree
    runs = planned_runs(methods, tables, args.baseline_max_mb)
    adopt_orphans()
    references = reference_digests(build_dir, tables, work)
    results, failed = measure(runs, tables, args.rounds, work, references)
    rows = summarise(methods, tables, results, failed)
    header, lines = format_rows(rows)
    print()
    print_table(header, lines)
    load_after = os.getloadavg()[0]
    print(f"\n{args.rounds} rounds, medians; load average at the end {load_after:.1f}")
    speeds_after = processor_speeds(speed_probe)
    print(f"processor speeds after: {speeds_after}")

    micro = []
    if not args.no_micro:
        with tempfile.TemporaryDirectory() as scratch:
            micro = run_micro(build_dir / "bench" / "rawdatafile-bench", Path(scratch) / "micro.json")

    command = "bench/compare.py " + " ".join(sys.argv[1:])
    preamble = [
        "# Conversion compared side by side\n",
        f"Measured with `{command.strip()}` on {started:%Y-%m-%d}, source {source}, "
        f"on {machine}; rounds: {args.rounds}, methods alternating round by round, medians; before each run the "
        f"method's earlier output deleted, written data synced to disk, and the table, the program and its "
        f"libraries read into the page cache. Load average (1 minute) {load_before:.1f} at the start and "
        f"{load_after:.1f} at the end: the machine is shared, so single figures move from round to round; "
        f"the ratios of each round, its methods run one after another, move less.\n",
        f"Processor speeds, one thread pinned to each processor in turn on the micro benchmark of the report's "
        f"value texts one at a time (work held in the processor's own cache): before the run {speeds_before}; "
        f"after it {speeds_after}.\n",
        "Which program: `conversion`, `again` and their kinds run `bench/rawdatafile-convert`, which converts "
        "the table into TEMP.DAT and writes no report (it is not installed); `console` and `console-file` run "
        "the console tool that users run, `rawdatafile-report`, its report into /dev/null and into a file in "
        "the same folder (the report lists column 0 of every row: larger than the table where a row holds one "
        "value, as random1's, smaller where rows are wide). *one parsing thread* "
        f"(`-1t`, RAWDATAFILE_THREADS=1) is {ONE_PARSING_THREAD}: its *CPU / wall* is above 100 %, where the "
        "peers' one-thread runs show about 100 %.\n",
        "MB/s is MB (10^6 bytes) of input table per second, at the median time. *time / conversion* is the "
        "median over the rounds of the method's time over `conversion`'s on the same table in the "
        "same round, and in brackets the lowest and the highest of those ratios; *fastest-slowest* the range of "
        "the method's times. *CPU s* is the user and system time of the whole process (median), *CPU / wall* "
        "that over the whole process's wall time: about 100 % is one busy thread. Peak RSS is the largest over "
        "the rounds. The project's programs, the baseline, `wc` and `cat` are timed as whole processes; numpy, "
        "pandas, DuckDB, polars and "
        "fread from the start of the read to the end of the write, without the start-up of the interpreter "
        "or the library (their CPU time includes it). fread's time is mostly R's transpose and `writeBin`, "
        "not the parse ([peers](peers.md)). `again` is the conversion over the TEMP.DAT of an untimed run on "
        "the same table just before, as when a user runs the tool twice. `wc -l` reads the table and writes "
        "nothing, a floor of the scan. `cat > file` writes a copy of the whole table: a floor of the write "
        "only where TEMP.DAT is about the table's size (values of about three characters, as small10's "
        "0..999); where values are longer, TEMP.DAT is smaller than the table and `cat` writes more than the "
        "conversion does. "
        "Every output is checked byte for "
        "byte (by digest) in every round against the output of an untimed run of the project's conversion "
        "made before the rounds; a method whose output differs is shown as failed. fread reads a column that "
        "holds -2147483648 as a 64-bit integer (R has no such 32-bit integer), so on such tables its output "
        "differs. n/a: the method cannot read that table; skipped: left out of this run (--baseline-max-mb).\n",
    ]
    layouts = layout_rows(tables, results, layout_pairs(generator))
    write_report(args.out, preamble, methods, tables, rows, results, failed, machine, micro, layouts)
    print(f"wrote compare.md into {args.out}")
    if failed:
        sys.exit(f"compare: {len(failed)} of the methods' runs failed or wrote other values; see compare.md")


if __name__ == "__main__":
    main()
