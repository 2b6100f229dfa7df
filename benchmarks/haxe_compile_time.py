#!/usr/bin/env python3
"""Times haxe compiling the generated Haxe program to a SWF movie.

Generates the N-line program pair (as3_program_gen.py), compiles the Haxe
one with `haxe -swf` at the lowest priority a number of times and prints
the best and median wall times; the movie Haxe writes is checked with the
ABC verifier of the tests, so a timing of a failed compile never counts.

  haxe_compile_time.py [--lines N] [--runs R] [--keep DIR]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "tools"))
import as3_program_gen  # noqa: E402
import abc_verify  # noqa: E402


def time_haxe(folder, runs):
    """Wall times in seconds of `runs` compiles of folder/Bench.hx."""
    haxe = shutil.which("haxe")
    if haxe is None:
        raise SystemExit("haxe is not installed (./setup installs it)")
    out = os.path.join(folder, "bench.swf")
    cmd = ["nice", "-n", "19", haxe, "-cp", folder, "-main", "Bench",
           "-swf", out, "-swf-version", "10"]
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        run = subprocess.run(cmd, capture_output=True, text=True)
        times.append(time.perf_counter() - start)
        if run.returncode != 0:
            raise SystemExit("haxe failed:\n" + run.stdout + run.stderr)
    errors = abc_verify.verify_file(out)
    if errors:
        raise SystemExit("the movie haxe wrote does not verify:\n" + "\n".join(errors))
    return times


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--lines", type=int, default=20000)
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--keep", metavar="DIR", help="generate into DIR and keep it")
    args = p.parse_args(argv[1:])
    folder = args.keep or tempfile.mkdtemp(prefix="as3-bench-")
    try:
        as3_path, _ = as3_program_gen.write(args.lines, folder)
        with open(as3_path) as f:
            lines = f.read().count("\n")
        times = time_haxe(folder, args.runs)
        print("haxe, %d-line program (ActionScript lines): best %.3f s, "
              "median %.3f s over %d runs"
              % (lines, min(times), statistics.median(times), len(times)))
    finally:
        if args.keep is None:
            shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
