"""A small W3C WebDriver client for chromedriver, Python's standard library only.

Chrome DevTools commands go through chromedriver's own endpoint where WebDriver has no verb.
"""

import base64
import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request


class WebDriverError(Exception):
    pass


def FreePort():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class ChromeDriver:
    """A chromedriver process on loopback and one browser session in it."""

    def __init__(self, chromedriver, chromium, profile_dir, log_file, width, height, extra_args=()):
        self.port = FreePort()
        self._log = open(log_file, "w")
        self._process = subprocess.Popen(
            [chromedriver, f"--port={self.port}", "--allowed-ips=127.0.0.1"],
            stdout=self._log,
            stderr=subprocess.STDOUT,
        )
        self._base = f"http://127.0.0.1:{self.port}"
        self.session = None
        try:
            self._WaitReady()
            self._StartSession(chromium, profile_dir, width, height, extra_args)
        except Exception:
            self.Close()
            raise

    def _Request(self, method, path, body=None, timeout=120):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self._base + path, data=data, method=method)
        request.add_header("Content-Type", "application/json")
        try:
            with urllib.request.urlopen(request, timeout=timeout) as reply:
                answer = json.loads(reply.read() or b"{}")
        except urllib.error.HTTPError as e:
            try:
                value = json.loads(e.read()).get("value", {})
                message = f"{value.get('error')}: {value.get('message', '')}".split("\n")[0]
            except ValueError:
                message = str(e)
            raise WebDriverError(f"{method} {path}: {message}") from None
        except (urllib.error.URLError, OSError) as e:
            raise WebDriverError(f"{method} {path}: chromedriver did not answer ({e})") from None
        return answer.get("value")

    def _WaitReady(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self._process.poll() is not None:
                raise WebDriverError(f"chromedriver exited with {self._process.returncode}")
            try:
                if self._Request("GET", "/status", timeout=2).get("ready"):
                    return
            except WebDriverError:
                pass
            time.sleep(0.1)
        raise WebDriverError("chromedriver did not become ready within 20 s")

    def _StartSession(self, chromium, profile_dir, width, height, extra_args):
        args = [
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            f"--user-data-dir={profile_dir}",
            f"--window-size={width},{height}",
            *extra_args,
        ]
        # Chromium's sandbox refuses to start as root.
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        # A container's small /dev/shm makes the renderer crash on a big page.
        shm = os.statvfs("/dev/shm") if os.path.isdir("/dev/shm") else None
        if not shm or shm.f_frsize * shm.f_blocks < 1 << 30:
            args.append("--disable-dev-shm-usage")
        capabilities = {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": chromium, "args": args},
            "pageLoadStrategy": "normal",
        }
        value = self._Request("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = value["sessionId"]

    def _Session(self, method, path, body=None, timeout=120):
        return self._Request(method, f"/session/{self.session}{path}", body, timeout)

    def Cdp(self, command, params=None):
        return self._Session("POST", "/goog/cdp/execute", {"cmd": command, "params": params or {}})

    def Navigate(self, url):
        self._Session("POST", "/url", {"url": url})

    def Reload(self):
        self._Session("POST", "/refresh", {})

    def Script(self, source, *args):
        return self._Session("POST", "/execute/sync", {"script": source, "args": list(args)})

    def Actions(self, sources):
        self._Session("POST", "/actions", {"actions": sources})
        self._Session("DELETE", "/actions")

    def FindCss(self, selector):
        value = self._Session("POST", "/element", {"using": "css selector", "value": selector})
        return next(iter(value.values()))

    def ElementScreenshot(self, element):
        return base64.b64decode(self._Session("GET", f"/element/{element}/screenshot"))

    def Close(self):
        if self.session:
            try:
                self._Session("DELETE", "", timeout=20)
            except WebDriverError:
                pass
            self.session = None
        if self._process.poll() is None:
            self._process.terminate()
            try:
                self._process.wait(10)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._log.close()
