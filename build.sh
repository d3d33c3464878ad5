#!/usr/bin/env bash
# Set-up, build and run in one place. On a fresh Debian 12 machine (as root, or as a user
# who may use sudo; otherwise it names the missing packages and stops):
#   ./build.sh run    installs what is missing, builds and starts the tutor; without a
#                     DISPLAY on a virtual screen (Xvfb) that it stops again afterwards
#   ./build.sh test   installs what is missing, builds and runs the test suite; with
#                     KORVELIN_WERROR=ON in the environment every warning is an error
#   ./build.sh deb    installs what is missing, builds in release mode, makes the Debian
#                     package (build/deb/korvelin_<version>_<arch>.deb) with CPack and
#                     checks it with lintian, failing on any error or warning it reports
#   ./build.sh ninja [dir]
#                     the same with Ninja in a build directory outside the tree (default
#                     $TMPDIR/korvelin-ninja), every warning an error, units in batches; the storm is left
#                     to the test build and the sanitizer run
#   ./build.sh format-check
#                     checks the C++ sources against .clang-format (Debian 12's
#                     clang-format, version 14; installs it alone where it is missing)
#   ./build.sh storm [events] [seed]
#                     builds the event-storm test with AddressSanitizer and
#                     UndefinedBehaviorSanitizer (build/asan) and runs it on the platform
#                     KORVELIN_STORM_PLATFORM names: offscreen (default) or xcb (the X
#                     server of DISPLAY, or a virtual screen when DISPLAY is not set);
#                     without a seed, a stream of that many events per core (at most
#                     four) side by side, each on a fresh seed, which it prints
#   ./build.sh bench  installs what is missing, builds in release mode and prints the
#                     benchmark table (bench/run.sh; BENCH_RUNS=N for N runs, default 5)
set -euo pipefail
cd "$(dirname "$0")"

# clang-format comes with the build packages, for those who format what they touch.
PACKAGES=(cmake g++ make ninja-build python3 qtbase5-dev qtbase5-dev-tools libqt5webkit5-dev qt5-style-plugins
          libx11-dev libxcb1-dev libseccomp-dev zlib1g-dev fonts-noto-core fonts-crosextra-carlito fonts-liberation2 fonts-wine xvfb xauth
          x11-utils clang-format)

# What the tests need besides: the validators of the installed desktop entry and metainfo,
# a window manager that frames the windows on the virtual screens of test_start and
# test_desktop, and xdotool, through which test_desktop clicks and types as a learner.
TEST_PACKAGES=(desktop-file-utils appstream openbox xdotool)

# What the Debian package needs besides: dpkg-shlibdeps, and file, through which CPack
# finds the programs to ask it about; lintian checks the package made.
DEB_PACKAGES=(dpkg-dev file lintian)

# What the benchmarks need besides; Tipp10 is measured beside the tutor (it opens its
# lesson database through Qt's SQLite driver, which it only recommends).
BENCH_PACKAGES=(libbenchmark-dev libx11-dev libxtst-dev libxdamage-dev tipp10 libqt6sql6-sqlite)

# A fresh Debian desktop installs its own updates at first boot, and apt-get refuses at
# once while another program holds the package manager's locks (DPkg::Lock::Timeout
# reaches dpkg's locks alone, not the package lists' lock that apt-get update takes, nor
# the downloads' lock). So the script waits for them itself, and tries again when
# another program took a lock between its look and apt-get's own, this long in all.
PACKAGE_LOCK_WAIT=300

# The process holding one of the package manager's locks, if one is held. apt and dpkg
# take them with fcntl, which /proc/locks lists, readable by every user, by the device
# and inode of the file.
PACKAGE_LOCKS=(/var/lib/apt/lists/lock /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/cache/apt/archives/lock)
package_lock_holder() {
    local lock major minor inode
    for lock in "${PACKAGE_LOCKS[@]}"; do
        read -r major minor inode < <(stat -c '%Hd %Ld %i' "$lock" 2>/dev/null) || continue
        awk -v id="$(printf '%02x:%02x:%s' "$major" "$minor" "$inode")" \
            '{ for (i = 2; i <= NF; i++) if ($i == id) { print $(i - 1); found = 1; exit } }
             END { exit !found }' /proc/locks && return 0
    done
    return 1
}

# Says once, for the whole install, that the script waits for the package manager.
lock_wait_said=
say_lock_wait() {
    local deadline=$1 holder=$2 minutes
    [ -z "$lock_wait_said" ] || return 0
    minutes=$(((deadline - SECONDS + 59) / 60))
    local who="another program"
    [ -z "$holder" ] || who="$(cat "/proc/$holder/comm" 2>/dev/null || echo a program) (process $holder)"
    echo "The package manager is in use by $who, as on a fresh desktop that installs its own" \
        "updates; waiting for it, at most $minutes minute$([ "$minutes" -eq 1 ] || echo s)."
    lock_wait_said=1
}

# Waits while another program holds the package manager's locks, until the deadline
# (in SECONDS).
wait_for_package_lock() {
    local deadline=$1 holder
    while holder=$(package_lock_holder) && [ "$SECONDS" -lt "$deadline" ]; do
        say_lock_wait "$deadline" "$holder"
        sleep 2
    done
}

# apt_until DEADLINE COMMAND...: runs an apt-get command once no other program holds the
# package manager's locks, and again while it fails on a lock another program took
# meanwhile, until the deadline. Any other failure ends it at once, with apt-get's
# words. apt-get names the lock it could not get by its path, in every language.
apt_until() {
    local deadline=$1 errors status
    shift
    errors=$(mktemp)
    while :; do
        wait_for_package_lock "$deadline"
        status=0
        "$@" 2>"$errors" || status=$?
        if [ "$status" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] &&
            grep -qF -e "${PACKAGE_LOCKS[0]}" -e "${PACKAGE_LOCKS[1]}" -e "${PACKAGE_LOCKS[2]}" \
                -e "${PACKAGE_LOCKS[3]}" "$errors"; then
            say_lock_wait "$deadline" "$(grep -o 'process [0-9]*' "$errors" | head -1 | cut -d' ' -f2)"
            sleep 2
            continue
        fi
        cat "$errors" >&2
        rm -f "$errors"
        return "$status"
    done
}

install_deps() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "These packages are missing: ${missing[*]}" >&2
            echo "Install them as root, then run this command again:" >&2
            echo "    apt-get install ${missing[*]}" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    local deadline=$((SECONDS + PACKAGE_LOCK_WAIT)) installed=
    if apt_until "$deadline" "${sudo[@]}" apt-get update -q &&
        apt_until "$deadline" "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}"; then
        installed=1
    fi
    if [ -z "$installed" ]; then
        echo "Could not install: ${missing[*]}" >&2
        echo "Install them as root, then run this command again:" >&2
        echo "    apt-get install ${missing[*]}" >&2
        exit 1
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

# --- X server ---
# The X server of DISPLAY answers (and lets this user in)?
display_usable() {
    xdpyinfo >/dev/null 2>&1
}

unusable_display() {
    echo "DISPLAY is set to \"$DISPLAY\", but no X server there lets this program in, so the tutor" >&2
    echo "cannot open its window. Run this command in a terminal of your desktop session, or" >&2
    echo "unset DISPLAY to use a virtual screen." >&2
    exit 1
}

xvfb_pid=
child_pid=
storm_pids=()
stop_children() {
    for pid in $child_pid "${storm_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    child_pid=
    storm_pids=()
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
        echo "Stopped the virtual screen."
    fi
}
trap stop_children EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Starts Xvfb on a display number it finds free and sets DISPLAY to it; stop_children
# stops it when this script ends, however it ends.
start_xvfb() {
    if ! command -v Xvfb >/dev/null; then
        echo "Cannot start a virtual screen: Xvfb is not installed (package xvfb)." >&2
        exit 1
    fi
    local out
    out=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$out/display" >"$out/log" 2>&1 &
    xvfb_pid=$!
    local number=
    for _ in $(seq 100); do
        number=$(cat "$out/display")
        [[ $number =~ ^[0-9]+$ ]] && break
        number=
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$number" ]; then
        echo "Cannot start a virtual screen: Xvfb did not start." >&2
        sed 's/^/    /' "$out/log" >&2
        rm -rf "$out"
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
        exit 1
    fi
    rm -rf "$out"
    export DISPLAY=":$number"
}

# Runs a program as this script's child, so that an interrupt stops it and the virtual
# screen, and exits with its status.
run_child() {
    "$@" &
    child_pid=$!
    local status=0
    wait "$child_pid" || status=$?
    child_pid=
    exit "$status"
}

format_sources() {
    find src tests bench tools \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort
}

case "${1:-}" in
    run)
        install_deps
        build build/release Release -- korvelin
        tutor=build/release/korvelin
        if [ -n "${QT_QPA_PLATFORM:-}" ] && [ "$QT_QPA_PLATFORM" != xcb ]; then
            exec "$tutor"
        fi
        if [ -n "${DISPLAY:-}" ]; then
            display_usable || unusable_display
            exec "$tutor"
        fi
        start_xvfb
        echo "No DISPLAY is set: the tutor runs on a virtual screen (Xvfb, display $DISPLAY) that"
        echo "nobody sees. To see it, run this command in a terminal of your desktop session, or"
        echo "start \"$PWD/$tutor\" there. Ctrl+C stops the tutor and the virtual screen."
        run_child "$tutor"
        ;;
    test)
        install_deps "${TEST_PACKAGES[@]}"
        build build/test Debug -DKORVELIN_WERROR="${KORVELIN_WERROR:-OFF}"
        cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
        ;;
    deb)
        install_deps "${DEB_PACKAGES[@]}"
        build build/deb Release -DBUILD_TESTING=OFF
        rm -f build/deb/korvelin_*.deb
        (cd build/deb && cpack -G DEB)
        deb=$(ls build/deb/korvelin_*.deb)
        # Debian's own checks of the package: an error or a warning fails the command.
        lintian --fail-on error,warning "$deb"
        echo "Package: $deb"
        echo "Install it as root with:  apt install ./$deb"
        ;;
    ninja)
        install_deps "${TEST_PACKAGES[@]}"
        dir=${2:-${TMPDIR:-/tmp}/korvelin-ninja}
        build "$dir" Debug -G Ninja -DKORVELIN_WERROR=ON -DKORVELIN_UNITY_BUILD=ON
        # The storm already runs in the test build and under the sanitizers.
        cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -LE storm
        ;;
    format-check)
        # clang-format alone: CI checks the formatting first, so that a slip fails in
        # seconds, before anything is built.
        PACKAGES=(clang-format)
        install_deps
        command -v clang-format >/dev/null || { echo "clang-format is not installed" >&2; exit 2; }
        format_sources | xargs clang-format --dry-run --Werror
        ;;
    storm)
        install_deps
        # Units in batches, as release builds compile them: on a small machine the build
        # is much of this step, and a batch reads Qt's headers once.
        cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DKORVELIN_SANITIZE=ON -DKORVELIN_UNITY_BUILD=ON >/dev/null
        cmake --build build/asan -j"$(nproc)" --target test_storm
        export QT_QPA_PLATFORM=${KORVELIN_STORM_PLATFORM:-offscreen}
        case "$QT_QPA_PLATFORM" in
            offscreen) ;;
            xcb)
                if [ -z "${DISPLAY:-}" ]; then
                    start_xvfb
                    echo "The storm runs on a virtual screen (Xvfb, display $DISPLAY)."
                else
                    display_usable || unusable_display
                fi
                ;;
            *)
                echo "KORVELIN_STORM_PLATFORM must be offscreen or xcb, not \"$QT_QPA_PLATFORM\"" >&2
                exit 2
                ;;
        esac
        export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
        # The sanitizers split their options at blanks; the quotes keep the path whole.
        export LSAN_OPTIONS="suppressions=\"$PWD/tests/sanitizer/lsan.supp\"${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
        export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
        if [ -n "${2:-}" ]; then export KORVELIN_STORM_EVENTS=$2; fi
        if [ -n "${3:-${KORVELIN_STORM_SEED:-}}" ]; then
            export KORVELIN_STORM_SEED=${3:-$KORVELIN_STORM_SEED}
            run_child build/asan/test_storm
        fi
        # Without a seed, fresh ones, so that runs add up to more of the storm than one
        # stream played again: a stream per core (at most four, each takes about a
        # gigabyte under the sanitizers), side by side, as the storm keeps one core busy.
        # Each prints its seed and the command that replays it alone.
        streams=$(nproc)
        [ "$streams" -le 4 ] || streams=4
        logs=()
        for _ in $(seq "$streams"); do
            seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
            logs+=("build/asan/storm-$seed.log")
            KORVELIN_STORM_SEED=$seed build/asan/test_storm >"${logs[-1]}" 2>&1 &
            storm_pids+=($!)
        done
        status=0
        for i in "${!logs[@]}"; do
            wait "${storm_pids[$i]}" || status=1
            echo "--- ${logs[$i]}"
            cat "${logs[$i]}"
        done
        storm_pids=()
        exit "$status"
        ;;
    bench)
        install_deps "${BENCH_PACKAGES[@]}"
        build build/bench Release -DKORVELIN_BENCH=ON -DBUILD_TESTING=OFF
        exec bench/run.sh build/bench
        ;;
    *)
        echo "usage: $0 run|test|deb|ninja [dir]|format-check|storm [events] [seed]|bench" >&2
        exit 2
        ;;
esac
