#!/usr/bin/env bash
# What the keyboard's pictures cost the tutor during a game: its CPU share over a fixed
# time (xbench -p) in five scenes, two builds side by side, each on a virtual screen of
# its own, pinned with its screen and web helper to a core of its own; the builds trade
# cores every round, and the load average is printed before and after each round.
#   usage: bench/paintcpu.sh OLD_BUILD NEW_BUILD [SCENE...]
#   OLD_BUILD, NEW_BUILD  build folders holding korvelin and korvelin-web (Release);
#                         xbench comes from NEW_BUILD (-DKORVELIN_BENCH=ON)
#   SCENE                 plain keys page keyspage behind (default: all five)
#   BENCH_RUNS            rounds (default 3)
#   BENCH_SECONDS         seconds measured in each scene (default 20)
#   BENCH_CORES           the two cores (default "6 7")
#   BENCH_DISPLAY         first X display number to try (default 90)
#   BENCH_OUT             folder for the raw results (default: a new temporary folder)
set -euo pipefail
old=$(cd "${1:?usage: $0 OLD_BUILD NEW_BUILD [SCENE...]}" && pwd)
new=$(cd "${2:?usage: $0 OLD_BUILD NEW_BUILD [SCENE...]}" && pwd)
shift 2
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || scenes=(plain keys page keyspage behind)
runs=${BENCH_RUNS:-3}
seconds=${BENCH_SECONDS:-20}
read -r -a cores <<<"${BENCH_CORES:-6 7}"
out=${BENCH_OUT:-$(mktemp -d /tmp/korvelin-paintcpu.XXXXXX)}
mkdir -p "$out"
mkdir -p -m 700 "$out/runtime"
export XDG_RUNTIME_DIR=$out/runtime
xbench=$new/bench/xbench
[ -x "$xbench" ] || { echo "paintcpu: $xbench is missing (configure with -DKORVELIN_BENCH=ON)" >&2; exit 1; }

# The page behind the keys: a gradient, text and a translucent box, which the web helper
# renders once; the tutor then paints its frame wherever the keys are repainted.
cat >"$out/page.html" <<'PAGE'
<html><body style="margin: 0; background: linear-gradient(to right, #3060c0, #c06030)">
<h1 style="color: yellow; font-size: 60px">A page behind the keys</h1>
<p style="color: white; font-size: 30px">Text, and a box half seen through:</p>
<div style="width: 300px; height: 80px; background: rgba(0, 255, 0, 0.5)"></div></body></html>
PAGE
page=file://$out/page.html

pids=()
stop_all() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    pids=()
}
trap stop_all EXIT

# pick_display: sets display to a number without a server, a new one at each call.
next_display=${BENCH_DISPLAY:-90}
pick_display() {
    while [ -e "/tmp/.X$next_display-lock" ] || [ -e "/tmp/.X11-unix/X$next_display" ]; do
        next_display=$((next_display + 1))
    done
    display=$next_display
    next_display=$((next_display + 1))
}

# measure BUILD CORE SCENE RESULT DISPLAY: one scene of one build on a fresh Xvfb on CORE.
measure() {
    local build=$1 core=$2 scene=$3 result=$4 n=$5 xvfb
    taskset -c "$core" Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$result.xvfb" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && break
        sleep 0.05
    done
    DISPLAY=:$n taskset -c "$core" "$xbench" -p "$scene" -s "$seconds" -u "$page" "$build/korvelin" \
        >"$result" 2>"$result.err" || echo "paintcpu: $scene on $build failed, see $result.err" >&2
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}

for i in $(seq "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then old_core=${cores[0]} new_core=${cores[1]}; else old_core=${cores[1]} new_core=${cores[0]}; fi
    echo "round $i of $runs: load average $(cut -d' ' -f1-3 /proc/loadavg) (old on core $old_core, new on $new_core)" |
        tee -a "$out/load.txt" >&2
    for scene in "${scenes[@]}"; do
        pick_display
        measure "$old" "$old_core" "$scene" "$out/old-$scene-$i.txt" "$display" &
        pids+=($!)
        pick_display
        measure "$new" "$new_core" "$scene" "$out/new-$scene-$i.txt" "$display" &
        pids+=($!)
        wait "${pids[@]}"
        pids=()
    done
done
echo "after the last round: load average $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$out/load.txt" >&2

# Medians over the rounds (smallest and largest in brackets), and what each scene adds
# to the plain game, round by round (each round's scenes ran back to back).
python3 - "$out" "$runs" "${scenes[@]}" <<'TABLE'
import statistics, sys
out, runs, scenes = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
def cpu(side, scene, i):
    for line in open(f"{out}/{side}-{scene}-{i}.txt"):
        if line.startswith("play_cpu_pct "):
            return float(line.split()[1])
    return float("nan")
def fmt(values):
    return f"{statistics.median(values):.2f} ({min(values):.2f}-{max(values):.2f})"
print("| scene | old: CPU % of a core | new: CPU % of a core | old: minus plain | new: minus plain | new / old, minus plain |")
print("|---|---|---|---|---|---|")
for scene in scenes:
    row = [scene]
    got = {side: [cpu(side, scene, i) for i in range(1, runs + 1)] for side in ("old", "new")}
    row += [fmt(got["old"]), fmt(got["new"])]
    if scene != "plain" and "plain" in scenes:
        added = {side: [got[side][i - 1] - cpu(side, "plain", i) for i in range(1, runs + 1)] for side in ("old", "new")}
        ratio = statistics.median(added["new"]) / statistics.median(added["old"]) if statistics.median(added["old"]) else float("nan")
        row += [fmt(added["old"]), fmt(added["new"]), f"{ratio:.2f}"]
    else:
        row += ["", "", ""]
    print("| " + " | ".join(row) + " |")
TABLE
echo "Raw results: $out" >&2
