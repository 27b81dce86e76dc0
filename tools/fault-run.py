#!/usr/bin/env python3
"""Fault run of the publisher queues: the game is killed at random moments while the backend comes
and goes, then runs once more to drain. Every event id ever written to a queue file must then be
on the backend, and no id twice.

    tools/fault-run.py --build build/release [--kills 200] [--seed 1]

The game autoplays headless against tools/publisher-devserver in a fresh folder. Before each
restart the queue files are read, so the ids they held are known even when the game dies before it
sends them. The backend is stopped (killed, too) now and then, for one run, and started again on
the same port.
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

MAX_RUNS_DOWN = 1
QUEUES = {"analyticsQueue.json": "analytics", "trackingQueue.json": "events", "attributionQueue.json": "attribution"}


def queued_ids(data, live_only=False):
    """(kind, event_id) of every event line of the queue files (the current and the older form);
    with live_only, without those a later line records as removed."""
    ids = set()
    for name, kind in QUEUES.items():
        try:
            with open(os.path.join(data, name), encoding="utf-8", errors="replace") as queue:
                text = queue.read()
        except FileNotFoundError:
            continue
        records = []
        if text.lstrip().startswith("["):
            try:
                records = json.loads(text)
            except ValueError:
                pass
        else:
            for line in text.splitlines():
                try:
                    records.append(json.loads(line))
                except ValueError:
                    pass  # a line torn by the kill: the game drops it as well
        for record in records:
            if isinstance(record, dict) and isinstance(record.get("event_id"), str):
                ids.add((kind, record["event_id"]))
            elif live_only and isinstance(record, dict) and isinstance(record.get("removed"), list):
                ids -= {(kind, event_id) for event_id in record["removed"]}
    return ids


class Backend:
    def __init__(self, build, root, store):
        self.program = os.path.join(build, "tools", "publisher-devserver")
        self.key = os.path.join(root, "assets", "publisher", "devserver", "api.key")
        self.configurations = os.path.join(root, "assets", "publisher", "devserver", "configurations.json")
        self.store = store
        self.port = 0
        self.process = None

    def start(self):
        command = [self.program, "--port", str(self.port), "--store", self.store, "--key-file", self.key,
                   "--configurations", self.configurations]
        for _ in range(50):  # the port may take a moment to be free again
            self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            line = self.process.stdout.readline()
            if "listening on" in line:
                self.url = line.split()[-1]
                self.port = int(self.url.rsplit(":", 1)[1])
                return
            self.process.wait()
            time.sleep(0.1)
        raise RuntimeError("the backend does not start")

    def stop(self, hard):
        if self.process:
            self.process.send_signal(signal.SIGKILL if hard else signal.SIGTERM)
            self.process.wait()
            self.process = None


def run_game(game, data, url, log, seconds=None, autoplay=True, seed=0):
    command = [game, "--headless", "--data-dir", data, "--publisher-url", url, "--log-level", "warning",
               "--seed", str(seed)]
    command += ["--autoplay", "--matches", "100000"] if autoplay else ["--exit-after", "120"]
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=log)
    if seconds is None:
        return process.wait()
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--log", help="keep the game's warnings and errors in this file")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    game = os.path.join(args.build, "apps", "cornhole")
    chance = random.Random(args.seed)

    with tempfile.TemporaryDirectory() as work, open(args.log or os.devnull, "w") as log:
        data = os.path.join(work, "data")
        backend = Backend(args.build, root, os.path.join(work, "events.sqlite"))
        backend.start()
        written = set()
        first_seen = {}
        kills_while_down = 0
        down_for = 0
        started = time.monotonic()
        for kill in range(args.kills):
            # Down for one run at a time: an autoplay run offline fills a queue at full speed, and a
            # longer outage would pass the queue's bound, past which the oldest are dropped on purpose.
            if backend.process and chance.random() < 0.2:
                backend.stop(hard=chance.random() < 0.5)
            elif not backend.process and (chance.random() < 0.5 or down_for >= MAX_RUNS_DOWN):
                backend.start()
            down_for = 0 if backend.process else down_for + 1
            kills_while_down += backend.process is None
            run_game(game, data, backend.url, log, seconds=chance.uniform(0.2, 3.0), seed=kill)
            new = queued_ids(data) - written
            for key in new:
                first_seen[key] = (kill, backend.process is not None)
            written |= new
        if not backend.process:
            backend.start()
        # The drain: plain runs until the queues are empty.
        drains = 0
        while drains < 5:
            drains += 1
            code = run_game(game, data, backend.url, log, autoplay=False, seed=10_000 + drains)
            written |= queued_ids(data)
            left = queued_ids(data, live_only=True)
            if code == 0 and not left:
                break
        backend.stop(hard=False)
        seconds = time.monotonic() - started

        store = sqlite3.connect(backend.store)
        stored = {}
        for kind, event_id, count in store.execute("SELECT kind, event_id, COUNT(*) FROM events GROUP BY kind, event_id"):
            stored[(kind, event_id)] = count
        resent = store.execute("SELECT COUNT(*) FROM duplicates").fetchone()[0]
        missing = written - stored.keys()
        twice = [key for key, count in stored.items() if count > 1]
        print(f"kills: {args.kills} ({kills_while_down} with the backend down), drain runs: {drains}, "
              f"{seconds:.0f} s")
        for kind in sorted(set(QUEUES.values())):
            mine = [key for key in written if key[0] == kind]
            print(f"  {kind:12s} ids written {len(mine):6d}  stored {sum(1 for k in stored if k[0] == kind):6d}")
        print(f"copies sent again and kept out by the backend's dedup: {resent}")
        print(f"ids written and never stored: {len(missing)}; stored twice: {len(twice)}; "
              f"left in the queues: {len(queued_ids(data, live_only=True))}")
        if missing:
            where = {}
            for key in missing:
                where[first_seen.get(key, (-1, None))] = where.get(first_seen.get(key, (-1, None)), 0) + 1
            print("never stored, by the run that first wrote them (run, backend up): " +
                  ", ".join(f"{k}: {n}" for k, n in sorted(where.items(), key=lambda item: item[0][0])))
        return 0 if not missing and not twice and not queued_ids(data, live_only=True) else 1


if __name__ == "__main__":
    sys.exit(main())
