#!/usr/bin/env python3
"""bench/run's toolkit rows: each adapter's example beside the same program with the toolkit's own calendar, the
medians of start, peak memory and CPU per key press, their ratios against the targets, and the load they ran under."""
import math
import statistics
import sys
from pathlib import Path

TARGETS = {"start": 1.1, "memory": 1.1, "cpu": 0.5}
NAMES = {"gtk3": ("GTK 3", "GtkCalendar"), "gtk4": ("GTK 4", "GtkCalendar"), "qt5": ("Qt 5", "QCalendarWidget"),
         "qt6": ("Qt 6", "QCalendarWidget")}


def median(values):
    values = [v for v in values if not math.isnan(v)]
    return statistics.median(values) if values else float("nan")


def read(folder):
    """By (toolkit, program): lists of start ms, peak KiB, key ms, program and server CPU us per key, days moved,
    and the loads of all runs."""
    rows = {}
    path = folder / "toolkit.txt"
    if not path.exists():
        return rows
    for line in path.read_text().splitlines():
        parts = line.split()
        if parts[0] == "toolkitstart" and len(parts) == 6:
            row = rows.setdefault((parts[1], parts[2]), {})
            row.setdefault("start", []).append(float(parts[3]))
            row.setdefault("memory", []).append(float(parts[4]) / 1024.0)
            row.setdefault("load", []).append(float(parts[5]))
        elif parts[0] == "toolkitkey" and len(parts) == 8:
            row = rows.setdefault((parts[1], parts[2]), {})
            row.setdefault("key", []).append(float(parts[3]))
            row.setdefault("cpu", []).append(float(parts[4]))
            row.setdefault("server", []).append(float(parts[5]))
            row.setdefault("moved", []).append(float(parts[6]))
            row.setdefault("load", []).append(float(parts[7]))
    return rows


def cell(value, unit):
    return "-" if math.isnan(value) else f"{value:.1f} {unit}"


def main(folder):
    rows = read(folder)
    toolkits = [t for t in NAMES if (t, "example") in rows or (t, "peer") in rows]
    if not toolkits:
        return
    print("\nThe adapters' examples beside the same program with the toolkit's own calendar")
    print("(medians; CPU is the program's own time per Right/Left press, beside the X server's; load: the 1-minute"
          " load average at the runs' starts, median and range)\n")
    print("| toolkit | what | ours | toolkit's calendar | ratio | target | load |")
    print("|---|---|---|---|---|---|---|")
    for toolkit in toolkits:
        name, peer = NAMES[toolkit]
        ours, theirs = rows.get((toolkit, "example"), {}), rows.get((toolkit, "peer"), {})
        loads = ours.get("load", []) + theirs.get("load", [])
        load = f"{median(loads):.1f} ({min(loads):.1f}-{max(loads):.1f})" if loads else "-"
        for what, key, unit in (("start to first frame", "start", "ms"), ("peak memory", "memory", "MiB"),
                                ("CPU per key press", "cpu", "us"), ("X server CPU per key", "server", "us"),
                                ("key to changed pixels", "key", "ms"), ("days moved per run", "moved", "")):
            a, b = median(ours.get(key, [])), median(theirs.get(key, []))
            ratio = a / b if b and not math.isnan(a) and not math.isnan(b) else float("nan")
            target = TARGETS.get(key)
            verdict = "" if target is None or math.isnan(ratio) else (" ok" if ratio <= target else " missed")
            print(f"| {name} | {what} | {cell(a, unit)} | {cell(b, unit)} ({peer}) | "
                  f"{'-' if math.isnan(ratio) else f'{ratio:.2f}'} | "
                  f"{'' if target is None else f'<= {target}'}{verdict} | {load} |")
    changed = folder / "toolkit-changed.txt"
    if changed.exists():
        print("\nWhat each program's first press changed (box and window size, in pixels; pictures kept with"
              " --keep):")
        seen = set()
        for line in changed.read_text().splitlines():
            parts = line.split(maxsplit=3)
            if len(parts) >= 3 and (parts[1], parts[2]) not in seen:
                seen.add((parts[1], parts[2]))
                print(f"  {parts[1]} {parts[2]}: {parts[3] if len(parts) > 3 else 'nothing'}")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
