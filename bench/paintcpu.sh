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

# Every process this script started and has not yet seen end: the virtual screens and
# the xbench runs. An xbench ended early leaves the tutor it started, which is ended with
# it; the tutor ends its web helper, and would end with its screen besides.
pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do
        pkill -TERM -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    pids=()
}
# forget PID: a process waited for, whose number may be another's from now on.
forget() {
    local kept=() pid
    for pid in "${pids[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    pids=("${kept[@]}")
}
trap stop_all EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# start_xvfb CORE LOG: a fresh Xvfb pinned to CORE on a display number it finds free
# itself and names (-displayfd, as build.sh starts one: no other job can take the
# number between the choice and the start); sets display.
start_xvfb() {
    local core=$1 log=$2 xvfb
    taskset -c "$core" Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$log.display" >"$log" 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    for _ in $(seq 100); do
        display=$(cat "$log.display")
        [[ $display =~ ^[0-9]+$ ]] && return 0
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    echo "paintcpu: Xvfb did not start, see $log" >&2
    exit 1
}

# xbench_on BUILD CORE SCENE RESULT DISPLAY: one scene of one build, in the background.
xbench_on() {
    local build=$1 core=$2 scene=$3 result=$4 n=$5
    DISPLAY=:$n taskset -c "$core" "$xbench" -p "$scene" -s "$seconds" -u "$page" "$build/korvelin" \
        >"$result" 2>"$result.err" &
    pids+=($!)
}

for i in $(seq "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then old_core=${cores[0]} new_core=${cores[1]}; else old_core=${cores[1]} new_core=${cores[0]}; fi
    echo "round $i of $runs: load average $(cut -d' ' -f1-3 /proc/loadavg) (old on core $old_core, new on $new_core)" |
        tee -a "$out/load.txt" >&2
    for scene in "${scenes[@]}"; do
        start_xvfb "$old_core" "$out/old-$scene-$i.xvfb"
        old_display=$display
        start_xvfb "$new_core" "$out/new-$scene-$i.xvfb"
        xbench_on "$old" "$old_core" "$scene" "$out/old-$scene-$i.txt" "$old_display"
        old_run=$!
        xbench_on "$new" "$new_core" "$scene" "$out/new-$scene-$i.txt" "$display"
        new_run=$!
        wait "$old_run" || echo "paintcpu: $scene on $old failed, see $out/old-$scene-$i.txt.err" >&2
        forget "$old_run"
        wait "$new_run" || echo "paintcpu: $scene on $new failed, see $out/new-$scene-$i.txt.err" >&2
        forget "$new_run"
        stop_all # the two screens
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
