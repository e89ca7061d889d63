#!/usr/bin/env python3
"""Plays the web build in headless Chromium as a player would and checks what the program says.

Serves the build folder on a loopback port, starts chromedriver, and runs the steps in order; the
first that fails stops the run with a message naming it. Touches go through the browser's touch
emulation; every verdict comes from the program's own console lines and reports.
"""

import argparse
import collections
import functools
import http.server
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import png  # noqa: E402
from webdriver import ChromeDriver, WebDriverError  # noqa: E402

# The game's window, in screen pixels with the origin top left as the browser counts them.
Width, Height = 540, 960
# A world unit is 60 pixels and the world's origin the screen's centre (the camera shows 16 units).
Unit = 60
BuyButton = (270, 921)
Field = (270, 260)  # between the danger line and the enemies: a tap there fires
BoardColumns = (-2, -1, 0, 1, 2)
BoardRows = (-6, -5, -4, -3)  # world y, from the bottom; -3 is the row under the cannons
TopRow = -3

ReportPrefix = "korvend report: "
FrameTime = "0.016666"
# The controller lifts a button after 0.2 s of game time on it: 21 frames of FrameTime, 0.35 s.
HoldFrames = 21
PageFramesLine = re.compile(r"frames in the page: (\d+), .* ([0-9.]+) frames a second")
GameSceneLine = "On Scene Loaded Game"

ConsoleHook = r"""
(() => {
  const lines = [];
  window.__korvendConsole = lines;
  for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      lines.push({level, text: args.map(String).join(' ')});
      original(...args);
    };
  }
  addEventListener('error', e => lines.push({level: 'exception', text: `${e.message} (${e.filename}:${e.lineno})`}));
  addEventListener('unhandledrejection', e => lines.push({level: 'exception', text: `unhandled rejection: ${e.reason}`}));
})();
"""


class StepFailed(Exception):
    pass


def Cell(column, row):
    return (Width // 2 + Unit * column, Height // 2 - Unit * row)


class Page:
    """The browser tab with the game: its console, its state and touches on its canvas."""

    def __init__(self, driver, base_url):
        self.driver = driver
        self.base_url = base_url
        self.lines = []  # console lines of the current load
        self.mouse = False  # gestures by the mouse instead of a finger
        self._mouse_at = (0, 0)
        driver.Cdp("Page.addScriptToEvaluateOnNewDocument", {"source": ConsoleHook})
        driver.Cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        driver.Cdp(
            "Emulation.setDeviceMetricsOverride",
            {"width": Width, "height": Height, "deviceScaleFactor": 1, "mobile": True},
        )

    def Open(self, query):
        self.lines = []
        self.driver.Navigate(self.base_url + ("?" + urllib.parse.urlencode(query) if query else ""))

    def ForgetSaves(self):
        """Empties the page's storage, so that the next load starts as a first run does."""
        self.driver.Navigate("about:blank")
        origin = urllib.parse.urlsplit(self.base_url)
        self.driver.Cdp("Storage.clearDataForOrigin",
                        {"origin": f"{origin.scheme}://{origin.netloc}", "storageTypes": "all"})

    def Reload(self):
        self.lines = []
        self.driver.Reload()

    def Poll(self):
        """Reads the console lines written since the last poll; returns the new ones."""
        new = self.driver.Script(
            "return window.__korvendConsole ? window.__korvendConsole.slice(arguments[0]) : [];", len(self.lines)
        )
        self.lines.extend(new)
        return new

    def State(self):
        return self.driver.Script("return window.korvendState === undefined ? null : window.korvendState;")

    def WaitState(self, wanted, timeout, step):
        deadline = time.monotonic() + timeout
        seen = []
        while time.monotonic() < deadline:
            state = self.State()
            if not seen or seen[-1] != state:
                seen.append(state)
            if state == wanted:
                self.Poll()
                return seen
            self.Poll()
            thrown = [line["text"] for line in self.lines if line["level"] == "exception"]
            if state == "failed" or thrown:
                last = "; ".join(thrown or [line["text"] for line in self.lines[-5:]])
                raise StepFailed(f"{step}: the program stopped (window.korvendState {state!r}): {last}")
            time.sleep(0.1)
        self.Poll()
        raise StepFailed(f"{step}: window.korvendState never became {wanted!r} in {timeout} s (went {seen})")

    def WaitLine(self, text, timeout, step, since=0):
        deadline = time.monotonic() + timeout
        while True:
            self.Poll()
            for line in self.lines[since:]:
                if text in line["text"]:
                    return line
            if time.monotonic() > deadline:
                raise StepFailed(f"{step}: no console line with {text!r} within {timeout} s")
            time.sleep(0.05)

    def Errors(self):
        return [line for line in self.lines if line["level"] in ("error", "exception")]

    def Report(self, step):
        for line in self.lines:
            if line["text"].startswith(ReportPrefix):
                try:
                    return json.loads(line["text"][len(ReportPrefix) :])
                except ValueError as e:
                    raise StepFailed(f"{step}: the report line is not JSON ({e})") from None
        raise StepFailed(f"{step}: the run ended without a {ReportPrefix!r} line in the console")

    def _Canvas(self):
        rect = self.driver.Script(
            "const c = document.getElementById('canvas') || document.querySelector('canvas');"
            "if (!c) return null; const r = c.getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];"
        )
        if not rect or rect[2] <= 0 or rect[3] <= 0:
            raise StepFailed("the page has no visible canvas")
        return rect

    def _Viewport(self, point):
        # The game letterboxes its 540 x 960 frame inside the canvas, centred.
        left, top, width, height = self._Canvas()
        scale = min(width / Width, height / Height)
        x = left + (width - Width * scale) / 2 + point[0] * scale
        y = top + (height - Height * scale) / 2 + point[1] * scale
        return round(x), round(y)

    def Frames(self):
        """The frames the program has run in this page (window.korvendFrames)."""
        return self.driver.Script("return window.korvendFrames || 0;")

    def WaitFrames(self, count, timeout=60):
        """Until `count` more frames have run: game time, whatever the machine's load."""
        until = self.Frames() + count
        deadline = time.monotonic() + timeout
        while self.Frames() < until:
            if time.monotonic() > deadline:
                raise StepFailed(f"the page ran fewer than {count} frames in {timeout} s")
            time.sleep(0.01)

    def _Finger(self, kind, point=None):
        # DevTools' touch events, one command each: the finger stays down between commands, which
        # WebDriver's action chains do not promise for touch.
        if self.mouse:
            self._Mouse(kind, point)
            return
        points = [{"x": point[0], "y": point[1], "id": 0}] if point else []
        self.driver.Cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def _Mouse(self, kind, point):
        # The same gesture with the left button: pressed, moved while held, released where it was.
        # A mouse comes to where it is pressed (SDL takes a button's place from the last motion).
        point = point or self._mouse_at
        self._mouse_at = point
        event = {"touchStart": "mousePressed", "touchMove": "mouseMoved", "touchEnd": "mouseReleased"}[kind]
        if event == "mousePressed":
            self.driver.Cdp("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": point[0], "y": point[1]})
        params = {"type": event, "x": point[0], "y": point[1], "button": "left",
                  "buttons": 0 if event == "mouseReleased" else 1}
        if event != "mouseMoved":
            params["clickCount"] = 1
        self.driver.Cdp("Input.dispatchMouseEvent", params)

    def UseMouse(self, mouse):
        """Gestures by the mouse on a page that has no touch screen, or by a finger on one that has."""
        self.mouse = mouse
        self.driver.Cdp("Emulation.setTouchEmulationEnabled", {"enabled": not mouse, "maxTouchPoints": 5})

    def Touch(self, path, hold_frames=0, step_time=0.025):
        """One finger down at the first point, resting `hold_frames` frames, along the path, up at its end.

        The rest and the last point are counted in the program's frames, so that a page running on
        a fixed frame time sees the same gesture however slowly the machine delivers its frames.
        """
        points = [self._Viewport(point) for point in path]
        self._Finger("touchStart", points[0])
        if hold_frames:
            self.WaitFrames(hold_frames)
        for point in points[1:]:
            time.sleep(step_time)
            self._Finger("touchMove", point)
        if len(points) > 1:
            self.WaitFrames(2)  # the last move is seen before the finger lifts
        self._Finger("touchEnd")

    def Tap(self, point):
        # Up straight after down (each command waits for the page to take its event): the frames in
        # between, at most a few on a fixed frame time, stay well inside the game's 0.2 s for a tap.
        self.Touch([point])

    def Screenshot(self):
        canvas = self.driver.FindCss("canvas")
        return self.driver.ElementScreenshot(canvas)


def Steps(name):
    """Prints the step's name, runs it and prints its time."""

    def wrap(function):
        @functools.wraps(function)
        def run(*args, **kwargs):
            print(f"test-web: {name} ...", flush=True)
            start = time.monotonic()
            result = function(*args, **kwargs)
            print(f"test-web: {name}: ok in {time.monotonic() - start:.1f} s", flush=True)
            return result

        return run

    return wrap


class Test:
    def __init__(self, page, out_dir):
        self.page = page
        self.out_dir = out_dir
        self.firing = False

    # --- the page loads -------------------------------------------------------------------------

    @Steps("load: the page reaches the Game scene")
    def Load(self):
        step = "load"
        page = self.page
        start = time.monotonic()
        # Two options the page must name and pass over, and still start.
        # On a fixed frame time, so that the touches that follow last as long in the game however
        # slowly a busy machine runs the page.
        page.Open({"debug": "1", "seed": "1", "frametime": FrameTime, "colour": "red", "frames": "lots"})
        states = page.WaitState("ready", 120, step)
        ready = time.monotonic() - start
        page.WaitLine(GameSceneLine, 30, step)
        if "loading" not in states and states[0] != "ready":
            raise StepFailed(f"{step}: window.korvendState went {states}, never 'loading' before 'ready'")
        for bad in ("colour", "frames"):
            if not any(bad in line["text"] and GameSceneLine not in line["text"] for line in page.lines):
                raise StepFailed(f"{step}: no console line names the bad option {bad!r}")
        self.CheckNoErrors(step)
        print(f"test-web: load: page load to the first frame {ready:.2f} s (states {states})")

    # --- touches buy and merge ------------------------------------------------------------------

    def CheckNotLost(self):
        if any(line["text"].startswith("Lose Level") for line in self.page.lines):
            raise StepFailed("touch: the level was lost while the test played: its touches held the column too little")

    def Drag(self, source, target):
        """Carries whatever is at `source` to `target`; returns what the game said of the drop.

        Once a button stands under a cannon, a tap on the field follows, so the column keeps
        being shot at while the test searches the board.
        """
        page = self.page
        if self.firing:
            page.Tap(Field)
        self.CheckNotLost()
        since = len(page.lines)
        steps = 8
        path = [source] + [
            (source[0] + (target[0] - source[0]) * i / steps, source[1] + (target[1] - source[1]) * i / steps)
            for i in range(1, steps + 1)
        ]
        if source == target:  # a wiggle: the drop lands where it was lifted
            path = [source, (source[0] + 6, source[1]), source]
        page.Touch(path, hold_frames=HoldFrames)
        verdicts = ("can Place", "Can Merge Here ", "Reset Drag")
        # The drop is judged in the frame the finger lifts.
        page.WaitFrames(3)
        deadline = time.monotonic() + 0.3
        while time.monotonic() < deadline:
            page.Poll()
            said = [line["text"] for line in page.lines[since:] if line["text"] in verdicts]
            if said:
                time.sleep(0.05)
                page.Poll()
                return [line["text"] for line in page.lines[since:]]
            time.sleep(0.03)
        return [line["text"] for line in page.lines[since:]]

    def Buy(self, step="touch"):
        """Taps the purchase button; whether a button was bought, by the game's own line."""
        page = self.page
        since = len(page.lines)
        page.Tap(BuyButton)
        page.WaitFrames(6)
        deadline = time.monotonic() + 0.8
        while time.monotonic() < deadline:
            page.Poll()
            said = [line["text"] for line in page.lines[since:]]
            if "Fade In Animation" in said and "Place" not in said:
                page.WaitFrames(12)  # a second purchase from the same tap would show by now
                page.Poll()
                bought = [line["text"] for line in page.lines[since:]].count("Fade In Animation")
                if bought != 1:
                    raise StepFailed(f"{step}: one tap on the purchase button bought {bought} buttons")
                return True
            time.sleep(0.05)
        return False

    def EarnAndBuy(self, deadline, bought):
        while time.monotonic() < deadline:
            self.CheckNotLost()
            for _ in range(6):
                self.page.Tap(Field)
                self.page.WaitFrames(6)
            if self.Buy():
                return
        raise StepFailed(f"touch: only {bought} buttons bought in 180 s of tapping the field and the purchase button")

    def ByLook(self, cells):
        """The cells in the order they look taken in a screenshot: brightest, most coloured first.

        Only the order of the search: whether a cell holds a button is still the game's word.
        """
        try:
            width, height, rows = png.Decode(self.page.Screenshot())
        except png.PngError:
            return list(cells)
        scale = min(width / Width, height / Height)
        left, top = (width - Width * scale) / 2, (height - Height * scale) / 2

        def Look(cell):
            x0, y0 = Cell(*cell)
            total = 0
            for y in range(int(top + (y0 - 12) * scale), int(top + (y0 + 12) * scale)):
                row = rows[y]
                for x in range(int(left + (x0 - 12) * scale), int(left + (x0 + 12) * scale)):
                    r, g, b = row[3 * x : 3 * x + 3]
                    total += max(r, g, b) + max(r, g, b) - min(r, g, b)
            return total

        return sorted(cells, key=Look, reverse=True)

    def Occupied(self, cells):
        return [cell for cell in cells if "can Place" in self.Drag(Cell(*cell), Cell(*cell))]

    def FirstPurchase(self, step, gestures):
        """Buys the first button; the number of the tap or click that did. The first frames of the
        scene may still be settling: a few tries a second apart."""
        for tries in range(1, 6):
            if self.Buy(step):
                return tries
            self.page.WaitFrames(60)
        raise StepFailed(f"{step}: five {gestures} on the purchase button bought nothing (no 'Fade In Animation' line)")

    def CarryUnderCannon(self):
        """The button bought lands on a random free cell: carries each lower cell up under its
        cannon until one of them holds it, those that look taken first. The cell it came from, or
        None."""
        lower = [(c, r) for c in BoardColumns for r in BoardRows[:-1]]
        carried = (cell for cell in self.ByLook(lower) if "can Place" in self.Drag(Cell(*cell), Cell(cell[0], TopRow)))
        return next(carried, None)

    @Steps("touch: taps and drags buy buttons and merge two")
    def BuyAndMerge(self):
        step = "touch"
        page = self.page
        tries = self.FirstPurchase(step, "taps")
        if tries > 1:
            print(f"test-web: touch: the purchase button answered the tap number {tries}")
        carried = self.CarryUnderCannon()
        under_cannon = (carried[0], TopRow) if carried else None
        if not under_cannon:
            found = self.Occupied([(column, TopRow) for column in BoardColumns])
            if len(found) != 1:
                raise StepFailed(f"{step}: the bought button is on no cell (found {found})")
            under_cannon = found[0]
        self.firing = True
        print(f"test-web: touch: the first button stands under the cannon of column {under_cannon[0]}")

        # Taps on the field fire and kills pay for the next buttons; each new one is found and
        # dropped on every older one, or else carried under a free cannon. Three buttons of the two
        # lowest levels hold an equal pair; a drop on an unequal one sends the button back.
        occupied, deadline = [under_cannon], time.monotonic() + 180
        cells = [(c, r) for r in reversed(BoardRows) for c in BoardColumns]
        merged = None
        while not merged:
            if len(occupied) == 6:
                raise StepFailed(f"{step}: no two of the {len(occupied)} bought buttons merged (cells {occupied})")
            self.EarnAndBuy(deadline, len(occupied))
            free = self.ByLook([cell for cell in cells if cell not in occupied])
            new = next((cell for cell in free if self.Occupied([cell])), None)
            if not new:
                raise StepFailed(f"{step}: button {len(occupied) + 1} was bought but no free cell holds it")
            print(f"test-web: touch: button {len(occupied) + 1} bought, on cell {new}")
            for old in occupied:
                since = len(page.lines)
                said = self.Drag(Cell(*new), Cell(*old))
                if "Can Merge Here " in said and "Reset Drag" not in said:
                    page.WaitLine("Complete FirstMerge", 3, step, since)
                    merged = (new, old)
                    break
            if not merged and new[1] != TopRow:
                # Under a cannon of its own it fires too: more kills, sooner money, a safer column.
                free = next((cell for cell in cells if cell[1] == TopRow and cell not in occupied), None)
                if free and "can Place" in self.Drag(Cell(*new), Cell(*free)):
                    new = free
            occupied.append(new)
        # The merge left the dragged button's cell empty and the target's full.
        page.WaitFrames(24)
        a, b = merged
        left = self.Occupied([a, b])
        if left != [b]:
            raise StepFailed(f"{step}: after the merge of {a} onto {b} the cells holding a button are {left}")
        bought = len(occupied)
        self.CheckNoErrors(step)
        print(f"test-web: touch: {bought} buttons bought; the one at {a} merged onto {b} ('Complete FirstMerge')")

    @Steps("mouse: a click buys a button and a drag carries it under a cannon")
    def MouseBuyAndCarry(self):
        step = "mouse"
        page = self.page
        page.ForgetSaves()
        page.UseMouse(True)
        try:
            page.Open({"debug": "1", "seed": "1", "frametime": FrameTime})
            page.WaitState("ready", 120, step)
            page.WaitLine(GameSceneLine, 30, step)
            tries = self.FirstPurchase(step, "clicks")
            carried = self.CarryUnderCannon()
            if not carried:
                raise StepFailed(f"{step}: no drag with the mouse carried the bought button under a cannon")
        finally:
            page.UseMouse(False)
        self.CheckNoErrors(step)
        print(f"test-web: mouse: click {tries} bought a button; a drag carried it from {carried} under its cannon")

    # --- the canvas shows the game --------------------------------------------------------------

    @Steps("screenshot: the canvas shows the game")
    def Screenshot(self):
        step = "screenshot"
        data = self.page.Screenshot()
        path = os.path.join(self.out_dir, "canvas.png")
        with open(path, "wb") as f:
            f.write(data)
        try:
            width, height, rows = png.Decode(data)
        except png.PngError as e:
            raise StepFailed(f"{step}: the screenshot does not decode: {e}") from None
        verdict = JudgeScreenshot(width, height, rows)
        if verdict:
            raise StepFailed(f"{step}: {verdict} (saved in {path})")
        print(f"test-web: screenshot: {width} x {height}, saved in {path}")

    # --- an autoplay run of simulated time ------------------------------------------------------

    def RunToEnd(self, query, step, timeout):
        page = self.page
        start = time.monotonic()
        page.Open(query)
        page.WaitState("ended", timeout, step)
        report = page.Report(step)
        return report, time.monotonic() - start

    @Steps("autoplay: a run of simulated time kills enemies")
    def Autoplay(self, frames):
        step = "autoplay"
        query = {"autoplay": "1", "seed": "1", "frametime": "0.016666", "fast": "1", "frames": str(frames), "report": "1"}
        report, took = self.RunToEnd(query, step, 900)
        self.CheckNoErrors(step)
        killed = report.get("enemies", {}).get("killed", 0)
        if report.get("frames") != frames:
            raise StepFailed(f"{step}: the report counts {report.get('frames')} frames, the run asked for {frames}")
        if not killed:
            raise StepFailed(f"{step}: no enemy killed in {frames} frames (enemies {report.get('enemies')})")
        if report.get("errors"):
            raise StepFailed(f"{step}: the report counts {report['errors']} errors: {report.get('log', [])[-10:]}")
        print(
            f"test-web: autoplay: {frames} frames ({report.get('seconds', 0):.1f} s of game time) in {took:.1f} s "
            f"({frames / took:.0f} frames/s): {report.get('warnings')} warnings, "
            f"{killed} killed, {report.get('projectiles', {}).get('fired')} shots, "
            f"autoplay {json.dumps(report.get('autoplay', {}), sort_keys=True)}"
        )
        return report

    # --- a reload keeps the saved level ---------------------------------------------------------

    @Steps("saves: a reload keeps the saved level")
    def Saves(self, report, frames):
        step = "saves"
        runs = 1
        # Another run of the same kind carries on from the saved level, until a level is won.
        while not report.get("autoplay", {}).get("wins"):
            if runs == 3:
                raise StepFailed(f"{step}: {runs} autoplay runs of {frames} frames won no level")
            query = {"autoplay": "1", "seed": str(runs + 1), "frametime": "0.016666", "fast": "1"}
            query.update({"frames": str(frames), "report": "1"})
            report, _ = self.RunToEnd(query, step, 900)
            runs += 1
        saved = report.get("level", {}).get("current")
        if not isinstance(saved, int) or saved < 2:
            raise StepFailed(f"{step}: a level was won but the report's level is {report.get('level')}")
        # The page again, without the bot: the level comes from the browser's storage.
        again, _ = self.RunToEnd({"seed": "1", "frames": "60", "report": "1"}, step, 120)
        if again.get("level", {}).get("current") != saved:
            raise StepFailed(
                f"{step}: level {saved} was saved, the reloaded page plays {again.get('level')} "
                f"(its log: {again.get('log', [])[-10:]})"
            )
        # And a plain reload of that page: still the same level.
        self.page.Reload()
        self.page.WaitState("ended", 120, step)
        if self.page.Report(step).get("level", {}).get("current") != saved:
            raise StepFailed(f"{step}: a second reload lost level {saved}")
        self.CheckNoErrors(step)
        print(f"test-web: saves: level {saved} won and saved, and played again after two reloads")

    # --- the web frame against the desktop's, in the stress state -------------------------------

    def StressRun(self, query, frames, step):
        """One page run in the stress state from empty saves, as the desktop's: its figures and the
        frames a second the page ran in real time."""
        self.page.ForgetSaves()
        report, _ = self.RunToEnd(query, step, 600)
        self.CheckNoErrors(step)
        figures = StressFigures(report, frames, f"{step}: the web run")
        fps = next((float(m.group(2)) for line in self.page.lines if (m := PageFramesLine.search(line["text"]))), None)
        if fps is None:
            raise StepFailed(f"{step}: no 'frames in the page' line in the console")
        return figures, fps

    @Steps("frame: the web frame against the desktop's, in the stress state")
    def Frame(self, native, projectiles, frames, rounds):
        """Figures only: no time is a failure; a run that fails or misses the state is.

        The machine's speed changes from one moment to the next here (a busy neighbour halves it at
        times), so the programs run by turns, `rounds` times: each round's ratio is of runs side by
        side, and the fastest runs of each are the ones the machine disturbed least. Not at the same
        time: each slows the other. The desktop's headless frames follow each other without a pause,
        so the page's are compared when they do too (`fast`); the page paced by the display, as a
        player sees it, gives the frames a second and its own cost."""
        step = "frame"
        common = ["--stress", str(projectiles), "--frames", str(frames), "--frame-time", FrameTime]
        # The software picture on both sides.
        query = {"stress": str(projectiles), "frames": str(frames), "frametime": FrameTime}
        query.update({"renderer": "software", "report": "1"})
        print(f"test-web: frame: stress {projectiles}, {frames} frames of {FrameTime} s, software picture, "
              f"{rounds} rounds of the desktop, then the page back to back and paced; mean (p95) ms a frame")
        figures = []
        for turn in range(1, rounds + 1):
            with tempfile.TemporaryDirectory(prefix="korvend-native-") as scratch:
                report_file = os.path.join(scratch, "report.json")
                RunNative(native, [*common, "--report", report_file], scratch, step)
                with open(report_file) as f:
                    desktop = StressFigures(json.load(f), frames, f"{step}: the desktop run")
            # Frames back to back as the desktop's headless ones, then paced by the display.
            back_to_back, _ = self.StressRun({**query, "fast": "1"}, frames, step)
            paced, fps = self.StressRun(query, frames, step)
            figures.append(FrameRound(desktop, back_to_back, paced, fps))
            if turn == 1:
                print(f"test-web: frame: {paced['state']}")
            print(f"test-web: frame: round {turn}: {figures[-1].Line()}")
        print(f"test-web: frame: median of {rounds}: {FrameRound.Median(figures)}")
        print(f"test-web: frame: fastest of {rounds}: {FrameRound.Fastest(figures)}")

    # --- the web picture is the desktop's --------------------------------------------------------

    @Steps("pixels: the page draws the start screen's board as the desktop does")
    def Pixels(self, native):
        """The lower half of the start screen holds nothing random and nothing animated, so the
        two pictures of its frame 120 must match byte for byte, whatever the build's SIMD. The upper
        half is mostly text (the title, the labels): the two libms may round its animated sizes one
        unit apart, but text shaped or spaced otherwise is far more than that."""
        step = "pixels"
        self.page.ForgetSaves()  # as the desktop run's empty save folder
        frames = "120"
        shot = os.path.join(self.out_dir, "native-start.png")
        with tempfile.TemporaryDirectory(prefix="korvend-native-") as scratch:
            RunNative(native, ["--frames", frames, "--frame-time", FrameTime, "--screenshot", shot], scratch, step)
        self.RunToEnd({"frames": frames, "frametime": FrameTime, "renderer": "software", "report": "1"}, step, 120)
        self.CheckNoErrors(step)
        # The page's own notices sit over the canvas; the picture is what is under them.
        self.page.driver.Script("var top = document.getElementById('top'); if (top) top.style.display = 'none';")
        web = os.path.join(self.out_dir, "web-start.png")
        picture = self.page.Screenshot()
        differs = DifferentPixels(shot, picture, web, Height // 2)
        if differs:
            raise StepFailed(f"{step}: the lower halves {differs}")
        differs = DifferentPixels(shot, picture, web, 0, Height // 2, tolerance=1)
        if differs:
            raise StepFailed(f"{step}: the upper halves, by more than one unit, {differs}")
        print(f"test-web: pixels: the lower halves of {shot} and {web} are the same, pixel for pixel, "
              "and the upper halves within one unit")

    def CheckNoErrors(self, step):
        errors = self.page.Errors()
        if errors:
            shown = "; ".join(line["text"] for line in errors[:5])
            raise StepFailed(f"{step}: {len(errors)} error lines in the console: {shown}")


def StressFigures(report, frames, what):
    """The stress section's frame times, once the report shows the state was reached."""
    stress = report.get("stress")
    if not isinstance(stress, dict):
        raise StepFailed(f"{what} wrote no stress section in its report")
    times = stress.get("frameTime", {})
    if times.get("frames") != frames:
        raise StepFailed(f"{what} timed {times.get('frames')} frames, not {frames}")
    state = {key: stress.get(key) for key in ("buttons", "firingCannons", "blocks", "inFlight", "gameMenu")}
    if not (state["buttons"] and state["firingCannons"] and state["blocks"] and state["gameMenu"]):
        raise StepFailed(f"{what} never reached the stress state: {state}")
    # Topped up before each frame, a few hit during it.
    if (state["inFlight"] or 0) < 0.9 * stress.get("projectiles", 0):
        raise StepFailed(f"{what} had {state['inFlight']} projectiles in flight, not {stress.get('projectiles')}")
    return {**times, "state": ", ".join(f"{key} {value}" for key, value in state.items())}


class FrameRound:
    """One round of the frame step: the desktop's headless run, then the page's two."""

    def __init__(self, desktop, back_to_back, paced, fps):
        self.desktop, self.back_to_back, self.paced, self.fps = desktop, back_to_back, paced, fps
        self.ratio = Ratio(back_to_back["meanMs"], desktop["meanMs"])
        self.ratio95 = Ratio(back_to_back["p95Ms"], desktop["p95Ms"])
        self.paced_ratio = Ratio(paced["meanMs"], desktop["meanMs"])

    def Line(self):
        return (f"desktop {Times(self.desktop)}; page back to back {Times(self.back_to_back)}, "
                f"web / desktop {self.ratio:.2f} (p95 {self.ratio95:.2f}); "
                f"page paced {Times(self.paced)}, {self.paced_ratio:.2f} of the desktop's, {self.fps:.1f} frames a second")

    @staticmethod
    def Fastest(rounds):
        """The fastest run of each, by its mean, and their ratio."""
        desktop = min((r.desktop for r in rounds), key=lambda f: f["meanMs"])
        web = min((r.back_to_back for r in rounds), key=lambda f: f["meanMs"])
        paced = min((r.paced for r in rounds), key=lambda f: f["meanMs"])
        return (f"desktop {Times(desktop)}; page back to back {Times(web)}, web / desktop "
                f"{Ratio(web['meanMs'], desktop['meanMs']):.2f} (p95 {Ratio(web['p95Ms'], desktop['p95Ms']):.2f}); "
                f"page paced {Times(paced)}, {Ratio(paced['meanMs'], desktop['meanMs']):.2f} of the desktop's")

    @staticmethod
    def Median(rounds):
        """The median of each figure on its own, and the slowest paced page."""
        def m(pick):
            return statistics.median(pick(r) for r in rounds)
        ratios = [r.ratio for r in rounds]
        return (f"desktop {m(lambda r: r.desktop['meanMs']):.3f} ({m(lambda r: r.desktop['p95Ms']):.3f}); "
                f"page back to back {m(lambda r: r.back_to_back['meanMs']):.3f} "
                f"({m(lambda r: r.back_to_back['p95Ms']):.3f}), web / desktop {statistics.median(ratios):.2f} "
                f"(p95 {m(lambda r: r.ratio95):.2f}; rounds from {min(ratios):.2f} to {max(ratios):.2f}); "
                f"page paced {m(lambda r: r.paced['meanMs']):.3f} ({m(lambda r: r.paced['p95Ms']):.3f}), "
                f"{m(lambda r: r.paced_ratio):.2f} of the desktop's, "
                f"{min(r.fps for r in rounds):.1f} frames a second at the slowest")


def Times(figures):
    return f"{figures['meanMs']:.3f} ({figures['p95Ms']:.3f})"


def Ratio(web, desktop):
    return web / desktop if desktop > 0 else float("inf")


def RunNative(native, args, scratch, step):
    """A headless run of the desktop program, its saves in `scratch`."""
    command = [native, "--headless", *args, "--save-dir", os.path.join(scratch, "saves")]
    run = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if run.returncode != 0:
        raise StepFailed(f"{step}: the desktop run {' '.join(command)} ended with {run.returncode}: "
                         f"{run.stderr.strip()[-500:]}")


def DifferentPixels(native_file, web_png, web_file, from_row, to_row=None, tolerance=0):
    """How rows `from_row` to `to_row` of the desktop's picture and the web's differ by more than
    `tolerance` in a channel; None if they do not."""
    with open(web_file, "wb") as f:
        f.write(web_png)
    try:
        with open(native_file, "rb") as f:
            native = png.Decode(f.read())
        web = png.Decode(web_png)
    except (OSError, png.PngError) as e:
        return f"could not be compared: {e}"
    if native[:2] != web[:2]:
        return f"differ in size: desktop {native[0]} x {native[1]}, web {web[0]} x {web[1]}"
    to_row = native[1] if to_row is None else to_row
    rows = zip(native[2][from_row:to_row], web[2][from_row:to_row])
    differ = sum(1 for a, b in rows for i in range(0, len(a), 3)
                 if any(abs(a[i + c] - b[i + c]) > tolerance for c in range(3)))
    if differ:
        return f"differ in {differ} of {native[0] * (to_row - from_row)} pixels ({native_file}, {web_file})"
    return None


def JudgeScreenshot(width, height, rows):
    """Why the picture is not the game (blank, one colour, no board), or None."""
    if width < 100 or height < 100:
        return f"the canvas is only {width} x {height}"
    colours = collections.Counter()
    for row in rows:
        for x in range(0, width * 3, 6):  # every second pixel is plenty
            colours[row[x : x + 3]] += 1
    total = sum(colours.values())
    top, share = colours.most_common(1)[0]
    if len(colours) < 16:
        return f"only {len(colours)} colours"
    if share / total > 0.95:
        return f"{share / total:.0%} of it is one colour {top.hex()}"

    # The board (lit tiles and buttons) and the sky above the danger line differ.
    def Mean(x0, y0, x1, y1):
        sums, count = [0, 0, 0], 0
        for y in range(int(y0 * height), int(y1 * height)):
            row = rows[y]
            for x in range(int(x0 * width), int(x1 * width)):
                for c in range(3):
                    sums[c] += row[3 * x + c]
                count += 1
        return [s / count for s in sums]

    board = Mean(0.22, 0.66, 0.78, 0.9)
    sky = Mean(0.22, 0.2, 0.78, 0.45)
    if sum(abs(a - b) for a, b in zip(board, sky)) < 6:
        return f"the board and the sky look alike (mean colours {board} and {sky})"
    return None


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        # A cross-origin isolated page: its clock counts in microseconds, not in tenths of a
        # millisecond, so the frame times it reports are worth comparing.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, *args):
        pass


def Serve(root):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def BrowserArguments(parser, out_help):
    """The arguments every check in a browser takes."""
    parser.add_argument("--root", default="build-web", help="the web build's folder (korvend.html)")
    parser.add_argument("--out", default="build/web-test", help=out_help)
    parser.add_argument("--chromium", default=shutil.which("chromium") or "/usr/bin/chromium")
    parser.add_argument("--chromedriver", default=shutil.which("chromedriver") or "/usr/bin/chromedriver")


def WebBuildThere(args):
    """Whether the web build is there to check; makes the output folder."""
    if not os.path.isfile(os.path.join(args.root, "korvend.html")):
        print(f"test-web: no {args.root}/korvend.html: build the web version first", file=sys.stderr)
        return False
    os.makedirs(args.out, exist_ok=True)
    return True


def Verdict(what, failure, took, console):
    """Prints how a check ended and gives its exit status."""
    name = f"test-web: {what} " if what else "test-web: "
    if failure:
        print(f"{name}FAILED: {failure}", file=sys.stderr)
        print(f"test-web: the last page's console is in {console} ({took:.1f} s)", file=sys.stderr)
        return 1
    print(f"{name}passed in {took:.1f} s")
    return 0


class Browser:
    """The web build served on a free loopback port and a Chromium on a new profile, for one check.

    chromedriver's log goes to `log` in the output folder and, when `console` is named, the last
    page's console to that file there; leaving stops everything that was started."""

    def __init__(self, args, log, console=None, extra_args=()):
        self._args, self._log, self._console, self._extra = args, log, console, extra_args
        self._server = Serve(args.root)
        self._profile = tempfile.mkdtemp(prefix="korvend-web-profile-")
        self.driver = self.page = None

    def __enter__(self):
        try:
            self.driver = ChromeDriver(self._args.chromedriver, self._args.chromium, self._profile,
                                       os.path.join(self._args.out, self._log), Width, Height, self._extra)
        except BaseException:
            self.__exit__()
            raise
        return self

    def Page(self):
        self.page = Page(self.driver, f"http://127.0.0.1:{self._server.server_address[1]}/korvend.html")
        return self.page

    def __exit__(self, *_):
        if self.page and self._console:
            try:
                self.page.Poll()
            except WebDriverError:
                pass
            with open(os.path.join(self._args.out, self._console), "w") as f:
                f.writelines(f"{line['level']}: {line['text']}\n" for line in self.page.lines)
        if self.driver:
            self.driver.Close()
        self._server.shutdown()
        shutil.rmtree(self._profile, ignore_errors=True)
        return False


def RunSteps(test, args):
    """The steps asked for, in their order."""
    steps = set(args.steps.split(","))
    if "load" in steps or "touch" in steps:
        test.Load()
    if "touch" in steps:
        test.BuyAndMerge()
    if "mouse" in steps:
        test.MouseBuyAndCarry()
    if "screenshot" in steps:
        test.Screenshot()
    if "autoplay" in steps or "saves" in steps:
        report = test.Autoplay(args.frames)
        if "saves" in steps:
            test.Saves(report, args.frames)
    for name, run in (("pixels", lambda: test.Pixels(args.native)),
                      ("frame", lambda: test.Frame(args.native, args.stress, args.stress_frames, args.frame_rounds))):
        if name in steps and args.native:
            run()
        elif name in steps:
            print(f"test-web: {name}: left out (no --native program given)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    BrowserArguments(parser, "where the screenshot and logs go")
    parser.add_argument("--frames", type=int, default=12000, help="frames of the autoplay run")
    parser.add_argument("--native", help="the desktop program, for the frame step (left out without it)")
    parser.add_argument("--stress", type=int, default=300, help="projectiles in flight in the frame step")
    parser.add_argument("--stress-frames", type=int, default=600, help="frames of the frame step's runs")
    parser.add_argument("--frame-rounds", type=int, default=5,
                        help="rounds of the frame step, each a desktop run and then two page runs")
    parser.add_argument("--cpu-slowdown", type=float, default=1,
                        help="run the page this many times slower (DevTools' CPU throttling), as on a busy machine")
    parser.add_argument("--steps", default="load,touch,mouse,screenshot,autoplay,saves,pixels,frame",
                        help="the steps to run, of those by default")
    args = parser.parse_args()
    if args.frame_rounds < 1:
        parser.error(f"--frame-rounds: at least 1, not {args.frame_rounds}")

    if not WebBuildThere(args):
        return 1
    start = time.monotonic()
    failure = None
    try:
        with Browser(args, "chromedriver.log", "console.txt") as browser:
            page = browser.Page()
            if args.cpu_slowdown > 1:
                browser.driver.Cdp("Emulation.setCPUThrottlingRate", {"rate": args.cpu_slowdown})
            RunSteps(Test(page, args.out), args)
    except StepFailed as e:
        failure = str(e)
    except WebDriverError as e:
        failure = f"browser: {e}"
    return Verdict("", failure, time.monotonic() - start, os.path.join(args.out, "console.txt"))


if __name__ == "__main__":
    sys.exit(main())
