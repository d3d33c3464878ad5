#!/usr/bin/env bash
# Runs the benchmarks of a Release build with -DKORVELIN_BENCH=ON and prints one table
# of figures: each the median of several runs, with min and max.
#   usage: bench/run.sh BUILD_DIR        (./build.sh bench builds, then calls this)
#   BENCH_RUNS     runs of each benchmark (default 5); every X11 run gets a fresh Xvfb
#   BENCH_DISPLAY  first X display number to try for Xvfb (default 90)
#   BENCH_TIPP10   the Tipp10 program measured beside the tutor (default: tipp10 on PATH)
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
display=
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

# Tipp10 runs beside the tutor with a home of its own: its first start there (the
# uncounted start of round 1) builds its lesson database. Typing errors do not block
# its lessons, so that every timed key press moves its text on.
tipp10=${BENCH_TIPP10:-$(command -v tipp10 || true)}
if [ -n "$tipp10" ]; then
    mkdir -p "$out/tipp10-home/.config/TIPP10"
    printf '[error]\ncheck_stop=false\n' >"$out/tipp10-home/.config/TIPP10/TIPP10.conf"
else
    echo "bench: tipp10 is not installed; the table shows the tutor alone" >&2
fi

# measure NAME RUN: one round of one program on a fresh X server: an uncounted start
# that warms the file cache, then the counted start, as a learner's second start.
measure() {
    local name=$1 i=$2 result
    local -a cmd opts
    if [ "$name" = tutor ]; then
        cmd=("$build/korvelin") opts=(-g "$out/game.txt") result=$out/xbench-$i.txt
    else
        cmd=(/usr/bin/env "HOME=$out/tipp10-home" "$tipp10") opts=(-t) result=$out/tipp10-$i.txt
    fi
    start_xvfb
    DISPLAY=$display "$build/bench/xbench" -q "${opts[@]}" "${cmd[@]}" >/dev/null 2>&1 || true
    DISPLAY=$display "$build/bench/xbench" "${opts[@]}" "${cmd[@]}" >"$result" 2>"$result.err" \
        || { cat "$result.err" >&2; exit 1; }
    stop_xvfb
}

# Rounds interleave the programs, taking turns at going first, so that a change in the
# machine's load meets both alike.
for i in $(seq "$runs"); do
    order=(tutor)
    if [ -n "$tipp10" ]; then
        if [ $((i % 2)) -eq 1 ]; then order=(tutor tipp10); else order=(tipp10 tutor); fi
    fi
    for name in "${order[@]}"; do
        echo "X11 run $i of $runs: $name ..." >&2
        measure "$name" "$i"
    done
done

echo "In-process run ($runs repetitions) ..." >&2
QT_QPA_PLATFORM=offscreen "$build/bench/inprocess" --benchmark_repetitions="$runs" \
    --benchmark_out="$out/inprocess.json" --benchmark_out_format=json >"$out/inprocess.txt" 2>&1 \
    || { cat "$out/inprocess.txt" >&2; exit 1; }

python3 "$here/table.py" "$out"
echo "Raw results: $out" >&2
