#!/usr/bin/env python3
"""The browser test's own judgement, without a browser: its PNG decoder and its screenshot verdict."""

import os
import random
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import drive  # noqa: E402
import png  # noqa: E402


def Paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def Encode(width, height, pixels, channels, filters):
    """A PNG of `pixels` (rows of channel bytes), row y filtered with filters[y % len(filters)]."""
    raw, previous = bytearray(), bytes(width * channels)
    for y, row in enumerate(pixels):
        kind = filters[y % len(filters)]
        out = bytearray([kind])
        for i, value in enumerate(row):
            left = row[i - channels] if i >= channels else 0
            up_left = previous[i - channels] if i >= channels else 0
            predicted = [0, left, previous[i], (left + previous[i]) >> 1, Paeth(left, previous[i], up_left)][kind]
            out.append((value - predicted) & 0xFF)
        raw += out
        previous = row

    def Chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + Chunk(b"IHDR", header) + Chunk(b"IDAT", zlib.compress(bytes(raw))) + Chunk(b"IEND", b"")


def Picture(width, height, colour_at):
    return [bytes(c for x in range(width) for c in colour_at(x, y)) for y in range(height)]


class PngDecoding(unittest.TestCase):
    def test_every_filter_in_rgb_and_rgba_gives_back_the_pixels(self):
        rng = random.Random(3)
        width, height = 7, 10
        for channels in (3, 4):
            pixels = [bytes(rng.randrange(256) for _ in range(width * channels)) for _ in range(height)]
            for filters in ([0], [1], [2], [3], [4], [0, 1, 2, 3, 4]):
                with self.subTest(channels=channels, filters=filters):
                    w, h, rows = png.Decode(Encode(width, height, pixels, channels, filters))
                    self.assertEqual((w, h), (width, height))
                    rgb = [row if channels == 3 else bytes(b for i, b in enumerate(row) if i % 4 != 3) for row in pixels]
                    self.assertEqual(rows, rgb)

    def test_broken_files_are_named_not_misread(self):
        good = Encode(2, 2, [bytes(6), bytes(6)], 3, [0])
        cases = [
            (b"GIF89a" + good[6:], "signature"),
            (good[:40], "cut short"),
            (good.replace(b"IDAT", b"IDAX"), "no IDAT"),
            (good[:41] + b"\xff" * 4 + good[45:], "inflate"),
            (good[:24] + b"\x10" + good[25:], "depth 16"),
        ]
        for data, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(png.PngError) as caught:
                    png.Decode(data)
                self.assertIn(message, str(caught.exception))


class ScreenshotVerdict(unittest.TestCase):
    W, H = 108, 192

    def Judge(self, colour_at):
        return drive.JudgeScreenshot(self.W, self.H, Picture(self.W, self.H, colour_at))

    def test_a_blank_or_one_colour_canvas_is_not_the_game(self):
        self.assertIn("colours", self.Judge(lambda x, y: (0, 0, 0)))
        # Noise in one corner only: many colours, but nearly all of it one.
        speck = lambda x, y: (x * 7 % 256, y * 5 % 256, 9) if x < 8 and y < 6 else (20, 24, 50)  # noqa: E731
        self.assertIn("one colour", self.Judge(speck))

    def test_a_board_that_looks_like_the_sky_is_not_the_game(self):
        # Varied everywhere in the same way: no lit board below the danger line.
        self.assertIn("board and the sky", self.Judge(lambda x, y: ((x * 37) % 256, (y * 11) % 256, 60)))

    def test_the_board_lit_below_the_sky_is_the_game(self):
        def Game(x, y):
            if y > 0.66 * self.H and 0.22 * self.W < x < 0.78 * self.W:
                return (40, 46, 70) if (x // 12 + y // 12) % 2 else (47, 191, 113)
            return (22, 27, 51) if (x + y) % 9 else ((x * 13) % 256, (y * 3) % 256, 80)

        self.assertIsNone(self.Judge(Game))


class PictureComparison(unittest.TestCase):
    """The desktop's picture against the web's, in a band of rows."""

    def Compare(self, native_rows, web_rows, from_row, width=4, **band):
        with tempfile.TemporaryDirectory() as scratch:
            native = os.path.join(scratch, "native.png")
            with open(native, "wb") as f:
                f.write(Encode(width, len(native_rows), native_rows, 3, [0]))
            web = Encode(width, len(web_rows), web_rows, 3, [4])  # another filter, the same pixels
            return drive.DifferentPixels(native, web, os.path.join(scratch, "web.png"), from_row, **band)

    def test_only_the_rows_from_the_given_one_count(self):
        rows = [bytes([y, 2 * y, 3 * y] * 4) for y in range(6)]
        above = [bytes(12)] + rows[1:]
        self.assertIsNone(self.Compare(rows, above, 1))
        below = rows[:5] + [rows[5][:3] + b"\x01\x02\x03" + rows[5][6:]]
        self.assertIn("differ in 1 of 20 pixels", self.Compare(rows, below, 1))

    def test_a_band_counts_only_its_rows_and_differences_beyond_the_tolerance(self):
        rows = [bytes([100] * 12) for _ in range(4)]
        web = [rows[0], bytes([101, 99, 100] * 4), bytes([100, 100, 102] + [100] * 9), bytes(12)]
        self.assertIsNone(self.Compare(rows, web, 0, to_row=2, tolerance=1))
        self.assertIn("differ in 1 of 12 pixels", self.Compare(rows, web, 0, to_row=3, tolerance=1))
        self.assertIn("differ in 4 of 8 pixels", self.Compare(rows, web, 0, to_row=2))

    def test_pictures_of_other_sizes_are_named(self):
        rows = [bytes(12)] * 4
        self.assertIn("differ in size", self.Compare(rows, rows[:3], 0))


class StressState(unittest.TestCase):
    def Report(self, **changes):
        stress = {"projectiles": 300, "inFlight": 296, "buttons": 20, "firingCannons": 5, "blocks": 20,
                  "gameMenu": True, "frameTime": {"frames": 600, "meanMs": 1.5, "p95Ms": 2.0, "maxMs": 4.0}}
        stress.update(changes)
        return {"stress": stress}

    def test_the_figures_of_a_run_that_reached_the_state(self):
        figures = drive.StressFigures(self.Report(), 600, "run")
        self.assertEqual((figures["meanMs"], figures["p95Ms"]), (1.5, 2.0))

    def test_a_run_that_missed_the_state_fails(self):
        cases = [
            ({"buttons": 0}, "never reached"),
            ({"firingCannons": 0}, "never reached"),
            ({"gameMenu": False}, "never reached"),
            ({"inFlight": 100}, "100 projectiles in flight"),
            ({"frameTime": {"frames": 10}}, "timed 10 frames"),
        ]
        for changes, message in cases:
            with self.subTest(changes=changes):
                with self.assertRaises(drive.StepFailed) as caught:
                    drive.StressFigures(self.Report(**changes), 600, "run")
                self.assertIn(message, str(caught.exception))
        with self.assertRaises(drive.StepFailed):
            drive.StressFigures({}, 600, "run")


class FrameRounds(unittest.TestCase):
    def Round(self, desktop, back_to_back, paced, fps):
        def times(mean):
            return {"meanMs": mean, "p95Ms": 2 * mean}
        return drive.FrameRound(times(desktop), times(back_to_back), times(paced), fps)

    def test_each_ratio_is_of_its_own_round_and_the_slowest_page_is_named(self):
        # A machine twice as slow in the second round: its ratio is that round's, not the medians'.
        rounds = [self.Round(1.0, 2.0, 3.0, 60.0), self.Round(2.0, 4.4, 6.0, 58.5), self.Round(1.1, 3.3, 3.3, 59.9)]
        self.assertEqual([round(r.ratio, 2) for r in rounds], [2.0, 2.2, 3.0])
        line = drive.FrameRound.Median(rounds)
        self.assertIn("desktop 1.100 (2.200)", line)
        self.assertIn("web / desktop 2.20 (p95 2.20; rounds from 2.00 to 3.00)", line)
        self.assertIn("page paced 3.300 (6.600), 3.00 of the desktop's", line)
        self.assertIn("58.5 frames a second at the slowest", line)

    def test_the_fastest_runs_are_each_sides_own(self):
        # The desktop's fastest run and the page's fastest came in different rounds.
        rounds = [self.Round(1.0, 3.0, 4.0, 60.0), self.Round(1.5, 2.4, 3.6, 60.0), self.Round(2.0, 2.6, 3.8, 60.0)]
        line = drive.FrameRound.Fastest(rounds)
        self.assertIn("desktop 1.000 (2.000); page back to back 2.400 (4.800), web / desktop 2.40 (p95 2.40)", line)
        self.assertIn("page paced 3.600 (7.200), 3.60 of the desktop's", line)


if __name__ == "__main__":
    unittest.main()
