#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: a plain build, and a build under
# AddressSanitizer + UndefinedBehaviorSanitizer (with LeakSanitizer). Before that the
# Windows leg cross-builds everything and runs it under Wine; after the plain run the
# installed package is built against the way a host does; at the end the plain build's
# tests run again under valgrind memcheck, and every fuzz program for ORVEX_FUZZ_SECONDS
# (60) seconds.
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}" "${ORVEX_TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

run_ctest() {
    ctest --test-dir "$1" --output-on-failure --parallel "$ORVEX_JOBS" --timeout 300
}

echo "== Windows: cross-build, every test under Wine, the native paths on the windows platform"
"$ORVEX_ROOT/scripts/test-windows.sh"

echo "== plain build"
orvex_build "$ORVEX_ROOT/build/plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_ctest "$ORVEX_ROOT/build/plain"

echo "== installed package, used by a host"
"$ORVEX_ROOT/scripts/check-package.sh" "$ORVEX_ROOT/build/plain"

echo "== sanitizer build"
orvex_build "$ORVEX_ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DQORVEX_SANITIZE=ON
run_ctest "$ORVEX_ROOT/build/sanitize"

echo "== memcheck over the plain build's tests"
"$ORVEX_ROOT/scripts/run-memcheck.sh" "$ORVEX_ROOT/build/plain"

echo "== fuzzing, ${ORVEX_FUZZ_SECONDS:-60} s per program"
"$ORVEX_ROOT/scripts/run-fuzzers.sh" "${ORVEX_FUZZ_SECONDS:-60}"
