#!/usr/bin/env python3
"""Regenerates the figures and pictures of docs/balance.md from a fresh balance sweep.

    tools/balance_docs.py [--sugarworks PATH] [--seeds 8] [--jobs 4] [--out build/balance]

Runs `sugarworks balance --seeds N --styles efficient,human` over every level, then rewrites the
part of docs/balance.md between the "balance:now" markers (a table per level and style) and copies
the first level's pictures to docs/balance/. The figures from before the tuning are kept as they
are: they describe data that is no longer in the tree.
"""

import argparse
import json
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DOC = ROOT / "docs" / "balance.md"
PICTURES = ROOT / "docs" / "balance"
BEGIN, END = "<!-- balance:now -->", "<!-- /balance:now -->"


def find_sugarworks(given):
    if given:
        return Path(given)
    for build in ("release", "ci", "dev"):
        candidate = ROOT / "build" / build / "app" / "sugarworks"
        if candidate.exists():
            return candidate
    sys.exit("no sugarworks built under build/; give --sugarworks PATH")


def seconds(spread, member="median"):
    return f"{spread[member]:.0f}" if spread else "-"


def milestone(style, name):
    for m in style["milestones"]:
        if m["name"] == name:
            return m
    return None


def table(report):
    about = report.get("about", {})
    lines = [
        f"{about.get('seeds', '?')} seeds per style, every level; simulated seconds from the level's load, "
        "median (10th-90th percentile, most).",
        "",
        "| level | style | finished | first purchase | first upgrade | door | longest without a payment | top bottleneck |",
        "|---|---|---|---|---|---|---|---|",
    ]
    for level in report["levels"]:
        for style in level["styles"]:
            door = milestone(style, "door paid")
            door_text = f"{seconds(door)} ({seconds(door, 'p10')}-{seconds(door, 'p90')}, {seconds(door, 'max')})" if door else "-"
            gap = style["longestWithoutPayment"]
            lines.append(
                f"| {level['level']} | {style['style']} | {style['completed']}/{style['runs']} "
                f"| {seconds(milestone(style, 'first purchase'))} | {seconds(milestone(style, 'first upgrade'))} "
                f"| {door_text} | {seconds(gap)} (most {seconds(gap, 'max')}) | {style['bottleneck'] or '-'} |"
            )
    problems = [r for r in report["runs"] if r["status"] != "completed"]
    lines.append("")
    if problems:
        lines.append("Runs that did not finish a level:")
        lines += [f"- level {r['level']} {r['style']} seed {r['seed']}: {r['status']}, {r['problem']}" for r in problems]
    else:
        lines.append("Every run finished every level.")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sugarworks")
    parser.add_argument("--seeds", type=int, default=8)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--out", default=str(ROOT / "build" / "balance"))
    args = parser.parse_args()
    out = Path(args.out)
    command = [str(find_sugarworks(args.sugarworks)), "balance", "--seeds", str(args.seeds), "--styles",
               "efficient,human", "--jobs", str(args.jobs), "--out", str(out)]
    print(" ".join(command), file=sys.stderr)
    if subprocess.run(command).returncode != 0:
        sys.exit("the sweep had failed runs; see " + str(out / "report.html"))
    report = json.loads((out / "report.json").read_text())

    PICTURES.mkdir(parents=True, exist_ok=True)
    for name in ("1-efficient-steps", "1-efficient-states", "1-efficient-coins", "1-human-steps", "1-human-coins"):
        shutil.copyfile(out / "pictures" / f"{name}.svg", PICTURES / f"now-{name}.svg")

    text = DOC.read_text()
    if BEGIN not in text or END not in text:
        sys.exit(f"{DOC} lacks the {BEGIN} ... {END} markers")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    DOC.write_text(head + BEGIN + "\n" + table(report) + "\n" + END + tail)
    print(f"wrote {DOC.relative_to(ROOT)} and {PICTURES.relative_to(ROOT)}/now-*.svg", file=sys.stderr)


if __name__ == "__main__":
    main()
