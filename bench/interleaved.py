#!/usr/bin/env python3
"""Runs benchmark programs of one or more build folders interleaved and gives min and median.

usage: bench/interleaved.py [--rounds N] [--filter REGEX] [--keep DIR] [--xvfb WxH]
                            BUILD_DIR... -- PROGRAM...

Each round runs every PROGRAM (a benchmark's name, e.g. Wave4FrameBench) of every BUILD_DIR
once, one after the other, so a machine's changing load falls on all of them alike; then every
benchmark's counters (and its real and CPU times) are printed as the minimum and the median over
the rounds, one column a build folder. Process CPU time is less disturbed by other work on the
machine than the time that passed; compare the columns of one run, not figures of runs apart.
With --xvfb the programs draw on an X server of their own (Xvfb with a screen of that size and
openbox, when installed) through SDL's X11 driver instead of the offscreen one, whose desktop
cannot hold a window of 1024 x 768; --keep keeps every run's JSON output in DIR.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import time


def start_x_server(size):
    """An X server with a window manager; the processes to end, and the display's name."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("Xvfb did not start")
    display = ":" + number
    processes = [xvfb]
    if shutil.which("openbox"):
        processes.append(subprocess.Popen(["openbox"], env=dict(os.environ, DISPLAY=display),
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(1)
    return processes, display


def run(program, extra, keep, tag, env):
    out = subprocess.run([program, "--benchmark_format=json"] + extra, capture_output=True, text=True, env=env)
    if keep:
        with open(os.path.join(keep, tag + ".json"), "w") as f:
            f.write(out.stdout)
    try:
        return json.loads(out.stdout)["benchmarks"]
    except (ValueError, KeyError):
        sys.stderr.write("WARNING: %s gave no figures: %s\n" % (program, out.stderr.strip()[-400:]))
        return []


def main():
    args = sys.argv[1:]
    if "--" not in args:
        sys.exit(__doc__)
    split = args.index("--")
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--filter", default="")
    parser.add_argument("--keep", default="")
    parser.add_argument("--xvfb", default="")
    parser.add_argument("builds", nargs="+")
    opts = parser.parse_args(args[:split])
    programs = args[split + 1:]
    extra = ["--benchmark_filter=" + opts.filter] if opts.filter else []
    if opts.keep:
        os.makedirs(opts.keep, exist_ok=True)
    env = dict(os.environ)
    servers = []
    if opts.xvfb:
        servers, env["DISPLAY"] = start_x_server(opts.xvfb)
        env["SDL_VIDEODRIVER"] = "x11"
    try:
        figures, order = measure(opts, programs, extra, env)
    finally:
        for p in reversed(servers):
            p.terminate()
            p.wait()
    report(opts, figures, order)


def measure(opts, programs, extra, env):
    # figures[(benchmark, counter)][build] = values over the rounds
    figures = {}
    order = []
    for r in range(opts.rounds):
        for program in programs:
            for b, build in enumerate(opts.builds):
                tag = "%s-%d-%d" % (program, b, r)
                for bench in run(os.path.join(build, program), extra, opts.keep, tag, env):
                    if bench.get("error_occurred"):
                        sys.stderr.write("WARNING: %s: %s\n" % (bench["name"], bench.get("error_message", "")))
                        continue
                    for key, value in bench.items():
                        if not isinstance(value, (int, float)) or key in ("iterations", "repetitions",
                                                                          "repetition_index", "threads",
                                                                          "family_index",
                                                                          "per_family_instance_index"):
                            continue
                        k = (bench["name"], key)
                        if k not in figures:
                            figures[k] = [[] for _ in opts.builds]
                            order.append(k)
                        figures[k][b].append(value)
        sys.stderr.write("round %d of %d done\n" % (r + 1, opts.rounds))
    return figures, order


def report(opts, figures, order):
    print("%-44s %-24s " % ("benchmark", "figure") +
          " ".join("%26s" % ("min / median  [%d]" % b) for b in range(len(opts.builds))))
    for k in order:
        cells = []
        for values in figures[k]:
            cells.append("%26s" % ("%.4g / %.4g (%d)" % (min(values), statistics.median(values), len(values))
                                   if values else "-"))
        print("%-44s %-24s %s" % (k[0][:44], k[1][:24], " ".join(cells)))
    for b, build in enumerate(opts.builds):
        print("[%d] %s" % (b, build))


if __name__ == "__main__":
    main()
