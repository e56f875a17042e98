#!/usr/bin/env python3
"""Plays every shipped level computer against computer and prints how the battles went.

Each level runs once per seed with `towerhold --headless --ai both`: the friendly towers run the
enemy's decision loop aimed at the enemy. The table lists the wins of each side, the median battle
length and how many battles ended in under 20 s or lasted past 10 minutes; a level fails when more
than a quarter of its battles do either. Exit status 1 when a level fails.

    tools/balance.py [--exe build/towerhold] [--seeds 20] [--device phone|tablet|both] [--jobs 4] [--level N ...]
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile

SHORTEST = 20.0   # seconds
LONGEST = 600.0   # seconds
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def levels(device):
    folder = os.path.join(ROOT, "assets", "levels", device)
    names = sorted(n for n in os.listdir(folder) if n.startswith("level_") and n.endswith(".json"))
    return [int(n[len("level_"):-len(".json")]) for n in names]


def play(exe, device, level, seed):
    """One battle; returns (result, seconds). An unfinished battle counts as lasting past the limit."""
    with tempfile.TemporaryDirectory(prefix="th-balance-") as data:
        out = os.path.join(data, "state.json")
        cmd = [exe, "--headless", "--ai", "both", "--device", device, "--level", str(level - 1),
               "--seconds", str(LONGEST + 1), "--seed", str(seed), "--data-dir", data, "--state-out", out]
        run = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            raise RuntimeError(f"{' '.join(cmd)} failed ({run.returncode}): {run.stderr.strip()[-400:]}")
        with open(out, encoding="utf-8") as f:
            state = json.load(f)
    return state["result"], float(state["time"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=os.path.join(ROOT, "build", "towerhold"))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--device", choices=["phone", "tablet", "both"], default="both")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--level", type=int, action="append", help="only this level (1-based; repeatable)")
    args = parser.parse_args()

    devices = ["phone", "tablet"] if args.device == "both" else [args.device]
    runs = [(d, lv, s) for d in devices for lv in levels(d) if not args.level or lv in args.level for s in range(1, args.seeds + 1)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda r: play(args.exe, *r), runs))

    by_level = {}
    for (device, level, _), outcome in zip(runs, results):
        by_level.setdefault((device, level), []).append(outcome)

    print("| device | level | friendly wins | enemy wins | unfinished | median length (s) | under 20 s | past 10 min |")
    print("|---|---|---|---|---|---|---|---|")
    failed = []
    for (device, level), outcomes in sorted(by_level.items()):
        wins = sum(1 for r, _ in outcomes if r == "win")
        losses = sum(1 for r, _ in outcomes if r == "lose")
        unfinished = len(outcomes) - wins - losses
        lengths = [t if r != "none" else float("inf") for r, t in outcomes]
        median = statistics.median(lengths)
        short = sum(1 for r, t in outcomes if r != "none" and t < SHORTEST)
        long_ = sum(1 for r, t in outcomes if r == "none" or t > LONGEST)
        if 4 * short > len(outcomes) or 4 * long_ > len(outcomes):
            failed.append(f"{device} level {level}")
        median_text = "> 600" if median == float("inf") else f"{median:.0f}"
        print(f"| {device} | {level} | {wins} | {losses} | {unfinished} | {median_text} | {short} | {long_} |")
    if failed:
        print("\nOut of bounds (more than a quarter under 20 s or past 10 min): " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
