#!/usr/bin/env bash
# Builds the benchmarks and runs all of them in one go, each repeated (5 times unless
# ORVEX_BENCH_REPETITIONS says otherwise), off screen, once per Qt version: Qt 5 in
# build/bench, Qt 6 in build/bench-qt6 (ORVEX_BENCH_QT="5" or "6" runs one of them only).
# Each folder gets the medians as tables in summary.md and every figure in results.json.
# Extra arguments go to orvex-bench, e.g. --benchmark_filter=Build/ (see --help).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}" "${ORVEX_BENCH_PACKAGES[@]}"
for major in ${ORVEX_BENCH_QT:-5 6}; do
    build="$ORVEX_ROOT/build/bench$(orvex_qt_suffix "$major")"
    orvex_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_BENCHMARKS=ON \
        -DQORVEX_QT_MAJOR="$major" -DQORVEX_BUILD_TESTS=OFF -DQORVEX_BUILD_EXAMPLES=OFF \
        -DQORVEX_BUILD_TOOLS=OFF

    QT_QPA_PLATFORM=offscreen "$build/bench/orvex-bench" \
        --benchmark_repetitions="${ORVEX_BENCH_REPETITIONS:-5}" \
        --benchmark_report_aggregates_only=true \
        --benchmark_out="$build/results.json" --benchmark_out_format=json \
        --orvex-summary="$build/summary.md" "$@"
    echo "Qt $major summary: $build/summary.md"
done
