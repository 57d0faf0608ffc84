#!/usr/bin/env bash
# Runs the test programs of a plain (uninstrumented) build under valgrind memcheck, several at
# a time. Fails on any invalid read or write, use of uninitialised memory, bad free, or
# definite leak; tests/valgrind.supp names the few leaks that belong to Qt and the system.
# Usage: scripts/run-memcheck.sh BUILD_DIR [TEST_NAME...]   (default: every test program)
set -euo pipefail
source "$(dirname "$0")/common.sh"

build=$(cd "$1" && pwd)
shift
"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_MEMCHECK_PACKAGES[@]}"

tests=("$@")
if [ ${#tests[@]} -eq 0 ]; then
    mapfile -t tests < <(cd "$build/tests" && find . -maxdepth 1 -name 'tst_*' -type f -executable \
                         -printf '%f\n' | sort)
fi

logs="$build/memcheck"
rm -rf "$logs"
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
# Code that QRegularExpression compiles at run time has no symbols, and memcheck cannot
# follow how it checks its input: it reports conditional jumps on bytes it never uses.
export QT_ENABLE_REGEXP_JIT=0
# The hostile-file cases run under a watchdog sized for a plain run; memcheck is far slower.
export ORVEX_WATCHDOG_SECONDS=${ORVEX_WATCHDOG_SECONDS:-1200}

run_one() {
    local name=$1
    # The tests run where CTest runs them, so that relative paths mean the same.
    (cd "$build/tests" && valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=yes \
        --num-callers=40 --suppressions="$ORVEX_ROOT/tests/valgrind.supp" \
        --gen-suppressions=all "./$name" > "$logs/$name.log" 2>&1)
}
export -f run_one
export build logs ORVEX_ROOT

status=0
printf '%s\n' "${tests[@]}" | xargs -P "$ORVEX_JOBS" -I{} bash -c 'run_one {} && echo "-- {}: clean" || { echo "-- {}: FAILED (exit $?), see '"$logs"'/{}.log"; exit 1; }' || status=1
if [ $status -ne 0 ]; then
    for log in "$logs"/*.log; do
        grep -q 'ERROR SUMMARY: [1-9]' "$log" || grep -q '^FAIL!' "$log" || continue
        echo "== $log"
        grep -E -A40 '^==[0-9]+== (Invalid|Conditional|Use of|Mismatched|[0-9,]+ .*definitely lost)|^FAIL!' "$log" | head -120
    done
fi
exit $status
