#!/usr/bin/env bash
# Set-up, build and run in one place. On a fresh Debian 12 machine (as root):
#   ./build.sh run    installs what is missing, builds and starts the tutor
#   ./build.sh test   installs what is missing, builds and runs the test suite
#   ./build.sh ninja [dir]
#                     the same with Ninja in a build directory outside the tree (default
#                     $TMPDIR/korvelin-ninja), every warning an error; the storm is left
#                     to the test build and the sanitizer run
#   ./build.sh format-check
#                     checks the C++ sources against .clang-format (needs clang-format)
#   ./build.sh storm [events] [seed]
#                     builds the event-storm test with AddressSanitizer and
#                     UndefinedBehaviorSanitizer (build/asan) and runs it
#   ./build.sh bench  installs what is missing, builds in release mode and prints the
#                     benchmark table (bench/run.sh; BENCH_RUNS=N for N runs, default 5)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make ninja-build python3 qtbase5-dev qtbase5-dev-tools libqt5webkit5-dev qt5-style-plugins
          libx11-dev libxcb1-dev fonts-noto-core fonts-crosextra-carlito fonts-liberation2 fonts-wine xvfb xauth)

# What the benchmarks need besides; Tipp10 is measured beside the tutor (it opens its
# lesson database through Qt's SQLite driver, which it only recommends).
BENCH_PACKAGES=(libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev tipp10 libqt6sql6-sqlite)

install_deps() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

# build DIR TYPE [cmake options...] [-- targets...]
build() {
    local dir=$1 type=$2; shift 2
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    for t in "$@"; do targets+=(--target "$t"); done
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${options[@]}" >/dev/null
    cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
}

format_sources() {
    find src tests bench \( -name '*.cpp' -o -name '*.h' \) -print | sort
}

case "${1:-}" in
    run)
        install_deps
        build build/release Release -- korvelin
        if [ -z "${DISPLAY:-}" ]; then
            echo "No DISPLAY: starting the tutor on a virtual screen (Xvfb :97)."
            Xvfb :97 -screen 0 1280x800x24 >/dev/null 2>&1 &
            export DISPLAY=:97
            sleep 1
        fi
        exec build/release/korvelin
        ;;
    test)
        install_deps
        build build/test Debug
        cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
        ;;
    ninja)
        install_deps
        dir=${2:-${TMPDIR:-/tmp}/korvelin-ninja}
        build "$dir" Debug -G Ninja -DKORVELIN_WERROR=ON
        # The storm already runs in the test build and under the sanitizers.
        cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -E '^test_storm$'
        ;;
    format-check)
        command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 2; }
        format_sources | xargs clang-format --dry-run --Werror
        ;;
    storm)
        install_deps
        cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKORVELIN_SANITIZE=ON >/dev/null
        cmake --build build/asan -j"$(nproc)" --target test_storm
        export QT_QPA_PLATFORM=offscreen
        export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
        export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
        export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
        if [ -n "${2:-}" ]; then export KORVELIN_STORM_EVENTS=$2; fi
        if [ -n "${3:-}" ]; then export KORVELIN_STORM_SEED=$3; fi
        exec build/asan/test_storm
        ;;
    bench)
        install_deps "${BENCH_PACKAGES[@]}"
        build build/bench Release -DKORVELIN_BENCH=ON -DBUILD_TESTING=OFF
        exec bench/run.sh build/bench
        ;;
    *)
        echo "usage: $0 run|test|ninja [dir]|format-check|storm [events] [seed]|bench" >&2
        exit 2
        ;;
esac
