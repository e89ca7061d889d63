#!/usr/bin/env python3
"""The layer check, run on small trees made for each case."""

import contextlib
import importlib.util
import io
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")
_spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)

# Headers every tree has, so that includes resolve as in the real one.
HEADERS = ["engine/core/log.h", "core/game_state.h", "world/board.h", "app/options.h",
           "samples/demo.h", "engine/core/near.h", "tests/support/fixture.h", "tests/world/board_fixture.h"]


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**{h: "" for h in HEADERS}, **files}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                out.write(text)
        errors = io.StringIO()
        with contextlib.redirect_stderr(errors):
            code = check_layers.main(["check-layers.py", root])
        return code, errors.getvalue()


class LayerCheck(unittest.TestCase):
    def test_each_include_by_the_layers_it_joins(self):
        # (including file, include line, whether it reaches above its layer)
        cases = [
            ("engine/core/a.cpp", '#include "engine/core/log.h"', False),
            ("engine/core/a.cpp", '#include "core/game_state.h"', True),
            ("engine/core/a.cpp", "#include <world/board.h>", True),
            ("engine/core/a.cpp", '#include "samples/demo.h"', True),
            ("engine/core/a.cpp", '  #  include "app/options.h"', True),
            ("engine/core/a.cpp", '#include "near.h"', False),
            ("engine/core/a.cpp", '#include "../../core/game_state.h"', True),
            ("engine/core/a.cpp", '#include "world/not_there.h"', True),
            ("engine/core/a.cpp", "#include <vector>", False),
            ("engine/core/a.cpp", '#include "SDL.h"', False),
            ("engine/core/a.cpp", '// #include "world/board.h"', False),
            ("modules/shop/a.h", '#include "engine/core/log.h"', False),
            ("ui/a.h", '#include "core/game_state.h"', False),
            ("gameplay/a.cpp", '#include "world/board.h"', True),
            ("core/a.cpp", '#include "app/options.h"', True),
            ("core/a.cpp", '#include "samples/demo.h"', True),
            ("enemies/a.cpp", '#include "core/game_state.h"', False),
            ("player/a.cpp", '#include "app/options.h"', True),
            ("samples/a.cpp", '#include "engine/core/log.h"', False),
            ("samples/a.cpp", '#include "core/game_state.h"', True),
            ("app/a.cpp", '#include "world/board.h"', False),
            ("app/a.cpp", '#include "samples/demo.h"', False),
            ("tests/engine/core/a_test.cpp", '#include "support/fixture.h"', False),
            ("tests/engine/core/a_test.cpp", '#include "world/board.h"', True),
            ("tests/engine/core/a_test.cpp", '#include "../../world/board_fixture.h"', True),
            ("tests/ui/a_test.cpp", '#include "../world/board_fixture.h"', True),
            ("tests/player/a_test.cpp", '#include "../world/board_fixture.h"', False),
        ]
        for path, line, wrong in cases:
            with self.subTest(path=path, line=line):
                code, message = run_check({path: "#pragma once\n" + line + "\n"})
                self.assertEqual(code, 1 if wrong else 0, message)
                if wrong:
                    self.assertIn(f"{path}:2: {line.strip()}", message)

    def test_every_offence_is_named_with_the_layers(self):
        code, message = run_check({
            "engine/render/a.cpp": '#include "engine/core/log.h"\n#include "core/game_state.h"\n',
            "ui/b.h": '#include "world/board.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn('engine/render/a.cpp:2: #include "core/game_state.h"\n'
                      "    the engine (engine/) cannot include the framework (core/)", message)
        self.assertIn('ui/b.h:1: #include "world/board.h"\n'
                      "    the framework (ui/) cannot include the game (world/)", message)
        self.assertIn("2 include(s)", message)

    def test_the_program_fails_on_an_offence_and_passes_a_clean_tree(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "engine"))
            with open(os.path.join(root, "engine", "a.h"), "w") as out:
                out.write('#include "engine/b.h"\n')
            clean = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            with open(os.path.join(root, "engine", "a.h"), "a") as out:
                out.write('#include "modules/shop/shop.h"\n')
            wrong = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        self.assertEqual((clean.returncode, clean.stderr), (0, ""))
        self.assertEqual(wrong.returncode, 1)
        self.assertIn('engine/a.h:2: #include "modules/shop/shop.h"', wrong.stderr)

    def test_a_root_without_an_engine_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("has no engine/ folder", result.stderr)


if __name__ == "__main__":
    unittest.main()
