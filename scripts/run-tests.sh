#!/usr/bin/env bash
# Builds everything and runs the whole test suite twice: a plain build, and a build under
# AddressSanitizer + UndefinedBehaviorSanitizer (with LeakSanitizer).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen
run_ctest() {
    ctest --test-dir "$1" --output-on-failure --parallel "$ORVEX_JOBS" --timeout 300
}

echo "== Windows syntax check"
"$ORVEX_ROOT/scripts/check-windows-syntax.sh"

echo "== plain build"
orvex_build "$ORVEX_ROOT/build/tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_ctest "$ORVEX_ROOT/build/tests"

echo "== sanitizer build"
orvex_build "$ORVEX_ROOT/build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DQORVEX_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:strict_init_order=1 run_ctest "$ORVEX_ROOT/build/sanitize"
