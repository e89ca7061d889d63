#!/usr/bin/env python3
"""The phone check's judgement of a page's layout and bars, without a browser."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import phone  # noqa: E402


def Measured(**changes):
    """What the right page measures on a 390 x 844 phone at ratio 3, with `changes`."""
    box = [0, 0, 390, 844]
    m = {
        "viewport": [390, 844], "ratio": 3, "box": box, "backing": [round(box[2] * 3), round(box[3] * 3)],
        "scroll": [390, 844], "zoom": 1,
        "meta": "width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no",
        "touchAction": ["none", "none"], "sound": "suspended",
    }
    m.update(changes)
    return m


class Layout(unittest.TestCase):
    def test_fitted_box_letterboxes_either_way(self):
        for viewport, box in (
            ((540, 960), (0, 0, 540, 960)),
            ((390, 844), (0, (844 - 390 * 16 / 9) / 2, 390, 390 * 16 / 9)),  # bars above and below
            ((844, 390), ((844 - 390 * 9 / 16) / 2, 0, 390 * 9 / 16, 390)),  # bars left and right
        ):
            with self.subTest(viewport=viewport):
                for got, want in zip(phone.FittedBox(*viewport), box):
                    self.assertAlmostEqual(got, want)

    def test_right_page_passes(self):
        self.assertEqual(phone.JudgeLayout(Measured()), [])

    def test_each_fault_is_named(self):
        for name, changes, words in (
            # the canvas left at the window's shape, or its backing at the window's size times the
            # ratio: either way the browser scales the picture again
            ("window box", {"box": [0, 0, 390, 693.3], "backing": [1170, 2080]}, "canvas's box"),
            ("backing", {"backing": [1620, 2880]}, "scales it again"),
            ("scrolls", {"scroll": [390, 900]}, "it scrolls"),
            ("zoomed", {"zoom": 1.5}, "zoomed"),
            ("no meta", {"meta": "width=device-width"}, "user-scalable=no"),
            ("touch-action", {"touchAction": ["auto", "none"]}, "touch-action"),
        ):
            with self.subTest(name):
                wrong = phone.JudgeLayout(Measured(**changes))
                self.assertEqual(len(wrong), 1, wrong)
                self.assertIn(words, wrong[0])


class Bars(unittest.TestCase):
    @staticmethod
    def Shot(width, height, box, bar=(0, 0, 0)):
        left, top, w, h = box
        rows = []
        for y in range(height):
            row = bytearray()
            for x in range(width):
                inside = left <= x < left + w and top <= y < top + h
                row += bytes((200, 100, 50) if inside else bar)
            rows.append(bytes(row))
        return rows

    def test_black_bars_pass_and_lit_bars_fail(self):
        box = (0, 10, 20, 30)
        self.assertIsNone(phone.JudgeBars(20, 50, self.Shot(20, 50, box), box))
        self.assertIn("not black", phone.JudgeBars(20, 50, self.Shot(20, 50, box, bar=(40, 40, 40)), box))
        # a picture that spills over the bars
        self.assertIn("not black", phone.JudgeBars(20, 50, self.Shot(20, 50, (0, 6, 20, 38)), box))

    def test_crop_takes_the_box(self):
        rows = self.Shot(20, 50, (0, 10, 20, 30))
        width, height, inside = phone.Crop(rows, (0, 10, 20, 30))
        self.assertEqual((width, height, len(inside)), (20, 30, 30))
        self.assertEqual({row for row in inside}, {bytes((200, 100, 50)) * 20})


if __name__ == "__main__":
    unittest.main()
