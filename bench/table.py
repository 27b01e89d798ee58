#!/usr/bin/env python3
"""The table of bench/run: medians of the calendar's benchmarks and the peers', their ratios and the targets."""
import json
import math
import statistics
import sys
from pathlib import Path


def median(values):
    values = [v for v in values if v is not None and not math.isnan(v)]
    return statistics.median(values) if values else float("nan")


def ours(folder):
    """Median real time in ms of each fast benchmark over the rounds, and the slow run's runs by name."""
    per_round = {}
    for path in sorted(folder.glob("ours-*.json")):
        for b in json.loads(path.read_text())["benchmarks"]:
            if b.get("aggregate_name") == "median":
                per_round.setdefault(b["run_name"], []).append(b)
    fast = {name: median([b["real_time"] for b in runs]) for name, runs in per_round.items()}
    # Counters of the fast benchmarks, medians over the rounds, as "name:counter".
    for name, runs in per_round.items():
        for counter in runs[0]:
            if counter.endswith("_ms") or counter.startswith("ratio"):
                fast[name + ":" + counter] = median([b.get(counter) for b in runs])
    slow = {}
    for slow_path in (folder / "slow.json", folder / "large.json"):
        if slow_path.exists():
            for b in json.loads(slow_path.read_text())["benchmarks"]:
                if b.get("run_type", "iteration") == "iteration":
                    slow.setdefault(b["run_name"], []).append(b)
    return fast, slow


def peers(folder):
    results = {}
    path = folder / "peers.txt"
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[0] == "peer":
                results.setdefault(parts[1], []).append(float(parts[2]))
    return {name: median(v) for name, v in results.items()}


def startup(folder):
    """Medians of start to first frame (ms) and peak memory (MiB), the runs that showed a frame, and the peak less
    the memory shared at the first frame (the window's picture shared with the X server, MiB), by (column,
    program): the column is "nobus" or "bus"."""
    frames, peaks, unshared = {}, {}, {}
    path = folder / "startup.txt"
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) in (5, 6) and parts[0] == "startup":
                key = (parts[1], parts[2])
                frames.setdefault(key, []).append(float(parts[3]))
                peaks.setdefault(key, []).append(float(parts[4]) / 1024.0)
                shared = float(parts[5]) if len(parts) == 6 else float("nan")
                unshared.setdefault(key, []).append((float(parts[4]) - shared) / 1024.0)
    return ({k: median(v) for k, v in frames.items()}, {k: median(v) for k, v in peaks.items()},
            {k: sum(1 for x in v if not math.isnan(x)) for k, v in frames.items()},
            {k: median(v) for k, v in unshared.items()})


def wakeups(folder):
    """Idle wake-ups over 10 s by (column, program)."""
    path = folder / "wakeups.txt"
    counts = {}
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) == 4 and parts[0] == "wakeups":
                counts[(parts[1], parts[2])] = float(parts[3])
    return counts


def key_latencies(folder):
    """Medians over the rounds of each run's median key press to damage report (ms), of the X server's CPU time
    per press (µs), and of the load at each run, by program."""
    path = folder / "keys.txt"
    runs = {}
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) >= 3 and parts[0] == "keys":
                values = [float(v) for v in parts[2:5]] + [float("nan")] * (5 - len(parts))
                runs.setdefault(parts[1], []).append(values)
    return {name: [median([v[i] for v in rows]) for i in range(3)] for name, rows in runs.items()}


def presents(folder, program):
    """Medians over the rounds of the present of one changed calendar and of the calendar's repaint of the change,
    ms, by the program that timed them (present_bench through the X server backend, present_bench_sdl through
    SDL's)."""
    values, repaints = [], []
    for path in sorted(folder.glob(f"{program}-*.json")):
        try:
            runs = json.loads(path.read_text())["benchmarks"]
        except (ValueError, KeyError):
            continue
        medians = [b for b in runs if b.get("aggregate_name") == "median"]
        values += [b.get("present_ms", b["real_time"]) for b in medians]
        repaints += [b.get("repaint_ms") for b in medians]
    return median(values), median(repaints)


def design(folder):
    """Medians over the rounds of what `qmcal design` of 1 000 calendars sent for its first frame, by figure."""
    figures = {}
    path = folder / "design.txt"
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[0] == "design":
                figures.setdefault(parts[1], []).append(float(parts[2]))
    return {name: median(v) for name, v in figures.items()}


def slow_runs(slow, name):
    """The runs of a benchmark by its name, whatever Google Benchmark appended (iterations, repeats, manual time)."""
    return [b for key, runs in slow.items() if key == name or key.startswith(name + "/") for b in runs]


def slow_time(slow, name):
    return median([b["real_time"] for b in slow_runs(slow, name)])


def slow_counter(slow, name, counter):
    return median([b.get(counter) for b in slow_runs(slow, name)])


def fmt(value, unit):
    if value is None or math.isnan(value):
        return "–"
    if unit == "ms":
        return f"{value:.3f} ms" if value < 10 else f"{value:.1f} ms"
    if unit == "MiB":
        return f"{value:.1f} MiB"
    if unit == "KiB":
        return f"{value:.1f} KiB"
    if unit == "count":
        return f"{value:.0f}"
    return f"{value:.2f}"


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, ours_value, peer_value, unit, target="", limit=None, peer_name=""):
        ratio = ours_value / peer_value if peer_value and not math.isnan(peer_value) else float("nan")
        checked = ratio if limit is not None and not math.isnan(ratio) else None
        holds = ""
        if limit is not None:
            holds = "–" if checked is None else ("yes" if checked <= limit else "no")
        peer_text = f"{fmt(peer_value, unit)} {peer_name}".strip() if peer_value is not None else ""
        self.rows.append([what, fmt(ours_value, unit), peer_text, "" if math.isnan(ratio) else f"{ratio:.3f}",
                          target, holds])

    def add_beside(self, what, value, peer_value, unit, target, limit, peer_name):
        """A row whose target is an absolute value of ours, with the peer's figure beside it."""
        holds = "–" if math.isnan(value) else ("yes" if value <= limit else "no")
        self.rows.append([what, fmt(value, unit), f"{fmt(peer_value, unit)} {peer_name}", "", target, holds])

    def add_absolute(self, what, value, unit, target, limit):
        holds = "–" if math.isnan(value) else ("yes" if value <= limit else "no")
        self.rows.append([what, fmt(value, unit), "", "", target, holds])

    def print(self):
        header = ["what", "ours", "peer", "ours / peer", "target", "holds"]
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" for _ in header) + "|")
        for row in self.rows:
            print("| " + " | ".join(row) + " |")


def first_paints(folder):
    """Median first paint in a fresh process, in ms, by program."""
    results = {}
    path = folder / "first-paint.txt"
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[0] == "first_paint":
                results.setdefault(parts[1], []).append(float(parts[2]))
    return {name: median(v) for name, v in results.items()}


def files(folder):
    """The headless program's rows from files.txt: snapshots (wall ms and system s per file) by count, and medians
    of the host's peak memory (KiB) by calendars loaded and of the render's time (ms) and peak (KiB) by program."""
    snapshots, hostmem, render = {}, {}, {}
    path = folder / "files.txt"
    if path.exists():
        for line in path.read_text().splitlines():
            parts = line.split()
            if len(parts) != 5:
                continue
            micros, peak, system = float(parts[2]), float(parts[3]), float(parts[4])
            if parts[0] == "snapshots":
                n = 7500 if parts[1] == "7500" else 500
                snapshots.setdefault(parts[1], []).append((micros / 1000.0 / n, system / n))
            elif parts[0] == "hostmem":
                hostmem.setdefault(int(parts[1]), []).append(peak)
            elif parts[0] == "render":
                render.setdefault(parts[1], []).append((micros / 1000.0, peak))
    snapshots = {k: (median([t for t, _ in v]), median([s for _, s in v])) for k, v in snapshots.items()}
    hostmem = {k: median(v) for k, v in hostmem.items()}
    render = {k: (median([t for t, _ in v]), median([m for _, m in v])) for k, v in render.items()}
    return snapshots, hostmem, render


def add_files_rows(t, folder, slow):
    snapshots, hostmem, render = files(folder)
    nan = (float("nan"), float("nan"))
    few, first, last = snapshots.get("500", nan), snapshots.get("7500", nan), snapshots.get("last500", nan)
    whole = ((first[0] * 7500 + last[0] * 500) / 8000, (first[1] * 7500 + last[1] * 500) / 8000)
    t.add("8 000 snapshots by `qmcal host` into one folder: time per file", whole[0], few[0], "ms",
          "≤ 1.1 × per file of 500", 1.1, "500 into an empty folder")
    t.add("the last 500 of 8 000 snapshots into one folder: time per file, same moments", last[0], few[0], "ms",
          "≤ 1.1 × per file of 500", 1.1, "500 into an empty folder")
    t.add("8 000 snapshots by `qmcal host` into one folder: system time per file", whole[1] * 1000, few[1] * 1000,
          "ms", "", None, "500 into an empty folder")
    picture = slow_counter(slow, "BM_MemoryPerCalendar", "pictures_KiB")
    per_calendar = (hostmem.get(101, float("nan")) - hostmem.get(1, float("nan"))) / 100
    t.add_beside("`qmcal host` peak memory per calendar (a form of 101 against one of 1)", per_calendar, picture,
                 "KiB", "≤ picture + 24 KiB", picture + 24, "its picture")
    ours_render, minimal = render.get("ours", nan), render.get("minimal", nan)
    t.add("`qmcal render` at 4667 × 4000 pixels: time", ours_render[0], minimal[0], "ms", "≤ 1.15 × the minimal writer",
          1.15, "cairo image written by cairo")
    t.add("`qmcal render` at 4667 × 4000 pixels: peak memory", ours_render[1] / 1024, minimal[1] / 1024, "MiB",
          "≤ 1.3 × the minimal writer", 1.3, "cairo image written by cairo")
    for name, label, limit in (("BM_MarkOneDate", "one MarkDate in the shown month (two repaints)", None),
                               ("BM_MarkDates365", "365 dates marked in one call", 2.0),
                               ("BM_MarkDates32767", "32 767 dates marked in one call", 2.0),
                               ("BM_UnMarkDates365", "365 marks removed in one call", 2.0)):
        t.add(label, slow_counter(slow, name, "call_ms"), slow_counter(slow, name, "repaint_ms"), "ms",
              "≤ 2 × one repaint" if limit else "", limit, "one repaint, same moments")


def main():
    folder = Path(sys.argv[1])
    fast, slow = ours(folder)
    peer = peers(folder)
    frames, peaks, runs, unshared = startup(folder)
    gtk_paint, qt_paint = peer.get("gtk3_paint", float("nan")), peer.get("qt5_paint", float("nan"))
    gtk_key, qt_key = peer.get("gtk3_key", float("nan")), peer.get("qt5_key", float("nan"))
    redraw = fast.get("BM_Redraw/dpi:96", float("nan"))
    t = Table()
    # The headless rows, unless the run was of the desktop rows only.
    if fast or slow or peer:
        t.add("full Redraw, 96 DPI", redraw, gtk_paint, "ms", "≤ 0.15 of GtkCalendar", 0.15, "GtkCalendar paint")
        t.add_absolute("full Redraw, 96 DPI", redraw, "ms", "≤ 0.30 ms (1.5 × 0.2 ms)", 0.30)
        t.add("full Redraw, 96 DPI", redraw, qt_paint, "ms", "", None, "QCalendarWidget render")
        t.add("full Redraw, 192 DPI", fast.get("BM_Redraw/dpi:192", float("nan")), gtk_paint, "ms", "", None,
              "GtkCalendar paint (96 DPI)")
        t.add("full Redraw, 96 DPI, 1115 × 955", fast.get("BM_RedrawLarge", float("nan")), None, "ms")
        t.add_absolute("full Redraw, 96 DPI, 1115 × 955", fast.get("BM_RedrawLarge", float("nan")), "ms", "≤ 0.6 ms",
                       0.6)
        alone = fast.get("BM_RedrawSmall/beside_large:0/manual_time", float("nan"))
        t.add("280 × 240 Redraw beside a 1115 × 955 calendar", fast.get("BM_RedrawSmall/beside_large:1/manual_time",
              float("nan")), alone, "ms", "≤ 1.1 × alone", 1.1, "(alone)")
        first = first_paints(folder)
        t.add("first paint of a calendar in a fresh process", first.get("qmcalendar", float("nan")),
              first.get("gtk3", float("nan")), "ms", "", None, "GtkCalendar's first paint")
        t.add("resize with its repaint", fast.get("BM_ResizeRepaint", float("nan")), None, "ms")
        for name, label in (("BM_DayPress", "day press to the repainted picture"),
                            ("BM_ArrowKey", "arrow key to the repainted picture")):
            if name in fast:
                t.add(label, fast[name], gtk_key, "ms", "≤ 0.2 of GtkCalendar's key", 0.2, "GtkCalendar key")
                t.add_absolute(label, fast[name], "ms", "≤ 0.38 ms (0.2 × 1.9 ms)", 0.38)
        if "BM_ArrowKey" in fast:
            t.add("arrow key to the repainted picture", fast["BM_ArrowKey"], qt_key, "ms", "", None,
                  "QCalendarWidget key")
        for name, label in (("BM_MonthListOpen", "month list: press on the title to the painted list"),
                            ("BM_MonthListTick", "month list: one scrolling tick to the painted list")):
            if name in fast:
                t.add(label, fast[name], None, "ms")
        marks = "BM_RepaintWithMarks/iterations:2000/manual_time:marks"
        none = fast.get(marks + "0_ms", float("nan"))
        t.add("repaint with 0 marks (median, side by side)", none, None, "ms")
        t.add("repaint with 1 000 marks (median, side by side)", fast.get(marks + "1000_ms", float("nan")), none, "ms",
              "", None, "(0 marks)")
        t.add("repaint with 32 767 marks (median, side by side)", fast.get(marks + "32767_ms", float("nan")), none,
              "ms", "≤ 1.2 × the repaint with none", 1.2, "(0 marks)")
        mark = "BM_MarkDate32767"
        first, last = slow_counter(slow, mark, "first1000_ms"), slow_counter(slow, mark, "last1000_ms")
        t.add("32 767 MarkDate from empty: last 1 000", last, first, "ms", "≤ 1.2 × the first 1 000", 1.2,
              "(first 1 000)")
        first, last = slow_counter(slow, mark, "first1000_median_ms"), slow_counter(slow, mark, "last1000_median_ms")
        t.add("32 767 MarkDate from empty: last 1 000, 1 000 × median call", last, first, "ms", "", None,
              "(first 1 000)")
        last, beside = slow_counter(slow, mark, "last1000_ms"), slow_counter(slow, mark, "beside_last1000_ms")
        t.add("32 767 MarkDate: last 1 000 beside 1 000 on a calendar of < 1 000 marks, same moments", last, beside,
              "ms", "≤ 1.2 (same load)", 1.2, "(< 1 000 marks)")
        t.add("save a form of 50 calendars", slow_time(slow, "BM_SaveForm50"), None, "ms")
        t.add("load a form of 50 calendars", slow_time(slow, "BM_LoadForm50"), None, "ms")
        t.add("create and paint 12 calendars", slow_time(slow, "BM_YearView12"), None, "ms")
        t.add("load a form of 10 000 calendars", slow_time(slow, "BM_LoadForm10000"), None, "ms")
        t.add("load a form of 10 000 calendars: peak memory", slow_counter(slow, "BM_LoadForm10000", "peak_MiB"), None,
              "MiB")
        t.add_absolute("load a form of 10 000 calendars: peak / the loaded form",
                       slow_counter(slow, "BM_LoadForm10000", "peak_per_loaded"), "", "≤ 1.3", 1.3)
        t.add_absolute("load a calendar of 200 000 stored keys", slow_time(slow, "BM_LoadForm200000Keys"), "ms",
                       "well under 1 s (≤ 500 ms)", 500)
        t.add("reload a form of 1 000 calendars over itself: peak memory",
              slow_counter(slow, "BM_ReloadForm1000", "peak_MiB"), None, "MiB")
        t.add_absolute("reload a form of 1 000 calendars over itself: peak / the loaded form",
                       slow_counter(slow, "BM_ReloadForm1000", "peak_per_loaded"), "", "≤ 1.3", 1.3)
        add_files_rows(t, folder, slow)
        memory = "BM_MemoryPerCalendar"
        t.add_absolute("memory per calendar beyond its pictures", slow_counter(slow, memory, "beyond_pictures_KiB"),
                       "KiB", "≤ 64 KiB", 64)
        t.add("memory per calendar, pictures included", slow_counter(slow, memory, "per_calendar_KiB"), None, "KiB")
        for name, label in (("BM_AccessibilityStartNoSessionBus", "accessibility bridge at start: no session bus"),
                            ("BM_AccessibilityStartSessionBusOnly",
                             "accessibility bridge at start: a session bus without the accessibility bus")):
            if name in fast:
                t.add_absolute(label, fast[name], "ms", "≤ 1 ms", 1.0)
    # The desktop rows: each row of qmcal as shipped (the X server backend), with zenity beside it and the target,
    # then where qmcal's SDL build ran, the same row for it beside the shipped program's figure, without a target.
    sdl = "`qmcal pick` on SDL"
    shipped = "(X server backend)"
    present, repaint = presents(folder, "present_bench")
    if not math.isnan(present):
        t.add_absolute("present of one changed calendar in the picker", present, "ms", "≤ 0.2 ms", 0.2)
        t.add("present of one changed cell beside the calendar's repaint of it, same moments", present, repaint, "ms",
              "≤ 1.5 × its repaint", 1.5, "the repaint")
    present_sdl, _ = presents(folder, "present_bench_sdl")
    if not math.isnan(present_sdl):
        t.add("present of one changed calendar in the picker, on SDL", present_sdl, present, "ms", "", None, shipped)
    sent = design(folder)
    if sent:
        screen = sent.get("screen_pixels", float("nan"))
        t.add("`qmcal design` of 1 000 calendars, first frame: pixels put (shared memory and requests)",
              sent.get("frame_shm_pixels", float("nan")) + sent.get("frame_put_bytes", float("nan")) / 4, screen,
              "count", "≤ the screen's area", 1.0, "the screen's pixels")
        t.add("`qmcal design` of 1 000 calendars, first frame: bytes on its connection",
              sent.get("frame_bytes", float("nan")), None, "count")
    keys = key_latencies(folder)
    none = [float("nan")] * 3
    if keys:
        mine, zen, yad = keys.get("qmcal", none), keys.get("zenity", none), keys.get("yad", none)
        load = f"load {mine[2]:.1f}, {zen[2]:.1f}, {yad[2]:.1f}"
        t.add(f"key press to changed pixels on the X server (XTest to DAMAGE, median, a day focused; {load})",
              mine[0], zen[0], "ms", "≤ 0.35 of zenity's", 0.35, "zenity --calendar")
        t.add(f"key press to changed pixels on the X server, against yad ({load})", mine[0], yad[0], "ms",
              "≤ 0.5 of yad's", 0.5, "yad --calendar")
        t.add(f"X server CPU time per key press ({load})", mine[1], zen[1], "µs", "≤ 0.7 of zenity's", 0.7,
              "zenity --calendar")
    if "qmcal_sdl" in keys:
        t.add(f"key press to changed pixels on the X server (XTest to DAMAGE, median), {sdl}", keys["qmcal_sdl"][0],
              keys.get("qmcal", none)[0], "ms", "", None, shipped)
    columns = (("nobus", "without a session bus"), ("bus", "with a session bus"))
    for column, label in columns:
        if (column, "qmcal") in frames:
            q, z = frames.get((column, "qmcal"), float("nan")), frames.get((column, "zenity"), float("nan"))
            t.add(f"`qmcal pick` start to first frame, {label} ({runs.get((column, 'qmcal'), 0)} runs)", q, z, "ms",
                  "≤ 0.15 of zenity's", 0.15, "zenity --calendar")
        if (column, "qmcal_sdl") in frames:
            t.add(f"{sdl} start to first frame, {label} ({runs.get((column, 'qmcal_sdl'), 0)} runs)",
                  frames[(column, "qmcal_sdl")], frames.get((column, "qmcal"), float("nan")), "ms", "", None, shipped)
    for column, label in columns:
        if (column, "qmcal") in peaks:
            t.add(f"`qmcal pick` peak memory at its first frame, {label}", peaks.get((column, "qmcal"), float("nan")),
                  peaks.get((column, "zenity"), float("nan")), "MiB", "≤ 0.25 of zenity's", 0.25, "zenity --calendar")
            t.add(f"`qmcal pick` peak memory at its first frame less the picture it shares with the X server, {label}",
                  unshared.get((column, "qmcal"), float("nan")), None, "MiB")
        if (column, "qmcal_sdl") in peaks:
            t.add(f"{sdl} peak memory at its first frame, {label}", peaks[(column, "qmcal_sdl")],
                  peaks.get((column, "qmcal"), float("nan")), "MiB", "", None, shipped)
    idle = wakeups(folder)
    for column, label in columns:
        if (column, "qmcal") in idle:
            t.add_beside(f"idle `qmcal pick`: wake-ups over 10 s, {label}", idle.get((column, "qmcal"), float("nan")),
                         idle.get((column, "zenity"), float("nan")), "count", "0", 0, "zenity --calendar")
        if (column, "qmcal_sdl") in idle:
            t.add(f"idle {sdl}: wake-ups over 10 s, {label}", idle[(column, "qmcal_sdl")],
                  idle.get((column, "qmcal"), float("nan")), "count", "", None, shipped)
    t.print()


if __name__ == "__main__":
    main()
