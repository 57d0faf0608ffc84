#!/usr/bin/env bash
# Builds everything and runs the whole test suite for Qt 5 and for Qt 6: for each, a plain
# build, which builds its Python binding too (-DQORVEX_PYTHON=ON), then tested
# (scripts/test-python.sh: PyQt5 for Qt 5, PyQt6 for Qt 6), all with warnings as errors. The
# slow dynamic checks run on one Qt each, to keep the command under 45 minutes on two cores: a
# build under AddressSanitizer + UndefinedBehaviorSanitizer (with LeakSanitizer) with Qt 5,
# memcheck and the fuzzers with Qt 6, and the check that a later option keeps old hosts
# working (check-abi-growth.sh) on the Qt 6 build. Before that the Windows leg cross-builds
# everything with MinGW-w64 against Qt 5 and against Qt 6 and runs every test under Wine
# (scripts/test-windows.sh 5 and 6; its Qt 6 build compiles, links and runs the Windows code
# paths that scripts/check-windows-syntax.sh 6 only syntax-checked, so that check is no longer
# run here). Each plain build runs on real X11 and Wayland desktops
# (scripts/test-desktop-*.sh), and again as on a high-density screen (QT_SCALE_FACTOR=2 on
# X11, an output scaled by 2 on Wayland). After the test runs both plain builds are installed
# into one prefix and a host is built against each and Python loads the examples through each
# binding, and so again from their Debian packages (python3-qorvex5 and python3-qorvex beside
# the library's). At the end the Qt 6 plain build's tests run again under valgrind memcheck
# (tests/valgrind.supp knows Qt 5's and Qt 6's own reports; Qt 5's memcheck is left out for
# time, see below), and every fuzz program, built with Qt 6, for ORVEX_FUZZ_SECONDS (60)
# seconds.
# Nothing is downloaded: the network is reached only by apt-get, for missing packages.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}" "${ORVEX_TEST_PACKAGES[@]}" \
    "${ORVEX_PYTHON_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

run_ctest() {
    ctest --test-dir "$1" --output-on-failure --parallel "$ORVEX_JOBS" --timeout 300
}

# Qt 5 keeps the build folders' old names (build/plain, build/sanitize); Qt 6 adds "-qt6".
build_dir() {
    [ "$2" = 6 ] && echo "$ORVEX_ROOT/build/$1-qt6" || echo "$ORVEX_ROOT/build/$1"
}

"$ORVEX_ROOT/scripts/check-api-docs.sh"
for major in 5 6; do
    echo "== Windows, Qt $major: cross-build, every test under Wine, the native paths on the windows platform"
    "$ORVEX_ROOT/scripts/test-windows.sh" "$major"
done

for major in 5 6; do
    echo "== Qt $major: plain build"
    orvex_build "$(build_dir plain $major)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQORVEX_QT_MAJOR=$major -DQORVEX_WERROR=ON -DQORVEX_PYTHON=ON \
        -DQORVEX_PYTHON_JOBS="$ORVEX_JOBS"
    run_ctest "$(build_dir plain $major)"
    "$ORVEX_ROOT/scripts/test-python.sh" "$(build_dir plain $major)"
    "$ORVEX_ROOT/scripts/check-abi.sh" "$(build_dir plain $major)"
    if [ "$major" = 6 ]; then
        "$ORVEX_ROOT/scripts/check-abi-growth.sh" "$(build_dir plain $major)"
    fi

    echo "== Qt $major: real desktops, then as on a high-density screen"
    "$ORVEX_ROOT/scripts/test-desktop-x11.sh" "$(build_dir plain $major)"
    "$ORVEX_ROOT/scripts/test-desktop-wayland.sh" "$(build_dir plain $major)"
    ORVEX_DESKTOP_SCALE=2 "$ORVEX_ROOT/scripts/test-desktop-x11.sh" "$(build_dir plain $major)"
    ORVEX_DESKTOP_SCALE=2 "$ORVEX_ROOT/scripts/test-desktop-wayland.sh" "$(build_dir plain $major)"

    if [ "$major" = 5 ]; then
        echo "== Qt $major: sanitizer build"
        orvex_build "$(build_dir sanitize $major)" -DCMAKE_BUILD_TYPE=Debug -DQORVEX_SANITIZE=ON \
            -DQORVEX_QT_MAJOR=$major -DQORVEX_WERROR=ON
        run_ctest "$(build_dir sanitize $major)"
    fi
done

echo "== Qt 5 and Qt 6 installed into one prefix, each used by a host and from Python"
"$ORVEX_ROOT/scripts/check-package.sh" "$(build_dir plain 5)" "$(build_dir plain 6)"

echo "== Debian packages of both, installed side by side, each used by a host and from Python"
"$ORVEX_ROOT/scripts/check-debs.sh" "$(build_dir plain 5)" "$(build_dir plain 6)"

# Memcheck over one Qt only (the Qt 6 build, whose reports are the newer), as the sanitizers
# run over Qt 5 only: both over both would take the command past 45 minutes on two cores.
# By hand: scripts/run-memcheck.sh build/plain for Qt 5's memcheck, and a build with
# -DQORVEX_SANITIZE=ON -DQORVEX_QT_MAJOR=6 for Qt 6's sanitizers.
echo "== memcheck over the Qt 6 plain build's tests"
"$ORVEX_ROOT/scripts/run-memcheck.sh" "$(build_dir plain 6)"

echo "== fuzzing, ${ORVEX_FUZZ_SECONDS:-60} s per program"
"$ORVEX_ROOT/scripts/run-fuzzers.sh" "${ORVEX_FUZZ_SECONDS:-60}"
