#!/usr/bin/env bash
# Builds everything and runs the whole test suite for Qt 5 and for Qt 6: for each, a plain
# build, whose Python binding is then built and tested (scripts/test-python.sh: PyQt5 for
# Qt 5, PyQt6 for Qt 6), and a build under AddressSanitizer + UndefinedBehaviorSanitizer
# (with LeakSanitizer), all with warnings as errors. Before that the Windows leg cross-builds everything with
# MinGW against Qt 5 and runs every test under Wine (scripts/test-windows.sh), and the
# Windows code paths are syntax-checked against Qt 6's headers; after the test runs both
# plain builds are installed into one prefix and a host is built against each, and so again from their Debian packages; the kit
# runs on real X11 and Wayland desktops (scripts/test-desktop-*.sh, Qt 5 build). At the end
# the Qt 5 plain build's tests run again under valgrind memcheck (tests/valgrind.supp knows
# Qt 5's own leaks, not yet Qt 6's), and every fuzz program, built with Qt 6, for
# ORVEX_FUZZ_SECONDS (60) seconds.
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
echo "== Windows: cross-build, every test under Wine, the native paths on the windows platform"
"$ORVEX_ROOT/scripts/test-windows.sh"

echo "== Windows syntax check, Qt 6 headers"
"$ORVEX_ROOT/scripts/check-windows-syntax.sh" 6

for major in 5 6; do
    echo "== Qt $major: plain build"
    orvex_build "$(build_dir plain $major)" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQORVEX_QT_MAJOR=$major -DQORVEX_WERROR=ON
    run_ctest "$(build_dir plain $major)"
    "$ORVEX_ROOT/scripts/test-python.sh" "$(build_dir plain $major)"
    "$ORVEX_ROOT/scripts/check-abi.sh" "$(build_dir plain $major)"
    "$ORVEX_ROOT/scripts/check-abi-growth.sh" "$(build_dir plain $major)"

    if [ "$major" = 5 ]; then
        "$ORVEX_ROOT/scripts/test-desktop-x11.sh" "$(build_dir plain 5)"
        "$ORVEX_ROOT/scripts/test-desktop-wayland.sh" "$(build_dir plain 5)"
    fi

    echo "== Qt $major: sanitizer build"
    orvex_build "$(build_dir sanitize $major)" -DCMAKE_BUILD_TYPE=Debug -DQORVEX_SANITIZE=ON \
        -DQORVEX_QT_MAJOR=$major -DQORVEX_WERROR=ON
    run_ctest "$(build_dir sanitize $major)"
done

echo "== Qt 5 and Qt 6 installed into one prefix, each used by a host"
"$ORVEX_ROOT/scripts/check-package.sh" "$(build_dir plain 5)" "$(build_dir plain 6)"

echo "== Debian packages of both, installed side by side, each used by a host"
"$ORVEX_ROOT/scripts/check-debs.sh" "$(build_dir plain 5)" "$(build_dir plain 6)"

echo "== memcheck over the Qt 5 plain build's tests"
"$ORVEX_ROOT/scripts/run-memcheck.sh" "$(build_dir plain 5)"

echo "== fuzzing, ${ORVEX_FUZZ_SECONDS:-60} s per program"
"$ORVEX_ROOT/scripts/run-fuzzers.sh" "${ORVEX_FUZZ_SECONDS:-60}"
