#!/usr/bin/env python3
"""Wall time per autoplayed match over a long run: shows whether the cost per match stays flat.

    bench/autoplay_curve.py build/release/apps/cornhole --matches 1000 [--publisher-url URL]

Runs the game headless with the bot player in a fresh data folder, stamps each "match N:" line the
game prints as it comes, and prints the mean milliseconds per match for each tenth of the run,
plus the size of the data folder's files at the end.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("--matches", type=int, default=1000)
    parser.add_argument("--publisher-url", default="")
    parser.add_argument("--seed", type=int, default=7)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as data:
        command = [args.game, "--headless", "--autoplay", "--matches", str(args.matches), "--data-dir", data,
                   "--seed", str(args.seed), "--log-level", "error", "--publisher-url", args.publisher_url]
        stamps = []
        with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as game:
            for line in game.stdout:
                if line.startswith("match "):
                    stamps.append(time.monotonic())
        if game.returncode != 0 or len(stamps) < 2:
            print(f"the game exited with {game.returncode} after {len(stamps)} matches", file=sys.stderr)
            return 1
        gaps = [1000.0 * (b - a) for a, b in zip(stamps, stamps[1:])]
        tenth = max(1, len(gaps) // 10)
        print("matches       ms per match")
        for start in range(0, len(gaps) - tenth + 1, tenth):
            part = gaps[start:start + tenth]
            print(f"{start + 2:5d}-{start + 1 + len(part):<5d}  {sum(part) / len(part):8.2f}")
        for name in sorted(os.listdir(data)):
            print(f"{name}: {os.path.getsize(os.path.join(data, name))} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
