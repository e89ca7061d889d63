#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

    scripts/check-layers.py [ROOT]

The layers, lowest first: the engine (engine/), the framework (core/ modules/ ui/ gameplay/), the
game (world/ player/ enemies/), then the program (app/). The samples (samples/) stand on the
engine alone. All layers share one include root, so the compiler cannot tell a wrong include from
a right one; this check can. The tests under tests/<folder>/ keep the layer of <folder>. Every
offending line is printed as FILE:LINE: INCLUDE, then why.
"""

import os
import re
import sys

# Folder -> layer, and layer -> the layers its files may include.
LAYER_OF_FOLDER = {
    "engine": "engine",
    "core": "framework", "modules": "framework", "ui": "framework", "gameplay": "framework",
    "world": "game", "player": "game", "enemies": "game",
    "samples": "samples",
    "app": "program",
}
MAY_INCLUDE = {
    "engine": {"engine"},
    "framework": {"engine", "framework"},
    "game": {"engine", "framework", "game"},
    "samples": {"engine", "samples"},
    "program": {"engine", "framework", "game", "samples", "program"},
}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_folder(relative_path):
    """The folder that decides the layer of a path: its first one, or the next one under tests/."""
    parts = relative_path.split("/")
    if parts[0] == "tests" and len(parts) > 2:
        return "tests/" + parts[1]
    return parts[0]


def layer_of(relative_path):
    return LAYER_OF_FOLDER.get(layer_folder(relative_path).removeprefix("tests/"))


def included_path(root, including_dir, delimiter, name):
    """The included file relative to ROOT, or None for a header from outside the tree."""
    candidates = []
    if delimiter == '"':
        # A quoted include looks beside the including file before the include root.
        candidates.append(os.path.join(including_dir, name))
    candidates.append(os.path.join(root, name))
    for candidate in candidates:
        relative = os.path.relpath(os.path.normpath(candidate), root).replace(os.sep, "/")
        if not relative.startswith("../") and os.path.isfile(candidate):
            return relative
    # A missing header still counts by its folder, so a typo cannot hide a wrong include.
    if layer_of(name) is not None:
        return name
    return None


def check_file(root, relative_path):
    problems = []
    own_layer = layer_of(relative_path)
    full_path = os.path.join(root, relative_path)
    with open(full_path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = included_path(root, os.path.dirname(full_path), match.group(1), match.group(2))
            if target is None:
                continue
            target_layer = layer_of(target)
            if target_layer is None or target_layer in MAY_INCLUDE[own_layer]:
                continue
            problems.append(f"{relative_path}:{number}: {line.strip()}\n"
                            f"    the {own_layer} ({layer_folder(relative_path)}/) cannot include "
                            f"the {target_layer} ({layer_folder(target)}/)")
    return problems


def check_tree(root):
    problems = []
    folders = sorted(LAYER_OF_FOLDER)
    for folder in folders + ["tests/" + folder for folder in folders]:
        top = os.path.join(root, folder)
        for directory, subdirectories, files in os.walk(top):
            subdirectories.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    relative = os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")
                    problems.extend(check_file(root, relative))
    return problems


def main(argv):
    if len(argv) > 2:
        print("usage: check-layers.py [ROOT]", file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1] if len(argv) == 2 else os.path.join(os.path.dirname(__file__), ".."))
    if not os.path.isdir(os.path.join(root, "engine")):
        print(f"check-layers: {root} has no engine/ folder; give the source tree's root", file=sys.stderr)
        return 2
    problems = check_tree(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) reach a layer above their own", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
