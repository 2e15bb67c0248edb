#!/usr/bin/env python3
"""Times two builds of tabrosa-format in alternation, so that both see the same machine.

    paired_runs.py [--rounds N] [--files-from LIST] OLD NEW -- ARGS...

runs "OLD ARGS" and "NEW ARGS" N times each (default 15), alternating, with standard output
thrown away, and prints for each the minimum and median of the wall time and of the CPU time
(user + system, which other programs on the machine disturb less), and new / old.

--files-from appends the paths listed in LIST, one per line, to ARGS: e.g. every file of a
source tree for --check.

The order within a round alternates (old new, new old, ...): a run right after another one
shares the machine with the end of that one, which on a busy machine costs it several percent.
"""
import argparse
import os
import resource
import statistics
import subprocess
import time


def run_once(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL).returncode
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if status not in (0, 1):  # --check answers 1 when a file would change
        raise SystemExit(f"{command[0]} failed with status {status}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall * 1000, cpu * 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--files-from")
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    args = options.args[1:] if options.args[:1] == ["--"] else options.args
    if options.files_from:
        with open(options.files_from) as listed:
            args += [line.rstrip("\n") for line in listed if line.strip()]
    times = {"old": [], "new": []}
    for round_ in range(options.rounds):
        order = ("old", "new") if round_ % 2 == 0 else ("new", "old")
        for name in order:
            times[name].append(run_once([getattr(options, name)] + args))
    summary = {}
    for name in ("old", "new"):
        walls = [t[0] for t in times[name]]
        cpus = [t[1] for t in times[name]]
        summary[name] = (min(walls), statistics.median(walls), min(cpus), statistics.median(cpus))
        print("%s: wall min %.1f ms, median %.1f ms; cpu min %.1f ms, median %.1f ms"
              % ((name,) + summary[name]))
    ratios = [n / o for n, o in zip(summary["new"], summary["old"])]
    print("new / old: wall %.3f (min), %.3f (median); cpu %.3f (min), %.3f (median)" % tuple(ratios))


if __name__ == "__main__":
    main()
