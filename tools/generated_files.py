"""The write-or-check step shared by the tools that generate committed files."""

import argparse
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def main(description, outputs, tool):
    """Writes the files `outputs()` gives ({path: bytes}) where they differ, or with --check
    only lists the ones that are out of date (exit status 1)."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="only report files that are out of date")
    args = parser.parse_args()
    files = outputs()
    if args.check:
        stale = [str(p.relative_to(ROOT)) for p, data in files.items()
                 if not p.exists() or p.read_bytes() != data]
        for path in stale:
            print(f"{path}: out of date; run tools/{tool}", file=sys.stderr)
        return 1 if stale else 0
    for path, data in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)
            print(f"wrote {path.relative_to(ROOT)}")
    return 0
