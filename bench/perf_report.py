#!/usr/bin/env python3
"""Measures the performance figures and writes them to docs/PERFORMANCE.md.

    bench/perf_report.py [--before OLD_BUILD] [--after build/release] [--rounds 3] [--out docs/PERFORMANCE.md]

A build folder holds apps/ and bench/ (build/release, or a copy of one kept from an older commit).
With --before, every figure is measured for both builds in one run, old and new alternated round
by round (the machine is shared and noisy), and the median of the rounds is written. Figures a
build cannot give (a benchmark it does not have) are left as "—". The seeded autoplay report of the
two builds is compared: the table says whether they played the very same matches.
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

NOW = "2027-01-04T12:00:00Z"  # a fixed day: the same calendar and the same gifts in every run
AUTOPLAY_GAME_SECONDS = 3000


def run(command, env=None, timeout=900):
    """Wall seconds, stdout, stderr and exit code of one run."""
    started = time.monotonic()
    done = subprocess.run(command, capture_output=True, text=True, env={**os.environ, **(env or {})},
                          timeout=timeout)
    return time.monotonic() - started, done.stdout, done.stderr, done.returncode


def timed(command, env=None):
    """Like run, with the peak RSS (MiB) read through /usr/bin/time."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as report:
        wall, out, err, code = run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, env)
        text = report.read().strip().splitlines()
        rss = int(text[-1]) / 1024.0 if text and text[-1].isdigit() else None
    return wall, rss, out, err, code


def game(build):
    return os.path.join(build, "apps", "cornhole")


def game_run(build, *options, env=None):
    with tempfile.TemporaryDirectory() as data:
        return timed([game(build), "--data-dir", data, "--publisher-url", "", "--now", NOW, "--seed", "7"] +
                     list(options), env)


def autoplay(build):
    wall, rss, out, _, code = game_run(build, "--headless", "--autoplay", "--matches", "100000", "--exit-after",
                                       str(AUTOPLAY_GAME_SECONDS), "--log-level", "error")
    return {"autoplay_rate": AUTOPLAY_GAME_SECONDS / wall if code == 0 else None, "autoplay_report": out}


def menu_ms(err):
    found = re.search(r"Main menu up (\d+) ms after start", err)
    return float(found.group(1)) if found else None


def start_headless(build):
    _, rss, _, err, _ = game_run(build, "--headless", "--exit-after", "1", "--log-level", "info")
    return {"start_headless_ms": menu_ms(err), "menu_rss": rss}


def start_window(build, size):
    with tempfile.TemporaryDirectory() as shots:
        _, rss, _, err, _ = game_run(build, "--headless", "--window", size, "--screenshot",
                                     os.path.join(shots, "menu.png"), "--screenshot-at", "1", "--log-level", "info")
    return menu_ms(err), rss


def hundred_matches(build):
    _, rss, _, _, code = game_run(build, "--headless", "--autoplay", "--matches", "100", "--log-level", "error")
    return {"rss_100_matches": rss if code == 0 else None}


LONG_RUN_MATCHES = 10  # the first shop (6th match) and the first tournament (9th) included
LONG_RUN_WINDOW = "270x585"  # every frame is drawn in software: a small picture keeps it to minutes


def long_offscreen_run(build):
    """The bot on the offscreen driver (every frame drawn) for LONG_RUN_MATCHES matches: its RSS
    once the first match is reported and at the end, sampled from /proc every half second."""
    with tempfile.TemporaryDirectory() as data:
        report = os.path.join(data, "report.jsonl")
        command = [game(build), "--data-dir", data, "--publisher-url", "", "--now", NOW, "--seed", "7", "--headless",
                   "--autoplay", "--matches", str(LONG_RUN_MATCHES), "--report", report, "--window", LONG_RUN_WINDOW,
                   "--screenshot", os.path.join(data, "last.png"), "--screenshot-at", "1000000", "--log-level", "error"]
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first = last = peak = None
        deadline = time.monotonic() + 3600
        while process.poll() is None and time.monotonic() < deadline:
            try:
                with open(f"/proc/{process.pid}/status") as status:
                    found = re.search(r"VmRSS:\s+(\d+) kB", status.read())
            except OSError:
                found = None
            if found:
                last = int(found.group(1)) / 1024.0
                peak = max(peak or 0.0, last)
                if first is None and os.path.exists(report):
                    with open(report) as lines:
                        if any('"level"' in line for line in lines):
                            first = last
            time.sleep(0.5)
        if process.poll() is None:
            process.kill()
        code = process.wait()
    ok = code == 0
    return {"long_rss_first": first if ok else None, "long_rss_end": last if ok else None,
            "long_rss_peak": peak if ok else None}


def window_frames(build):
    """A real-clock window of the phone's own size on the offscreen driver: the frame-statistics line."""
    _, rss, _, err, _ = game_run(build, "--window", "1242x2688", "--exit-after", "14", "--log-level", "info",
                                 env={"SDL_VIDEODRIVER": "offscreen"})
    lines = re.findall(r"Frames: ([\d.]+) frames/s .*?, (\d+) draw calls and (\d+) texture binds", err)
    closed = re.search(r"Window closed after \d+ frames, ([\d.]+) ms per frame", err)
    fps = float(lines[-1][0]) if lines else (1000.0 / float(closed.group(1)) if closed and float(closed.group(1)) > 0
                                             else None)
    return {"window_fps": fps, "window_rss": rss,
            "window_draws": float(lines[-1][1]) if lines else None,
            "window_binds": float(lines[-1][2]) if lines else None}


def benchmark(build, name, filter_):
    path = os.path.join(build, "bench", name)
    if not os.path.exists(path):
        return None
    _, out, _, code = run([path, "--benchmark_filter=" + filter_, "--benchmark_format=json"])
    return json.loads(out)["benchmarks"] if code == 0 else None


def benches(build):
    figures = {}
    if (match := benchmark(build, "bench_match", "BM_ClassicMatch/620")):
        figures["match_rate_620"] = match[0].get("game_time_per_wall_time")
    if (physics := benchmark(build, "bench_physics", "BM_WholeMatch1800Steps")):
        figures["bare_physics_ms"] = physics[0]["real_time"]
    if (events := benchmark(build, "bench_events", ".")):
        for entry in events:
            figures[entry["name"]] = entry["cpu_time"] / 1000.0 if entry["time_unit"] == "ns" else entry["cpu_time"]
    return figures


def measure(build):
    figures = {}
    figures.update(autoplay(build))
    figures.update(start_headless(build))
    figures["start_window_ms"], figures["start_window_rss"] = start_window(build, "540x1170")
    figures["start_window_big_ms"], _ = start_window(build, "1242x2688")
    figures.update(hundred_matches(build))
    figures.update(window_frames(build))
    figures.update(benches(build))
    return figures


def median(rounds, key):
    values = [r[key] for r in rounds if r.get(key) is not None]
    return statistics.median(values) if values else None


ROWS = [
    ("headless autoplay, game seconds per wall second", "autoplay_rate", "{:,.0f}×", "≥ 1,000×"),
    ("one classic match, game seconds per wall second (`bench_match` 620 px)", "match_rate_620", "{:,.0f}×",
     "≥ 5,000×"),
    ("1,800 steps of bare physics (`bench_physics` whole match)", "bare_physics_ms", "{:.1f} ms", "—"),
    ("start → interactive menu, headless", "start_headless_ms", "{:.0f} ms", "≤ 150 ms"),
    ("start → interactive menu, offscreen window 540×1170", "start_window_ms", "{:.0f} ms", "≤ 400 ms"),
    ("start → interactive menu, offscreen window 1242×2688", "start_window_big_ms", "{:.0f} ms", "—"),
    ("headless peak RSS, menu (1 game second)", "menu_rss", "{:.0f} MiB", "≤ 45 MiB"),
    ("headless peak RSS, 100 autoplayed matches", "rss_100_matches", "{:.0f} MiB", "flat"),
    (f"long offscreen bot run ({LONG_RUN_MATCHES} matches, {LONG_RUN_WINDOW}): RSS after the first match",
     "long_rss_first", "{:.0f} MiB", "—"),
    ("long offscreen bot run: RSS at the end", "long_rss_end", "{:.0f} MiB", "flat: no growth after the first match"),
    ("long offscreen bot run: peak RSS", "long_rss_peak", "{:.0f} MiB", "—"),
    ("window frames/s, default size, software renderer", "window_fps", "{:.1f}", "≥ 30"),
    ("window peak RSS", "window_rss", "{:.0f} MiB", "≤ 250 MB"),
    ("window draw calls per frame", "window_draws", "{:.0f}", "few"),
    ("window texture binds per frame", "window_binds", "{:.0f}", "few"),
    ("a new identifier (`bench_events`)", "BM_NewIdentifier", "{:.2f} µs", "—"),
    ("queueing an event (`bench_events`)", "BM_QueueEvent", "{:.2f} µs", "≤ 2 µs"),
]


def cell(value, form):
    return "—" if value is None else form.format(value)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--before")
    parser.add_argument("--after", default="build/release")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--out", default="docs/PERFORMANCE.md")
    parser.add_argument("--no-long-run", dest="long_run", action="store_false",
                        help="leave out the long offscreen bot run (minutes per build)")
    args = parser.parse_args()

    builds = {"after": args.after} | ({"before": args.before} if args.before else {})
    rounds = {name: [] for name in builds}
    for round_ in range(args.rounds):
        for name, build in (list(builds.items()) if round_ % 2 == 0 else list(reversed(builds.items()))):
            print(f"round {round_ + 1}: {name}", file=sys.stderr)
            rounds[name].append(measure(build))
    # Memory over a long run is no time: one run of each build, side by side, is enough.
    if args.long_run:
        print("long offscreen runs: " + ", ".join(builds), file=sys.stderr)
        with concurrent.futures.ThreadPoolExecutor() as pool:
            runs = {name: pool.submit(long_offscreen_run, build) for name, build in builds.items()}
        for name, run_ in runs.items():
            rounds[name][0].update(run_.result())

    same = None
    if args.before:
        same = rounds["before"][0]["autoplay_report"] == rounds["after"][0]["autoplay_report"]
    header = "| figure | before | after | aim |\n|---|---|---|---|" if args.before else \
        "| figure | measured | aim |\n|---|---|---|"
    lines = [header]
    for title, key, form, aim in ROWS:
        after = cell(median(rounds["after"], key), form)
        if args.before:
            lines.append(f"| {title} | {cell(median(rounds['before'], key), form)} | {after} | {aim} |")
        else:
            lines.append(f"| {title} | {after} | {aim} |")

    cores = os.cpu_count()
    text = f"""# Performance

Written by `bench/perf_report.py` on {datetime.date.today().isoformat()} ({cores} cores, shared machine;
median of {args.rounds} rounds{', the two builds alternated' if args.before else ''}). Run it again after a
change that may cost time or memory:

    bench/perf_report.py --before /path/to/an/older/build --after build/release

{chr(10).join(lines)}

How each figure is taken:

- autoplay: `cornhole --headless --autoplay --seed 7 --exit-after {AUTOPLAY_GAME_SECONDS}` on a fixed day, wall
  time of the whole process (start-up included).{'' if same is None else ' The two builds played ' + ('the very same matches (identical reports).' if same else '**different matches** (the reports differ).')}
- start-up: the "Main menu up N ms after start" line of `--log-level info`; the window figures run
  headless with a screenshot, which draws on the offscreen driver.
- memory: peak resident set size of the process (`/usr/bin/time`).
- long offscreen run: the seeded bot with `--screenshot` at a moment never reached, so every frame
  is drawn on the offscreen driver, for {LONG_RUN_MATCHES} matches at {LONG_RUN_WINDOW}; VmRSS from `/proc` every
  half second, once the report holds its first match and at the end (one run per build).
- window frames: a real-clock window on SDL's offscreen driver (software rendering), the last
  "Frames:" line a window logs every few seconds at `--log-level info`.
- `bench_match`, `bench_events`: the Google Benchmark programs in `bench/`; no test asserts a time.
"""
    with open(args.out, "w") as out:
        out.write(text)
    print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
