#!/usr/bin/env bash
# Runs the benchmarks of a Release build with -DKORVELIN_BENCH=ON and prints one table
# of figures: each the median of several runs, with min and max.
#   usage: bench/run.sh BUILD_DIR        (./build.sh bench builds, then calls this)
#   BENCH_RUNS     runs of each benchmark (default 5); every X11 run gets a fresh Xvfb
#   BENCH_DISPLAY  first X display number to try for Xvfb (default 90)
#   BENCH_OUT      folder for the raw results (default: a new temporary folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
runs=${BENCH_RUNS:-5}
out=${BENCH_OUT:-$(mktemp -d /tmp/korvelin-bench.XXXXXX)}
mkdir -p "$out"
mkdir -p -m 700 "$out/runtime"
export XDG_RUNTIME_DIR=$out/runtime

xvfb_pid=
stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
trap stop_xvfb EXIT

# A fresh X server without a window manager, as the tutors were measured.
start_xvfb() {
    local n=${BENCH_DISPLAY:-90}
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x800x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$n" ] && { display=":$n"; return 0; }
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "bench: Xvfb :$n did not start" >&2
    cat "$out/xvfb.log" >&2
    exit 1
}

python3 "$here/gamekeys.py" >"$out/game.txt"
# One uncounted start first, so that every counted run finds the libraries in the
# file cache, as a learner's second start would.
echo "Warm-up start ..." >&2
start_xvfb
DISPLAY=$display "$build/bench/xbench" -k 1 -i 0 "$build/korvelin" >/dev/null 2>&1 || true
stop_xvfb
for i in $(seq "$runs"); do
    echo "X11 run $i of $runs ..." >&2
    start_xvfb
    DISPLAY=$display "$build/bench/xbench" -g "$out/game.txt" "$build/korvelin" >"$out/xbench-$i.txt" 2>"$out/xbench-$i.err" \
        || { cat "$out/xbench-$i.err" >&2; exit 1; }
    stop_xvfb
done

echo "In-process run ($runs repetitions) ..." >&2
QT_QPA_PLATFORM=offscreen "$build/bench/inprocess" --benchmark_repetitions="$runs" \
    --benchmark_out="$out/inprocess.json" --benchmark_out_format=json >"$out/inprocess.txt" 2>&1 \
    || { cat "$out/inprocess.txt" >&2; exit 1; }

python3 "$here/table.py" "$out"
echo "Raw results: $out" >&2
