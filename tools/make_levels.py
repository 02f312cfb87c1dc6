#!/usr/bin/env python3
"""Writes the level scenes (assets/scenes/level*.json), the material assets they and the
templates use (assets/materials/*.json) and the inline icons of texts (assets/icons.json) from the
descriptions in tools/levelgen/.

The written files are committed; the game reads only them. Run this after changing a level's
description or a data sheet's number of rows (a facility has one skin per row):

    tools/make_levels.py            # write the files
    tools/make_levels.py --check    # exit 1 when a written file is out of date

A level whose layout would make a straight walk between two places cross a third zone is not
written (see levelgen/layout.py).
"""

import json
import pathlib
import sys

sys.dont_write_bytecode = True  # the tests run this from the source tree: leave it clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import generated_files  # noqa: E402
from levelgen import icons  # noqa: E402
from levelgen.levels import LEVELS, PALETTE  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
LINE = 110  # containers shorter than this stay on one line


def format_json(value, indent=0, lead=0):
    """JSON with short containers kept on one line, so that scenes read as a tree. `lead` is how
    many characters stand before the value on its line."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= LINE or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + format_json(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for key, v in value.items():
        head = json.dumps(key) + ": "
        items.append(pad + head + format_json(v, indent + 2, len(head)))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def sheet_rows(sheet):
    path = ASSETS / "sheets" / f"{sheet}.json"
    rows = json.loads(path.read_text())["facilityDiskDatas"]
    if not rows:
        raise SystemExit(f"{path}: a data sheet needs at least one row")
    return len(rows)


def outputs():
    """Every file this tool writes, as {path: text}."""
    files = {}
    for level in LEVELS:
        document = level.build(sheet_rows)
        problems = level.layout_problems()
        if problems:
            raise SystemExit(f"{level.name}: the layout blocks straight walks:\n  " + "\n  ".join(problems))
        files[ASSETS / "scenes" / f"{level.name}.json"] = format_json(document) + "\n"
    for name, colour in sorted(PALETTE.items()):
        material = {"type": "Material", "shader": "Lit", "colors": {"_BaseColor": colour}}
        files[ASSETS / "materials" / f"{name}.json"] = format_json(material) + "\n"
    files[ASSETS / "icons.json"] = format_json(icons.document()) + "\n"
    return files


def main():
    def encoded():
        return {path: text.encode() for path, text in outputs().items()}

    return generated_files.main(__doc__.splitlines()[0], encoded, "make_levels.py")


if __name__ == "__main__":
    sys.exit(main())
