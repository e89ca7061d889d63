#!/usr/bin/env python3
"""A damaged save in the browser's storage is set aside, kept, and the game saves again.

Plays the web build in headless Chromium: a short autoplay run saves, the test then writes
garbage over the save file and carries it into IndexedDB, and reloads. The program must name the
damage, move the file to its set-aside name and save again; the set-aside file must come back
from IndexedDB on the next load, and a second damaged file must not replace it.
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from drive import Browser, BrowserArguments, ReportPrefix, StepFailed, WebBuildThere  # noqa: E402
from webdriver import WebDriverError  # noqa: E402

Folder = "/saves"
Store = Folder + "/save.store"
Header = "korvend-store 1 save "
Run = {"seed": "1", "frames": "120", "report": "1"}


class Check:
    def __init__(self, page):
        self.page = page

    def Files(self):
        """The saves folder as the program sees it: {name: text}."""
        return self.page.driver.Script(
            "const out = {};"
            "for (const name of FS.readdir(arguments[0])) {"
            "  if (name === '.' || name === '..') continue;"
            "  out[name] = FS.readFile(arguments[0] + '/' + name, {encoding: 'utf8'});"
            "}"
            "return out;",
            Folder,
        )

    def WaitSaved(self, step):
        """Until every sync asked for has reached IndexedDB; the number of syncs of this load."""
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            saves = self.page.driver.Script("return window.korvendSaves || null;")
            if saves and saves.get("error"):
                raise StepFailed(f"{step}: the saves reached no storage: {saves['error']}")
            if saves and saves.get("persistent") and not saves.get("pending"):
                return saves.get("syncs", 0)
            time.sleep(0.1)
        raise StepFailed(f"{step}: the saves were still being written after 30 s")

    def Load(self, query, step):
        self.page.Open(query)
        self.page.WaitState("ended", 120, step)
        return self.WaitSaved(step)

    def Damage(self, text, step):
        """Writes `text` over the save file and carries it into IndexedDB, as a broken write would leave it."""
        self.page.driver.Script(
            "window.__damage = null; FS.writeFile(arguments[0], arguments[1]);"
            "FS.syncfs(false, e => { window.__damage = e ? String(e) : 'ok'; });",
            Store,
            text,
        )
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            done = self.page.driver.Script("return window.__damage;")
            if done == "ok":
                return
            if done:
                raise StepFailed(f"{step}: the damaged file did not reach IndexedDB: {done}")
            time.sleep(0.1)
        raise StepFailed(f"{step}: the damaged file did not reach IndexedDB in 30 s")

    def DamageLines(self):
        return [line["text"] for line in self.page.lines
                if "is damaged" in line["text"] and not line["text"].startswith(ReportPrefix)]

    def SetAside(self, text, number, earlier, step):
        """Damages the save, reloads, and checks the file went to save.store.damaged-<number>."""
        instead = "using the previous copy" if "save.store.bak" in self.Files() else "starting from the defaults"
        self.Damage(text, step)
        syncs = self.Load(Run, step)
        aside = f"{Store}.damaged-{number}"
        lines = self.DamageLines()
        if len(lines) != 1 or f'set aside as "{aside}"' not in lines[0] or instead not in lines[0]:
            raise StepFailed(f"{step}: expected one line setting the file aside as {aside}, {instead}; got {lines}")
        files = self.Files()
        if files.get(os.path.basename(aside)) != text:
            raise StepFailed(f"{step}: {aside} does not hold the damaged bytes: {sorted(files)}")
        for name, kept in earlier.items():
            if files.get(name) != kept:
                raise StepFailed(f"{step}: the earlier set-aside file {name} was changed or lost")
        if not files.get("save.store", "").startswith(Header):
            raise StepFailed(f"{step}: no good save file after the reload: {sorted(files)}")
        if syncs == 0:
            raise StepFailed(f"{step}: the game wrote nothing to the browser storage after the damage")
        print(f"test-web: damaged save: set aside as {aside}, {instead}; the game saved again ({syncs} syncs)")
        return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    BrowserArguments(parser, "where chromedriver's log goes")
    args = parser.parse_args()
    if not WebBuildThere(args):
        return 1
    failure = None
    try:
        with Browser(args, "chromedriver-damaged.log") as browser:
            check = Check(browser.Page())
            step = "damaged save"
            # A first run on empty storage writes the save file.
            check.Load({"seed": "1", "autoplay": "1", "frametime": "0.016666", "fast": "1", "frames": "600",
                        "report": "1"}, step)
            if "save.store" not in check.Files():
                raise StepFailed(f"{step}: the first run left no save file: {sorted(check.Files())}")

            files = check.SetAside("garbage where a save was\n", 1, {}, step)
            # The next load reads the folder back from IndexedDB: the set-aside file is there, the save is good.
            check.Load(Run, step)
            if check.DamageLines():
                raise StepFailed(f"{step}: the save written after the damage did not load: {check.DamageLines()}")
            again = check.Files()
            if again.get("save.store.damaged-1") != files["save.store.damaged-1"]:
                raise StepFailed(f"{step}: the set-aside file did not come back from IndexedDB: {sorted(again)}")
            check.SetAside("korvend-store 1 save bytes=9 fnv1a64=0\ncut short", 2,
                           {"save.store.damaged-1": files["save.store.damaged-1"]}, step)
    except StepFailed as e:
        failure = str(e)
    except WebDriverError as e:
        failure = f"browser: {e}"
    if failure:
        print(f"test-web: FAILED: {failure}", file=sys.stderr)
        return 1
    print("test-web: damaged save: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
