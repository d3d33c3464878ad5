#!/usr/bin/env bash
# Times a clean build of the program at two commits side by side: each in a worktree of
# its own under /tmp, configured afresh (Release, Ninja, tests on as the default build
# has them) and built to the target korvelin at -j$(nproc), old and new alternating,
# without a compiler cache.
# Prints every wall time and processor time with the load average before it, the
# ratios of the medians (new / old) and the ten longest steps of each side's last build (.ninja_log).
#   usage: bench/buildtime.sh OLD NEW    (any commit, branch or tag of this repository)
#   BUILDTIME_ROUNDS  builds of each side (default 3)
#   BUILDTIME_JOBS    parallel jobs (default: the processors, nproc)
#   BUILDTIME_FORCE=1 measure even on a loaded machine (the figures are then marked)
set -euo pipefail
old=${1:?usage: $0 OLD NEW}
new=${2:?usage: $0 OLD NEW}
rounds=${BUILDTIME_ROUNDS:-3}
repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
jobs=${BUILDTIME_JOBS:-$(nproc)}
# The compiler itself is timed: no compiler cache, whatever the environment sets.
export CCACHE_DISABLE=1
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

load() {
    cut -d' ' -f1 /proc/loadavg
}

# Other work on the machine stretches some steps and not others: only an idle machine
# gives figures worth comparing with other days.
loaded=
if awk -v l="$(load)" 'BEGIN { exit !(l > 2) }'; then
    if [ "${BUILDTIME_FORCE:-}" != 1 ]; then
        echo "The load average is $(load), above 2: other work would distort the build times." >&2
        echo "Measure on a quiet machine, or set BUILDTIME_FORCE=1 to measure anyway." >&2
        exit 1
    fi
    loaded=" (LOADED MACHINE: provisional)"
    echo "!!! WARNING: the load average is $(load), above 2; these figures are provisional. !!!" >&2
fi

work=$(mktemp -d /tmp/korvelin-buildtime.XXXXXX)
cleanup() {
    for side in old new; do
        [ -d "$work/$side" ] && git -C "$repo" worktree remove --force "$work/$side" >/dev/null 2>&1 || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

git -C "$repo" worktree add --detach "$work/old" "$old" >/dev/null 2>&1
git -C "$repo" worktree add --detach "$work/new" "$new" >/dev/null 2>&1
echo "old: $(git -C "$work/old" log -1 --format='%h %s' | cut -c1-72)"
echo "new: $(git -C "$work/new" log -1 --format='%h %s' | cut -c1-72)"
echo "target korvelin, Release, Ninja, -j$jobs, $rounds rounds$loaded"

# One clean configure and build; prints the build's wall time in seconds.
build_once() {
    local src=$1 dir=$1/b
    rm -rf "$dir"
    cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 ||
        { cat "$work/configure.log" >&2; return 1; }
    # Wall time, and the processor time of the build and everything it ran: the
    # second moves far less with the other work on the machine.
    /usr/bin/time -f '%e %U %S' -o "$work/time" cmake --build "$dir" --target korvelin -j"$jobs" \
        >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; return 1; }
    awk '{ printf "%.1f %.1f\n", $1, $2 + $3 }' "$work/time"
}

declare -A times=([old]="" [new]="") cpu=([old]="" [new]="")
for round in $(seq "$rounds"); do
    for side in old new; do
        before=$(load)
        read -r t c < <(build_once "$work/$side")
        times[$side]+="$t "
        cpu[$side]+="$c "
        printf 'round %d  %-3s  %6.1f s, processor %6.1f s  (load %s before, %s after)\n' "$round" "$side" "$t" \
            "$c" "$before" "$(load)"
    done
done

median() {
    tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
mold=$(echo "${times[old]}" | median)
mnew=$(echo "${times[new]}" | median)
echo "old: ${times[old]}s  median $mold s"
echo "new: ${times[new]}s  median $mnew s"
awk -v o="$mold" -v n="$mnew" -v l="$loaded" 'BEGIN { printf "ratio new/old of the medians: %.2f%s\n", n / o, l }'
cold=$(echo "${cpu[old]}" | median)
cnew=$(echo "${cpu[new]}" | median)
echo "processor time, old: ${cpu[old]}s  median $cold s; new: ${cpu[new]}s  median $cnew s"
awk -v o="$cold" -v n="$cnew" 'BEGIN { printf "ratio new/old of the processor times: %.2f\n", n / o }'

# .ninja_log (version 5): start and end in ms, mtime, output, command hash; a step with
# several outputs has a line for each, shown once under its first output.
for side in old new; do
    echo "longest steps of the last $side build (s, start-end):"
    awk -F'\t' 'NR > 1 { k = $1 " " $2 " " $5; if (!(k in o)) { o[k] = $4; d[k] = $2 - $1; s[k] = $1; e[k] = $2 } }
        END { for (k in o) printf "%8.1f  %6.1f-%-6.1f  %s\n", d[k] / 1000, s[k] / 1000, e[k] / 1000, o[k] }' \
        "$work/$side/b/.ninja_log" | sort -rn | head -10
done
