#!/usr/bin/env python3
"""The share of the compiled files that each commit's changed files rebuild.

    scripts/rebuild_share.py BUILD_DIR [REVISION_RANGE] [--count N]

Reads the header dependencies ninja recorded in BUILD_DIR (build it first), takes the last N
commits of the range (default: the last 20 that change a source or header under src, tests,
bench, fuzz or tools) and prints, for each, how many of the compiled files include one of its
changed files or are one of them, then the median share. A header the build does not know (one a
later commit removed or an earlier one added) counts for the files that include it now.
"""
import os
import statistics
import subprocess
import sys

CODE_DIRS = ("src/", "tests/", "bench/", "fuzz/", "tools/")
CODE_ENDINGS = (".h", ".cpp", ".c")


def dependencies(build_dir, root):
    """Compiled object -> the set of sources and headers under root it was built from."""
    out = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], check=True, capture_output=True,
                         text=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            current = line.split(":")[0]
            deps[current] = set()
            continue
        path = os.path.normpath(os.path.join(build_dir, line.strip()))
        path = os.path.relpath(os.path.realpath(path), root)
        if not path.startswith(".."):
            deps[current].add(path)
    return deps


def code_commits(range_spec, count):
    revs = subprocess.run(["git", "rev-list", "--no-merges", range_spec], check=True,
                          capture_output=True, text=True).stdout.split()
    chosen = []
    for rev in revs:
        files = subprocess.run(["git", "diff-tree", "--no-commit-id", "--name-only", "-r", rev],
                               check=True, capture_output=True, text=True).stdout.split()
        code = [f for f in files if f.startswith(CODE_DIRS) and f.endswith(CODE_ENDINGS)]
        if code:
            chosen.append((rev, code))
        if len(chosen) == count:
            break
    return chosen


def main():
    args = sys.argv[1:]
    count = 20
    if "--count" in args:
        at = args.index("--count")
        count = int(args[at + 1])
        del args[at:at + 2]
    if not args:
        sys.exit(__doc__)
    build_dir = args[0]
    range_spec = args[1] if len(args) > 1 else "HEAD"
    root = subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True, capture_output=True,
                          text=True).stdout.strip()
    deps = dependencies(build_dir, root)
    if not deps:
        sys.exit("no recorded dependencies in " + build_dir + ": build it first")
    shares = []
    for rev, files in code_commits(range_spec, count):
        changed = set(files)
        rebuilt = sum(1 for d in deps.values() if d & changed)
        share = rebuilt / len(deps)
        shares.append(share)
        subject = subprocess.run(["git", "log", "-1", "--format=%s", rev], check=True,
                                 capture_output=True, text=True).stdout.strip()
        print(f"{rev[:8]} {rebuilt:5d} of {len(deps)} ({share:6.1%}) {subject[:70]}")
    if shares:
        print(f"median over {len(shares)} commits: {statistics.median(shares):.1%}")


if __name__ == "__main__":
    main()
