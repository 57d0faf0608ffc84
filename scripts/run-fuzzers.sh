#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang-14 (AddressSanitizer, UndefinedBehavior-
# Sanitizer, LeakSanitizer) and runs every one of them at the same time for a fixed time,
# starting from the seed corpora in fuzz/corpus/. Fails on any crash, leak, timeout, memory
# blow-up or undefined behaviour, and names the input that caused it.
# Usage: scripts/run-fuzzers.sh [SECONDS_PER_PROGRAM]   (default 60)
# The corpus each program grows is kept in build/fuzz/corpus/ for the next run.
set -euo pipefail
source "$(dirname "$0")/common.sh"

seconds=${1:-60}
"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}" "${ORVEX_FUZZ_PACKAGES[@]}"

build="$ORVEX_ROOT/build/fuzz"
# Its log stands beside it, in a build folder that a fresh clone does not have yet.
mkdir -p "$ORVEX_ROOT/build"
# Built with Qt 6 (ORVEX_FUZZ_QT_MAJOR=5 for Qt 5): its DOM reader, which the menu files go
# through, is a new one; the sanitizer build of the test command covers Qt 5.
CC=clang-14 CXX=clang++-14 orvex_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQORVEX_QT_MAJOR="${ORVEX_FUZZ_QT_MAJOR:-6}" -DQORVEX_WERROR=ON \
    -DQORVEX_BUILD_FUZZERS=ON -DQORVEX_BUILD_TESTS=OFF -DQORVEX_BUILD_TOOLS=OFF \
    -DQORVEX_BUILD_EXAMPLES=OFF > "$build.log" 2>&1 || { cat "$build.log"; exit 1; }

# program:seed corpus (a folder of fuzz/corpus/). Standard output is closed: the menu
# reader prints a line for every file that is not well-formed.
programs=(fuzz_loader:loader fuzz_loader_diagnostics:loader fuzz_marshals:marshals fuzz_menu:menu fuzz_import:import
          fuzz_xmldocument:loader)

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:symbolize=1
export LSAN_OPTIONS=suppressions=$ORVEX_ROOT/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}

# fuzz_menu works in a folder of its own: a corpus named relative to where it was started
# must still be found (a replay of the seeds, from the source folder).
if ! (cd "$ORVEX_ROOT" && "$build/fuzz/fuzz_menu" -runs=0 -close_fd_mask=1 \
        -artifact_prefix="$build/" fuzz/corpus/menu) > "$build/fuzz_menu-relative.log" 2>&1; then
    echo "-- fuzz_menu cannot replay fuzz/corpus/menu given by a relative path:"
    tail -n 20 "$build/fuzz_menu-relative.log"
    exit 1
fi

pids=()
for entry in "${programs[@]}"; do
    name=${entry%%:*}
    seeds="$ORVEX_ROOT/fuzz/corpus/${entry#*:}"
    corpus="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$corpus" "$artifacts"
    # The outer timeout only catches a program that hangs outside any input.
    timeout --kill-after=30 $((seconds + 120)) \
        "$build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=16384 -close_fd_mask=1 -dict="$ORVEX_ROOT/fuzz/orvex.dict" -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$seeds" "$ORVEX_ROOT/tests/data/regressions" \
        > "$build/$name.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!programs[@]}"; do
    name=${programs[$i]%%:*}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/$name.log" | grep -o '[0-9]*$' || true)
        echo "-- $name: ${runs:-?} inputs in ${seconds}s, nothing found"
    else
        status=1
        echo "-- $name FAILED; the end of $build/$name.log:"
        tail -n 60 "$build/$name.log"
        echo "-- inputs kept in $build/artifacts/$name/ (replay: $build/fuzz/$name FILE):"
        ls -l "$build/artifacts/$name/"
    fi
done
exit $status
