#!/usr/bin/env python3
"""Prints the final-state hash of every shipped battle, computer against computer, seeds 1 to 3.

Each battle runs once per seed with `towerhold --headless --ai both --seconds 601`; the line is
`device kind number seed sha256-of-the-state`. With `--check FILE` the hashes are compared with a pinned
list instead and every battle that plays differently is named (exit status 1). A change that is meant
to keep the game's behaviour (speed work, tidying) must keep every hash.

    tools/state_hashes.py [--exe build/towerhold] [--jobs 4] [--check tools/state_hashes.txt]
"""
import argparse
import concurrent.futures
import hashlib
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEEDS = (1, 2, 3)


def battles():
    """(device, kind, number) for every shipped level file; number is the file's own (1-based)."""
    found = []
    for device in ("phone", "tablet"):
        folder = os.path.join(ROOT, "assets", "levels", device)
        for name in sorted(os.listdir(folder)):
            stem, ext = os.path.splitext(name)
            kind, _, number = stem.partition("_")
            if ext == ".json" and kind in ("level", "tutorial") and number.isdigit():
                found.append((device, kind, int(number)))
    return found


def state_hash(exe, device, kind, number, seed):
    with tempfile.TemporaryDirectory(prefix="th-hash-") as data:
        out = os.path.join(data, "state.json")
        option = "--level" if kind == "level" else "--tutorial"
        cmd = [exe, "--headless", "--ai", "both", "--device", device, option, str(number - 1), "--seconds", "601",
               "--seed", str(seed), "--data-dir", data, "--state-out", out]
        run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"{' '.join(cmd)} failed ({run.returncode}): {run.stderr.strip()[-400:]}")
        with open(out, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "towerhold"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--check", metavar="FILE", help="compare with the hashes pinned in FILE")
    args = parser.parse_args()

    runs = [(d, k, n, s) for d, k, n in battles() for s in SEEDS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        hashes = list(pool.map(lambda r: state_hash(args.exe, *r), runs))
    lines = [f"{d} {k} {n} {s} {h}" for (d, k, n, s), h in zip(runs, hashes)]
    if not args.check:
        print("\n".join(lines))
        return 0

    with open(args.check, encoding="utf-8") as f:
        pinned = {" ".join(line.split()[:4]): line.split()[4] for line in f if line.strip()}
    differ = [line for line in lines if pinned.get(" ".join(line.split()[:4])) != line.split()[4]]
    missing = set(pinned) - {" ".join(line.split()[:4]) for line in lines}
    for line in differ:
        print("plays differently: " + " ".join(line.split()[:4]))
    for key in sorted(missing):
        print("no longer played: " + key)
    print(f"{len(lines) - len(differ)} of {len(lines)} battles as pinned")
    return 1 if differ or missing else 0


if __name__ == "__main__":
    sys.exit(main())
