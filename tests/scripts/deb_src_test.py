#!/usr/bin/env python3
"""The deb-src entries build-web.sh makes, from apt folders of both formats made for each case.

Where apt-get is at hand, apt itself reads the result (--print-uris update lists what it would
fetch, with no network), so the entries are checked as apt understands them."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

LIB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "deb-src.sh")

KEY = "/usr/share/keyrings/debian-archive-keyring.gpg"

# As Debian 12 installs it, with the comments, a disabled stanza and lower-case field names.
DEB822 = f"""\
Types: deb
# http://snapshot.debian.org/archive/debian/20250520T000000Z
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: {KEY}

types: deb
uris: http://deb.debian.org/debian-security
suites: bookworm-security
components: main
signed-by: {KEY}
\t
Types: deb
URIs: http://mirror.example/old
Suites: bullseye
Components: main
Enabled: no

Types: deb-src
URIs: http://mirror.example/disabled-sources
Suites: bookworm
Components: main
Enabled: False

Types: deb
URIs: cdrom:[Debian GNU/Linux 12]/
Suites: bookworm
Components: main
"""

ONE_LINE = f"""\
# deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm main
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_ - Official amd64 DVD Binary-1]/ bookworm main

deb [signed-by={KEY} arch=amd64] http://deb.debian.org/debian bookworm main non-free-firmware
  deb\thttp://deb.debian.org/debian-security bookworm-security main   # the security updates
# deb-src http://deb.debian.org/debian bookworm main
#deb http://deb.debian.org/debian bookworm-backports main
"""


def run(files, script):
    """Runs `script` in bash with the library sourced and $apt_dir at a folder holding `files`.
    Returns (exit code, stdout, stderr, {relative path: text} of every file afterwards)."""
    with tempfile.TemporaryDirectory() as apt:
        os.makedirs(os.path.join(apt, "sources.list.d"))
        for path, text in files.items():
            with open(os.path.join(apt, path), "w") as out:
                out.write(text)
        done = subprocess.run(["bash", "-c", f'set -euo pipefail; apt_dir="$1"; . "{LIB}"; {script}', "bash", apt],
                              capture_output=True, text=True)
        after = {}
        for base, _, names in os.walk(apt):
            for name in names:
                full = os.path.join(base, name)
                with open(full) as f:
                    after[os.path.relpath(full, apt)] = f.read()
        return done.returncode, done.stdout, done.stderr, after


def apt_sources(files):
    """What apt would fetch for the source indexes of these files: {(archive, suite, component)}."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "sources.list.d"))
        os.makedirs(os.path.join(root, "lists", "partial"))
        for path, text in files.items():
            with open(os.path.join(root, path), "w") as out:
                out.write(text)
        done = subprocess.run(
            ["apt-get", "-o", f"Dir::Etc::SourceList={root}/sources.list",
             "-o", f"Dir::Etc::SourceParts={root}/sources.list.d", "-o", f"Dir::State::Lists={root}/lists",
             "-o", "Debug::NoLocking=1", "--print-uris", "update"], capture_output=True, text=True)
        if done.returncode != 0 or re.search(r"^(E|W):", done.stderr, re.M):
            raise AssertionError(f"apt-get refused the entries:\n{done.stderr}")
        found = set()
        for uri in re.findall(r"^'([^']+)'", done.stdout, re.M):
            m = re.match(r"(.+)/dists/([^/]+)/(.+)/source/Sources", uri)
            if m:
                found.add(m.groups())
        return found


class HasDebSrc(unittest.TestCase):
    def test_which_entries_count(self):
        # (files, whether an enabled deb-src entry is among them)
        cases = [
            ({}, False),
            ({"sources.list": ONE_LINE}, False),
            ({"sources.list.d/debian.sources": DEB822}, False),
            ({"sources.list": "deb-src http://a.example/debian bookworm main\n"}, True),
            ({"sources.list.d/x.list": "  deb-src [trusted=yes] http://a.example/debian bookworm main\n"}, True),
            ({"sources.list.d/x.sources": "Types: deb deb-src\nURIs: http://a.example\nSuites: s\nComponents: c\n"},
             True),
            ({"sources.list.d/x.sources": "Types: deb-src\nURIs: http://a.example\nSuites: s\nEnabled: no\n"}, False),
            # apt reads only *.list and *.sources in the folder
            ({"sources.list.d/x.list.disabled": "deb-src http://a.example/debian bookworm main\n"}, False),
            ({"sources.list.d/x.sources.save": "Types: deb-src\nURIs: http://a.example\nSuites: s\n"}, False),
        ]
        for files, expected in cases:
            with self.subTest(files=files):
                code, _, err, _ = run(files, "has_deb_src")
                self.assertEqual(code == 0, expected, err)


class AddDebSrc(unittest.TestCase):
    def test_deb822_stanzas_become_source_stanzas(self):
        code, out, err, after = run({"sources.list.d/debian.sources": DEB822}, "add_deb_src tee; has_deb_src")
        self.assertEqual(code, 0, err)
        self.assertEqual(after["sources.list.d/debian-korvend-src.sources"], f"""\
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: {KEY}

Types: deb-src
uris: http://deb.debian.org/debian-security
suites: bookworm-security
components: main
signed-by: {KEY}
""")
        self.assertEqual(after["sources.list.d/debian.sources"], DEB822, "the machine's own file is left alone")
        self.assertIn("adding", out)

    def test_one_line_entries_become_source_lines(self):
        files = {"sources.list": ONE_LINE,
                 "sources.list.d/extra.list": "deb http://extra.example/debian bookworm main\n",
                 "sources.list.d/old.list.disabled": "deb http://old.example/debian buster main\n"}
        code, _, err, after = run(files, "add_deb_src tee; has_deb_src")
        self.assertEqual(code, 0, err)
        self.assertEqual(after["sources.list.d/sources-korvend-src.list"], f"""\
deb-src [signed-by={KEY} arch=amd64] http://deb.debian.org/debian bookworm main non-free-firmware
deb-src\thttp://deb.debian.org/debian-security bookworm-security main   # the security updates
""")
        self.assertEqual(after["sources.list.d/extra-korvend-src.list"],
                         "deb-src http://extra.example/debian bookworm main\n")
        self.assertEqual(sorted(after), ["sources.list", "sources.list.d/extra-korvend-src.list",
                                         "sources.list.d/extra.list", "sources.list.d/old.list.disabled",
                                         "sources.list.d/sources-korvend-src.list"])

    def test_a_second_run_does_not_copy_its_own_files(self):
        files = {"sources.list": ONE_LINE, "sources.list.d/debian.sources": DEB822}
        code, _, err, after = run(files, "add_deb_src tee; add_deb_src tee")
        self.assertEqual(code, 0, err)
        self.assertEqual(sorted(after), ["sources.list", "sources.list.d/debian-korvend-src.sources",
                                         "sources.list.d/debian.sources", "sources.list.d/sources-korvend-src.list"])

    def test_nothing_to_make_them_from(self):
        files = {"sources.list": "# deb http://deb.debian.org/debian bookworm main\n",
                 "sources.list.d/x.sources": "Types: deb\nURIs: http://a.example\nSuites: s\nEnabled: no\n"}
        code, out, _, after = run(files, "add_deb_src tee")
        self.assertEqual(code, 1)
        self.assertEqual(out, "")
        self.assertEqual(sorted(after), ["sources.list", "sources.list.d/x.sources"])

    def test_a_writer_that_fails_is_reported(self):
        code, _, _, _ = run({"sources.list": ONE_LINE}, "add_deb_src false")
        self.assertEqual(code, 2)

    @unittest.skipUnless(shutil.which("apt-get"), "needs apt-get")
    def test_apt_fetches_the_sources_of_the_binary_entries(self):
        for name, files in [("deb822", {"sources.list.d/debian.sources": DEB822}),
                            ("one-line", {"sources.list": ONE_LINE})]:
            with self.subTest(name):
                code, _, err, after = run(files, "add_deb_src tee")
                self.assertEqual(code, 0, err)
                made = {path: text for path, text in after.items() if "korvend-src" in path}
                expected = {("http://deb.debian.org/debian", "bookworm", "main"),
                            ("http://deb.debian.org/debian-security", "bookworm-security", "main")}
                if name == "deb822":
                    expected |= {("http://deb.debian.org/debian", "bookworm", "contrib"),
                                 ("http://deb.debian.org/debian", "bookworm-updates", "main"),
                                 ("http://deb.debian.org/debian", "bookworm-updates", "contrib")}
                else:
                    expected |= {("http://deb.debian.org/debian", "bookworm", "non-free-firmware")}
                self.assertEqual(apt_sources(made), expected)


if __name__ == "__main__":
    unittest.main()
