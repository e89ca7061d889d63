#!/usr/bin/env python3
"""Plays the web build in headless Chromium dressed as phones: their screen sizes and pixel ratios,
touch only, a mobile browser's name and its rule that sound waits for a touch.

For each phone: the canvas is the whole viewport and the game's portrait picture is fitted into
it (black bars around it, as the desktop window letterboxes), the canvas's backing store has one
pixel per device pixel, the page neither scrolls nor zooms, the screenshot shows the game, the
first touch turns the sound on, and a touch on the purchase button, aimed in the phone's own
pixels, buys a button. Two of them are loaded in portrait and change while the game runs.
"""

import argparse
import base64
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drive  # noqa: E402
import png  # noqa: E402
from drive import Height, Width, StepFailed  # noqa: E402
from webdriver import WebDriverError  # noqa: E402

# name, CSS width and height, device pixel ratio, and the metrics it was loaded with if others
Phones = (
    ("portrait 390x844 at 3", 390, 844, 3, None),
    ("portrait 360x740 at 2", 360, 740, 2, None),
    ("landscape 844x390 at 3", 844, 390, 3, None),
    ("turned from 390x844 to 844x390", 844, 390, 3, (390, 844, 3)),
    ("bars shown, 390x844 to 390x700", 390, 700, 3, (390, 844, 3)),
)
MobileAgent = (
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/120.0.0.0 Mobile Safari/537.36"
)
# A phone's browser keeps sound off until the player touches the page; headless Chromium would not.
BrowserArgs = ["--autoplay-policy=document-user-activation-required"]

Measure = r"""
const c = document.getElementById('canvas');
const r = c.getBoundingClientRect();
const meta = document.querySelector('meta[name=viewport]');
const sdl = window.Module && window.Module.SDL2;
const scroller = document.scrollingElement || document.documentElement;
return {
  viewport: [innerWidth, innerHeight], ratio: devicePixelRatio,
  box: [r.left, r.top, r.width, r.height], backing: [c.width, c.height],
  scroll: [scroller.scrollWidth, scroller.scrollHeight],
  zoom: window.visualViewport ? visualViewport.scale : 1,
  meta: meta ? meta.content : '',
  touchAction: [getComputedStyle(document.body).touchAction, getComputedStyle(c).touchAction],
  sound: sdl && sdl.audioContext ? sdl.audioContext.state : null,
};
"""


def FittedBox(viewport_width, viewport_height):
    """Where the game's picture sits in a viewport: the largest 540:960 box, centred."""
    scale = min(viewport_width / Width, viewport_height / Height)
    width, height = Width * scale, Height * scale
    return ((viewport_width - width) / 2, (viewport_height - height) / 2, width, height)


def JudgeLayout(m):
    """What is wrong with the page's layout on this phone (a list of sentences; empty when right)."""
    wrong = []
    vw, vh = m["viewport"]
    box = m["box"]
    # The canvas is the whole viewport, as a window is; the game letterboxes inside it.
    if any(abs(a - b) > 1 for a, b in zip(box, (0, 0, vw, vh))):
        shown = " ".join(f"{v:.1f}" for v in box)
        wrong.append(f"the canvas's box is {shown} (left top width height), not the {vw} x {vh} viewport")
    ratio = m["ratio"]
    backing = [round(box[2] * ratio), round(box[3] * ratio)]
    if any(abs(a - b) > 2 for a, b in zip(m["backing"], backing)):
        wrong.append(f"the canvas holds {m['backing'][0]} x {m['backing'][1]} pixels for "
                     f"{backing[0]} x {backing[1]} device pixels: the browser scales it again")
    if m["scroll"][0] > vw or m["scroll"][1] > vh:
        wrong.append(f"the page is {m['scroll'][0]} x {m['scroll'][1]} for a {vw} x {vh} viewport: it scrolls")
    if abs(m["zoom"] - 1) > 1e-3:
        wrong.append(f"the page is zoomed {m['zoom']}")
    meta = m["meta"].replace(" ", "")
    for needed in ("width=device-width", "user-scalable=no"):
        if needed not in meta:
            wrong.append(f"the viewport meta {m['meta']!r} lacks {needed}")
    if m["touchAction"] != ["none", "none"]:
        wrong.append(f"touch-action of the page and the canvas is {m['touchAction']}, not none")
    return wrong


def JudgeBars(width, height, rows, box):
    """Whether everything outside `box` (in the screenshot's pixels) is black; a sentence or None."""
    left, top, box_width, box_height = (round(v) for v in box)
    lit = 0
    for y in range(0, height, 2):
        row = rows[y]
        # A pixel's band around the edge may blend the picture with the bar.
        inside_rows = top - 1 <= y < top + box_height + 1
        for x in range(0, width, 2):
            if inside_rows and left - 1 <= x < left + box_width + 1:
                continue
            if max(row[3 * x : 3 * x + 3]) > 8:
                lit += 1
    return f"{lit} pixels outside the picture are not black" if lit else None


def Crop(rows, box):
    left, top, width, height = (round(v) for v in box)
    return width, height, [row[3 * left : 3 * (left + width)] for row in rows[top : top + height]]


class Phone:
    def __init__(self, page, out_dir):
        self.page = page
        self.out_dir = out_dir

    def Dress(self, width, height, ratio):
        driver = self.page.driver
        driver.Cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
            "screenOrientation": {"type": "portraitPrimary" if height >= width else "landscapePrimary",
                                  "angle": 0 if height >= width else 90},
        })
        driver.Cdp("Emulation.setUserAgentOverride", {"userAgent": MobileAgent, "platform": "Android"})
        driver.Cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def Screenshot(self, name, width, height, ratio):
        # In CSS pixels: the layout is judged where the page lays it out.
        shot = self.page.driver.Cdp("Page.captureScreenshot", {
            "format": "png", "clip": {"x": 0, "y": 0, "width": width, "height": height, "scale": 1 / ratio},
        })
        data = base64.b64decode(shot["data"])
        path = os.path.join(self.out_dir, f"phone-{name.replace(', ', '-').replace(' ', '-')}.png")
        with open(path, "wb") as f:
            f.write(data)
        return path, png.Decode(data)

    def Gesture(self, fingers, moves=4):
        """Fingers down at fingers(0), moved through fingers(1) .. fingers(moves), then lifted."""
        driver = self.page.driver
        for i in range(moves + 1):
            points = [{"x": x, "y": y, "id": n} for n, (x, y) in enumerate(fingers(i))]
            driver.Cdp("Input.dispatchTouchEvent", {"type": "touchMove" if i else "touchStart", "touchPoints": points})
            time.sleep(0.03)
        driver.Cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        self.page.WaitFrames(10)

    def Check(self, name, width, height, ratio, loaded_as=None):
        """The page on this phone; `loaded_as` (width, height, ratio): loaded so, then turned or
        resized to this phone's metrics while it runs (a rotation, the browser's bars)."""
        step = f"phone {name}"
        page = self.page
        page.ForgetSaves()
        self.Dress(*(loaded_as or (width, height, ratio)))
        page.Open({"debug": "1", "seed": "1", "frametime": drive.FrameTime})
        page.WaitState("ready", 120, step)
        page.WaitLine(drive.GameSceneLine, 30, step)
        page.WaitFrames(30)
        before = page.driver.Script(Measure)["sound"]
        if before != "suspended":
            raise StepFailed(f"{step}: before any touch the sound is {before!r}, not 'suspended'")
        # The start screen's tap, then the purchase button, both aimed through the canvas's box.
        page.Tap(drive.Field)
        page.WaitFrames(10)
        after = page.driver.Script(Measure)["sound"]
        if after != "running":
            raise StepFailed(f"{step}: after the first touch the sound is {after!r}, not 'running'")
        banner = page.driver.Script("return document.getElementById('banner').hidden;")
        if not banner:
            raise StepFailed(f"{step}: the sound notice stays up after the first touch")
        # The phone takes the sound away (a call, another app): the next touch brings it back.
        page.driver.Script("window.Module.SDL2.audioContext.suspend();")
        page.WaitFrames(5)
        page.Tap(drive.Field)
        page.WaitFrames(10)
        again = page.driver.Script(Measure)["sound"]
        if again != "running":
            raise StepFailed(f"{step}: the sound, taken away after it ran, is {again!r} after the next touch")
        if loaded_as:
            self.Dress(width, height, ratio)
            page.WaitFrames(20)

        m = page.driver.Script(Measure)
        if [m["viewport"][0], m["viewport"][1], m["ratio"]] != [width, height, ratio]:
            raise StepFailed(f"{step}: the emulation did not take: viewport {m['viewport']} at {m['ratio']}")
        wrong = JudgeLayout(m)
        if wrong:
            raise StepFailed(f"{step}: " + "; ".join(wrong))
        # With the notice gone, nothing but the game's picture is lit.
        path, (shot_width, shot_height, rows) = self.Screenshot(name, width, height, ratio)
        picture = FittedBox(width, height)
        verdict = JudgeBars(shot_width, shot_height, rows, picture) or drive.JudgeScreenshot(*Crop(rows, picture))
        if verdict:
            raise StepFailed(f"{step}: the screenshot: {verdict} (saved in {path})")
        test = drive.Test(page, self.out_dir)
        for tries in range(1, 6):
            if test.Buy():
                break
            page.WaitFrames(60)
        else:
            raise StepFailed(f"{step}: five touches on the purchase button at {page._Viewport(drive.BuyButton)} "
                             f"(CSS pixels) bought nothing")
        # A pinch and a swipe over the page, finger by finger (DevTools' synthesized gestures move
        # no page here): neither zooms nor scrolls it.
        driver = page.driver
        self.Gesture(lambda i: [(width / 2 - 20 - 30 * i, height / 2), (width / 2 + 20 + 30 * i, height / 2)])
        self.Gesture(lambda i: [(width / 2, height * 0.7 - height * 0.1 * i)])
        moved = driver.Script("return [scrollX, scrollY, window.visualViewport ? visualViewport.scale : 1,"
                              " window.visualViewport ? visualViewport.offsetTop : 0];")
        if moved != [0, 0, 1, 0]:
            raise StepFailed(f"{step}: a pinch and a swipe moved the page: scroll {moved[:2]}, zoom {moved[2]}, "
                             f"visual viewport offset {moved[3]}")
        test.CheckNoErrors(step)
        box = " ".join(f"{v:.1f}" for v in m["box"])
        print(f"test-web: {step}: canvas box {box}, backing {m['backing'][0]} x {m['backing'][1]}, "
              f"sound {before} -> {after}, purchase at {page._Viewport(drive.BuyButton)} bought on touch {tries}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    drive.BrowserArguments(parser, "where the screenshots and logs go")
    args = parser.parse_args()

    if not drive.WebBuildThere(args):
        return 1
    start = time.monotonic()
    failure = None
    try:
        with drive.Browser(args, "phone-chromedriver.log", "phone-console.txt", BrowserArgs) as browser:
            phone = Phone(browser.Page(), args.out)
            for name, width, height, ratio, loaded_as in Phones:
                started = time.monotonic()
                phone.Check(name, width, height, ratio, loaded_as)
                print(f"test-web: phone {name}: ok in {time.monotonic() - started:.1f} s", flush=True)
    except StepFailed as e:
        failure = str(e)
    except WebDriverError as e:
        failure = f"browser: {e}"
    return drive.Verdict("phones", failure, time.monotonic() - start, os.path.join(args.out, "phone-console.txt"))


if __name__ == "__main__":
    sys.exit(main())
