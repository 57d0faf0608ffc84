#!/usr/bin/env bash
# Builds the benchmarks and runs all of them in one go, each repeated (5 times unless
# ORVEX_BENCH_REPETITIONS says otherwise), off screen. Writes the medians as tables to
# build/bench/summary.md and every figure to build/bench/results.json.
# Extra arguments go to orvex-bench, e.g. --benchmark_filter=Build/ (see --help).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$ORVEX_ROOT/scripts/install-deps.sh" "${ORVEX_BUILD_PACKAGES[@]}" libbenchmark-dev qttools5-dev
build="$ORVEX_ROOT/build/bench"
orvex_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORVEX_BUILD_BENCHMARKS=ON \
    -DQORVEX_BUILD_TESTS=OFF -DQORVEX_BUILD_EXAMPLES=OFF -DQORVEX_BUILD_TOOLS=OFF

QT_QPA_PLATFORM=offscreen "$build/bench/orvex-bench" \
    --benchmark_repetitions="${ORVEX_BENCH_REPETITIONS:-5}" \
    --benchmark_report_aggregates_only=true \
    --benchmark_out="$build/results.json" --benchmark_out_format=json \
    --orvex-summary="$build/summary.md" "$@"
echo "Summary: $build/summary.md"
