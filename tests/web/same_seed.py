#!/usr/bin/env python3
"""The same seed plays the same game on the desktop and in the browser.

Runs one autoplay of fixed frame time headless on the desktop and in headless Chromium, each from
empty saves, and compares the two reports field by field; memory, and the log's lines about the
window and the page, are the platforms' own.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drive import Browser, BrowserArguments, StepFailed  # noqa: E402
from webdriver import WebDriverError  # noqa: E402

FrameTime = "0.0166667"
# Where the two platforms may differ by nature.
OwnFields = {"memory"}
# Lines one platform alone says: of its window, of the page's frames, of its file system.
OwnLines = ("info: Drawing into ", "info: frames in the page:",
            "info: save store: the file system of", "info: integer store: the file system of")


def Desktop(binary, seed, frames):
    with tempfile.TemporaryDirectory() as tmp:
        report = os.path.join(tmp, "report.json")
        subprocess.run([binary, "--headless", "--autoplay", "--seed", str(seed), "--frames", str(frames),
                        "--frame-time", FrameTime, "--save-dir", os.path.join(tmp, "saves"), "--report", report],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(report) as f:
            return json.load(f)


def Web(args):
    with Browser(args, "chromedriver-same-seed.log") as browser:
        page = browser.Page()
        page.Open({"seed": str(args.seed), "autoplay": "1", "frames": str(args.frames), "frametime": FrameTime,
                   "fast": "1", "report": "1"})
        page.WaitState("ended", 900, "same seed")
        return page.Report("same seed")


def Differences(a, b, path=""):
    """The paths where two JSON values differ, with both values."""
    if isinstance(a, dict) and isinstance(b, dict):
        out = []
        for key in sorted(set(a) | set(b)):
            if not path and key in OwnFields:
                continue
            where = f"{path}.{key}" if path else key
            if key not in a or key not in b:
                out.append((where, a.get(key, "(absent)"), b.get(key, "(absent)")))
            else:
                out.extend(Differences(a[key], b[key], where))
        return out
    if isinstance(a, list) and isinstance(b, list) and len(a) == len(b) and path != "log":
        return [d for i, (x, y) in enumerate(zip(a, b)) for d in Differences(x, y, f"{path}[{i}]")]
    return [] if a == b else [(path, a, b)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    BrowserArguments(parser, "where chromedriver's log and the two reports go")
    parser.add_argument("--desktop", default="build/test/app/korvend", help="the desktop program")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--frames", type=int, default=3600)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    try:
        desktop = Desktop(args.desktop, args.seed, args.frames)
        web = Web(args)
    except (StepFailed, WebDriverError, subprocess.CalledProcessError) as e:
        print(f"same seed: FAILED to run: {e}", file=sys.stderr)
        return 1
    for name, report in (("desktop", desktop), ("web", web)):
        with open(os.path.join(args.out, f"same-seed-{name}.json"), "w") as f:
            json.dump(report, f, indent=1, sort_keys=True)
    # The report keeps the log's last lines: without each platform's own, the shorter tail is compared.
    def Game(log):
        return [line for line in log if not line.startswith(OwnLines)]

    desktop_log, web_log = Game(desktop.pop("log", [])), Game(web.pop("log", []))
    differences = Differences(desktop, web)
    tail = min(len(desktop_log), len(web_log))
    for i, (a, b) in enumerate(zip(desktop_log[len(desktop_log) - tail :], web_log[len(web_log) - tail :])):
        if a != b:
            differences.append((f"log (the {tail - i}th line from the end)", a, b))
    for where, a, b in differences:
        print(f"same seed: {where}: desktop {json.dumps(a)}, web {json.dumps(b)}")
    if differences:
        print(f"same seed: seed {args.seed}, {args.frames} frames: {len(differences)} fields differ", file=sys.stderr)
        return 1
    print(f"same seed: seed {args.seed}, {args.frames} frames: the reports match (memory aside)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
