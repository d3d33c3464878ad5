#!/usr/bin/env python3
"""Prints the benchmark table from the raw results of bench/run.sh: every figure as
the median over the runs, with the smallest and largest run, and its target."""
import glob
import json
import os
import statistics
import sys
import time


def quantile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * len(values)))]


def xbench_runs(folder, prefix="xbench"):
    runs = []
    for path in sorted(glob.glob(os.path.join(folder, prefix + "-*.txt"))):
        run = {}
        with open(path) as f:
            for line in f:
                name, *values = line.split()
                if name == "key_ms":
                    keys = [float(v) for v in values]
                    seen = [k for k in keys if k >= 0]
                    run["keys_missed"] = len(keys) - len(seen)
                    if seen:
                        run["key_median_ms"] = statistics.median(seen)
                        run["key_p90_ms"] = quantile(seen, 0.9)
                elif values:
                    value = float(values[0])
                    if name.endswith("_kib"):
                        name, value = name[:-4] + "_mib", value / 1024
                    run[name] = value
        runs.append(run)
    return runs


def inprocess_runs(folder):
    """Per benchmark, the list of its repetitions' counters (median_us, p99_us)."""
    path = os.path.join(folder, "inprocess.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].split("/")[0] if "run_name" in b else b["name"].split("/")[0]
        runs.setdefault(name, []).append(b)
    return runs


def row(label, values, unit, target=None, limit=None, fmt="{:.1f}"):
    values = [v for v in values if v is not None]
    if not values:
        return f"| {label} | – | – | – | {target or ''} | |"
    med = statistics.median(values)
    met = "" if limit is None else ("yes" if med <= limit else "**no**")
    cells = [fmt.format(med), fmt.format(min(values)), fmt.format(max(values))]
    return f"| {label} ({unit}) | " + " | ".join(cells) + f" | {target or ''} | {met} |"


def side_by_side(xr, tr):
    """The tutor beside Tipp10: medians of the same rounds, the ratio and its target."""
    def med(runs, name):
        values = [r[name] for r in runs if r.get(name) is not None]
        return statistics.median(values) if values else None

    def line(label, name, unit, limit=None, fmt="{:.1f}", absolute=None):
        a, b = med(xr, name), med(tr, name)
        ratio = a / b if a is not None and b else None
        cells = [fmt.format(v) if v is not None else "–" for v in (a, b)]
        cells.append("{:.2f}".format(ratio) if ratio is not None else "–")
        target, met = "", ""
        if limit is not None and ratio is not None:
            target, met = f"≤ {limit} × Tipp10", "yes" if ratio <= limit else "**no**"
        if absolute is not None and a is not None:
            target, met = f"≤ {absolute[0]} {unit}", "yes" if a <= absolute[0] else "**no**"
        return f"| {label} ({unit}) | " + " | ".join(cells) + f" | {target} | {met} |"

    return [
        "",
        f"Beside Tipp10 ({len(tr)} rounds, interleaved with the tutor's; medians; for Tipp10 the opening "
        "window is its introduction, Start its Launch button, the key press a D in lesson 1 that moves its text "
        "on, the game that lesson after the key presses):",
        "",
        "| figure | tutor | Tipp10 | tutor / Tipp10 | target | met |",
        "|---|---|---|---|---|---|",
        line("process start -> opening window mapped", "ow_mapped_ms", "ms", 0.85),
        line("process start -> opening window painted", "ow_painted_ms", "ms", 0.9),
        line("Start clicked -> main window painted", "main_painted_ms", "ms", absolute=(30,)),
        line("key press -> pixels, median", "key_median_ms", "ms", 1.0, "{:.2f}"),
        line("key press -> pixels, p90", "key_p90_ms", "ms", fmt="{:.2f}"),
        line("VmRSS after the opening window", "rss_ow_mib", "MiB", absolute=(50,)),
        line("VmRSS after Start", "rss_start_mib", "MiB"),
        line("VmRSS after a full game", "rss_game_mib", "MiB", absolute=(55,)),
        line("idle CPU on the main window over 10 s", "idle_cpu_pct", "% of a core", fmt="{:.2f}",
             absolute=(0.3,)),
    ]


def machine():
    model = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    load = open("/proc/loadavg").read().split()[0]
    return f"{os.cpu_count()} × {model}, load average {load} at the end, {time.strftime('%Y-%m-%d')}"


def main(folder):
    xr = xbench_runs(folder)
    tr = xbench_runs(folder, "tipp10")
    ip = inprocess_runs(folder)

    def x(name):
        return [r.get(name) for r in xr]

    def ip_counter(bench, counter, scale=1.0):
        return [b.get(counter) * scale if b.get(counter) is not None else None for b in ip.get(bench, [])]

    lines = [
        f"Runs: {len(xr)} through Xvfb (a fresh server each), "
        f"{len(next(iter(ip.values()), []))} repetitions in process. Machine: {machine()}.",
        "",
        "| figure | median | min | max | target | met |",
        "|---|---|---|---|---|---|",
        row("process start -> opening window mapped", x("ow_mapped_ms"), "ms"),
        row("process start -> opening window painted", x("ow_painted_ms"), "ms"),
        row("process start -> opening window settled (no change for 1 s)", x("ow_settled_ms"), "ms"),
        row("Start clicked -> main window mapped", x("main_mapped_ms"), "ms"),
        row("Start clicked -> main window painted", x("main_painted_ms"), "ms", "≤ 30", 30),
        row("key press -> flash visible (X server), median", x("key_median_ms"), "ms", "≤ 2", 2, "{:.2f}"),
        row("key press -> flash visible (X server), p90", x("key_p90_ms"), "ms", "≤ 3", 3, "{:.2f}"),
        row("key press through the flash, in process, median", ip_counter("BM_KeyPressFlash", "handler_median_us"),
            "µs", "≤ 150", 150),
        row("key press through the flash, in process, p99", ip_counter("BM_KeyPressFlash", "handler_p99_us"), "µs"),
        row("key press through the flash and its repaint, in process, median",
            ip_counter("BM_KeyPressFlash", "median_us"), "µs"),
        row("key press through the flash and its repaint, in process, p99", ip_counter("BM_KeyPressFlash", "p99_us"),
            "µs"),
        row("restore, in process, median", ip_counter("BM_Restore", "handler_median_us"), "µs", "≤ 150", 150),
        row("restore, in process, p99", ip_counter("BM_Restore", "handler_p99_us"), "µs"),
        row("restore and its repaint, in process, median", ip_counter("BM_Restore", "median_us"), "µs"),
        row("restore and its repaint, in process, p99", ip_counter("BM_Restore", "p99_us"), "µs"),
        row("hover Enter+Leave on a cell, median", ip_counter("BM_HoverCell", "median_us"), "µs"),
        row("hover Enter+Leave on key 39, median", ip_counter("BM_HoverKey39", "median_us"), "µs"),
        row("hover Enter+Leave on a Shift layer label, median", ip_counter("BM_HoverShiftLayer", "median_us", 1e-3),
            "ms", "≤ 3", 3, "{:.3f}"),
        row("hover Enter+Leave on a Shift layer label, its handlers alone, median",
            ip_counter("BM_HoverShiftLayer", "handler_median_us", 1e-3), "ms", fmt="{:.3f}"),
        row("game Start after a stopped game (bulk reset and repaint), median",
            ip_counter("BM_GameStart", "median_us", 1e-3), "ms", "≤ 16", 16, "{:.1f}"),
        row("game Start, its slots alone, median", ip_counter("BM_GameStart", "handler_median_us", 1e-3), "ms",
            fmt="{:.1f}"),
        row("one forward game of 122 entries, with repaints", ip_counter("BM_ForwardGame", "median_us", 1e-3), "ms"),
        row("a frame of Disco Ball on every key, with its repaint, median", ip_counter("BM_DecorationFrame", "median_us"),
            "µs"),
        row("VmRSS after the opening window", x("rss_ow_mib"), "MiB", "≤ 50", 50),
        row("VmHWM after the opening window", x("hwm_ow_mib"), "MiB"),
        row("VmRSS after Start", x("rss_start_mib"), "MiB"),
        row("VmHWM after Start", x("hwm_start_mib"), "MiB"),
        row("VmRSS after a full game", x("rss_game_mib"), "MiB", "≤ 55", 55),
        row("VmHWM after a full game", x("hwm_game_mib"), "MiB"),
        row("idle CPU on the main window over 10 s", x("idle_cpu_pct"), "% of a core", "≤ 0.3", 0.3, "{:.2f}"),
    ]
    if tr:
        lines += side_by_side(xr, tr)
    missed = sum(r.get("keys_missed", 0) for r in xr)
    if missed:
        lines.append("")
        lines.append(f"{missed} key presses showed no flash within 1 s (left out of the key figures).")
    entries = {int(r["game_entries"]) for r in xr if "game_entries" in r}
    if entries:
        lines.append("")
        lines.append(f"Full game: {'/'.join(map(str, sorted(entries)))} entries typed through XTest.")
    print("\n".join(lines))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
